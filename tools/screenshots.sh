#!/bin/sh
# Makes the README's pictures from the real program: screen_cells (built
# with the tests) runs it in a pseudo-terminal and reads the screen through
# the end-to-end tests' terminal emulator, and cells_png.py draws that in
# the PC's colours with the VGA console font.
#
#   sh tools/screenshots.sh BUILD_DIR [OUTPUT_DIR]     (or: make screenshots)
#
# The font comes from Debian's console-setup-linux; python3 writes the PNGs.
set -eu
build=${1:?usage: sh tools/screenshots.sh BUILD_DIR [OUTPUT_DIR]}
tools=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
output=${2:-$tools/../docs/screenshots}
font=${QUORBELTA_FONT:-/usr/share/consolefonts/Uni2-VGA16.psf.gz}
if [ ! -f "$font" ]; then
  echo "no console font at $font: apt-get install console-setup-linux (or set QUORBELTA_FONT)" >&2
  exit 77
fi
cells=$build/tests/screen_cells
[ -x "$cells" ] || { echo "no $cells: build the tests first (make test-build)" >&2; exit 1; }
mkdir -p "$output"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# picture NAME KEYS...: the screen after KEYS, as OUTPUT_DIR/NAME.png.
picture() {
  name=$1
  shift
  "$cells" "$@" >"$scratch/$name.cells"
  python3 "$tools/cells_png.py" "$font" "$scratch/$name.cells" "$output/$name.png"
  echo "$output/$name.png"
}
picture main-screen
picture games-menu G "$(printf '\033[B')"
QUORBELTA_COLOURS=mono picture games-menu-monochrome G "$(printf '\033[B')"
