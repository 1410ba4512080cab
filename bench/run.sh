#!/bin/sh
# Runs every benchmark built in the given build directory and prints their
# figures: the end-to-end ones as one table for the README, the others as
# they report themselves. Builds nothing.
#
#   sh bench/run.sh BUILD_DIR
set -u
build=${1:-build}
source_dir=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
bench_dir=$build/bench
if [ ! -d "$bench_dir" ]; then
  echo "no benchmarks in $bench_dir: build first (make bench)" >&2
  exit 1
fi

table=$(mktemp)
others=$(mktemp)
trap 'rm -f "$table" "$others"' EXIT
status=0

# The end-to-end figures first, in the order of the table; then the rest.
names=""
for name in screen_bytes startup_time idle_cpu saver_rate; do
  if [ -f "$source_dir/$name.cpp" ]; then names="$names $name"; fi
done
for source in "$source_dir"/*.cpp; do
  name=$(basename "$source" .cpp)
  # The painter the figures stand beside, not a benchmark.
  [ "$name" = ncurses_menu ] && continue
  case " $names " in
    *" $name "*) ;;
    *) names="$names $name" ;;
  esac
done

for name in $names; do
  program=$bench_dir/$name
  if [ ! -x "$program" ]; then
    echo "missing benchmark: $program" >&2
    status=1
    continue
  fi
  echo "running $name ..." >&2
  output=$("$program" 2>&1) || status=1
  # Rows of the shared table start with "|"; anything else is shown as is.
  rows=$(printf '%s\n' "$output" | grep '^|' || true)
  if [ -n "$rows" ]; then
    printf '%s\n' "$rows" >>"$table"
  else
    printf '### %s\n\n```\n%s\n```\n\n' "$name" "$output" >>"$others"
  fi
done

echo
echo "| figure | measured | target |"
echo "|---|---|---|"
cat "$table"
echo
cat "$others"
exit $status
