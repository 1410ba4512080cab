#!/usr/bin/env bash
# Runs ctest for make test and make sanitize and checks its output: no line
# wider than 100 columns (test names short enough for ctest's padding), and
# with --skips-fail no skipped test but those tests/optional.txt lists.
# Before ctest's closing lines it adds one naming the slowest tests.
#
#   bash tools/run-tests.sh BUILD_DIR JOBS [--skips-fail]
set -uo pipefail
build=${1:?usage: bash tools/run-tests.sh BUILD_DIR JOBS [--skips-fail]}
jobs=${2:?usage: bash tools/run-tests.sh BUILD_DIR JOBS [--skips-fail]}
skips_fail=${3:-}
optional_list=$(cd "$(dirname "$0")/.." && pwd)/tests/optional.txt

cd "$build" || exit 2
ctest --output-on-failure -j "$jobs" 2>&1 |
  awk -v width=100 -v skips_fail="$skips_fail" -v optional_list="$optional_list" '
  function report(text) { held[++reports] = text; failed = 1 }
  # The optional tests: a line each, the name before a colon; lines that
  # start with "#" and blank lines are comments.
  function read_optional(  line, name) {
    while ((getline line < optional_list) > 0) {
      if (line ~ /^[ \t]*(#|$)/) continue
      name = line; sub(/:.*/, "", name); gsub(/[ \t]/, "", name)
      optional[name] = 1
    }
  }
  # Up to three, the slowest first, as many as fit in the width.
  function slowest(  text, line, i, name, best) {
    text = "slowest:"
    for (i = 1; i <= 3; i++) {
      best = ""
      for (name in seconds)
        if (!(name in shown) && (best == "" || seconds[name] > seconds[best])) best = name
      if (best == "") break
      line = text (i > 1 ? "," : "") " " best " " seconds[best] " s"
      if (length(line) > width) break
      text = line
      shown[best] = 1
    }
    return text
  }
  function check_width(line) {
    if (length(line) > width) { wide++; if (length(line) > length(widest)) widest = line }
  }
  /^[0-9]+% tests passed/ { closing = 1 }
  closing { tail[++tails] = $0; check_width($0) }
  !closing { print; fflush(); check_width($0) }
  match($0, /Test +#[0-9]+: [^ ]+ /) && / sec$/ {
    name = substr($0, RSTART, RLENGTH - 1); sub(/^Test +#[0-9]+: /, "", name)
    seconds[name] = $(NF - 1)
  }
  /^\t *[0-9]+ - .* \(Skipped\)$/ { name = $0; sub(/^\t *[0-9]+ - /, "", name); sub(/ \(Skipped\)$/, "", name); skipped[name] = 1 }
  END {
    if (skips_fail == "--skips-fail") {
      read_optional()
      for (name in skipped)
        if (!(name in optional)) report("skipped, and not listed in tests/optional.txt: " name)
    }
    if (wide) report(sprintf("%d lines over %d columns, the widest %d: %.40s...", wide, width, length(widest), widest))
    print slowest()
    for (i = 1; i <= reports; i++) print "run-tests: " held[i]
    print ""
    for (i = 1; i <= tails; i++) print tail[i]
    exit failed
  }'
statuses=("${PIPESTATUS[@]}")
[ "${statuses[0]}" -eq 0 ] && [ "${statuses[1]}" -eq 0 ]
