# tools/run-tests.sh, the ctest wrapper of make test, on small hand-written
# test lists: its line naming the slowest tests before ctest's closing lines,
# its refusal of lines over 100 columns, and of skipped tests with
# --skips-fail unless tests/optional.txt lists them.
#   bash run_tests.sh <disk directory> <source directory>
source "$(dirname "${BASH_SOURCE[0]}")/../disk/harness.bash" "$@"
source_dir=$(cd "${2:?usage: bash $0 <disk directory> <source directory>}" && pwd) || exit 2
mkdir -p "$work/tools" "$work/tests"
cp "$source_dir/tools/run-tests.sh" "$work/tools/"
printf '# optional tests\n\nlisted.skip: needs what is not here\n' >"$work/tests/optional.txt"

# tests NAME=COMMAND...: the test list in $work/tests; a command that exits
# 77 is a skip.
tests() {
  : >"$work/tests/CTestTestfile.cmake"
  local test
  for test in "$@"; do
    printf 'add_test(%s sh -c "%s")\nset_tests_properties(%s PROPERTIES SKIP_RETURN_CODE 77)\n' \
      "${test%%=*}" "${test#*=}" "${test%%=*}" >>"$work/tests/CTestTestfile.cmake"
  done
}
run() {
  out=$(bash "$work/tools/run-tests.sh" "$work/tests" 4 "$@" 2>&1)
  status=$?
}
last_line_is() { [ "${out##*$'\n'}" = "$1" ]; }
slowest_before_closing() { [[ $out == *$'\nslowest: '*$'\n\n100% tests passed'* ]]; }

tests quick=true slow='sleep 0.3' middle='sleep 0.1'
run
check 'passing: status 0' is_status 0
check 'passing: the slowest first' has 'slowest: slow 0.3'
check 'passing: the slowest line before ctest closes' slowest_before_closing
check "passing: ctest's last line last" last_line_is "$(grep 'Total Test time' <<<"$out")"

tests fails=false
run
check 'a failing test: status 1' is_status 1

long=a_test_whose_name_is_long_enough_that_ctest_pads_every_line_past_100
tests short=true "$long=true"
run
check 'a long name: refused' is_status 1
check 'a long name: says so' has 'lines over 100 columns'

tests quick=true unlisted.skip='exit 77'
run
check 'a skip, allowed: status 0' is_status 0
run --skips-fail
check 'a skip, --skips-fail: refused' is_status 1
check 'a skip, --skips-fail: named' has 'not listed in tests/optional.txt: unlisted.skip'

tests quick=true listed.skip='exit 77'
run --skips-fail
check 'an optional test skipped, --skips-fail: status 0' is_status 0
finish
