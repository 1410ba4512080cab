# The README's pictures are what the program shows now: tools/screenshots.sh
# draws them again, and they must come out the same as the ones committed.
# Skipped (77) where the console font is not installed.
#   bash screenshots.sh <disk directory> <source directory> <build directory>
source "$(dirname "${BASH_SOURCE[0]}")/../disk/harness.bash" "$@"
source_dir=${2:?usage: bash $0 <disk directory> <source directory> <build directory>}
build=${3:?usage: bash $0 <disk directory> <source directory> <build directory>}

out=$(sh "$source_dir/tools/screenshots.sh" "$build" "$work/pictures" 2>&1)
status=$?
[ "$status" -eq 77 ] && { printf '%s\n' "$out"; exit 77; }
check 'screenshots.sh: status 0' is_status 0
for picture in "$source_dir"/docs/screenshots/*.png; do
  check "${picture##*/} is up to date (make screenshots)" cmp -s "$picture" "$work/pictures/${picture##*/}"
done
check 'no picture left out' [ "$(ls "$work/pictures")" = "$(ls "$source_dir/docs/screenshots")" ]
finish
