#!/bin/sh
# Runs each fuzzer for a set time on its checked-in seeds and on what earlier
# runs found (kept in the build directory). A failure leaves the input that
# caused it under BUILD_DIR/fuzz/failures/ and makes the run fail; replay it
# with BUILD_DIR/fuzz/NAME_fuzzer FILE.
#
#   sh fuzz/run.sh BUILD_DIR [SECONDS]
set -u
build=${1:?usage: sh fuzz/run.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
source_dir=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
status=0
for name in key_decoder renderer; do
  program=$build/fuzz/${name}_fuzzer
  found=$build/fuzz/found/$name
  failures=$build/fuzz/failures
  mkdir -p "$found" "$failures"
  echo "fuzzing $name for $seconds s" >&2
  "$program" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$failures/$name-" "$found" "$source_dir/corpus/$name" || status=1
done
exit $status
