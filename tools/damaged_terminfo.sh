#!/bin/sh
# Makes the two damaged copies of xterm-256color the end-to-end tests start
# the program with (tests/data/terminfo): compiled by tic from this system's
# entry, then one byte changed in each, at places found to crash ncurses 6.4
# in setupterm or in the look-ups after it.
#
#   sh tools/damaged_terminfo.sh [OUTPUT_DIR]
#
#   header    byte 8, the low byte of the count of string capabilities, 0xff:
#             the count runs past the strings there are
#   extended  the high byte of the first name offset of the extended
#             capabilities, 0xff: the name lies far outside the name table
set -eu
tools=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
output=${1:-$tools/../tests/data/terminfo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
infocmp -x xterm-256color >"$work/source"
tic -x -o "$work/db" "$work/source"
compiled=$work/db/x/xterm-256color

# Little-endian 16-bit number at an offset.
short() { od -An -tu2 -j "$1" -N2 "$compiled" | tr -d ' '; }

# The extended part follows the standard one at an even offset: header of
# 12 bytes, names, flags, numbers of 4 bytes (format 01036), string offsets
# and the string table.
at=$((12 + $(short 2) + $(short 4)))
at=$((at + at % 2 + $(short 6) * 4 + $(short 8) * 2 + $(short 10)))
at=$((at + at % 2))
flags=$(short "$at")
names=$((at + 10 + flags + flags % 2 + $(short $((at + 2))) * 4 + $(short $((at + 4))) * 2))

damage() {
  mkdir -p "$output/$1/x"
  cp "$compiled" "$output/$1/x/xterm-256color"
  printf '\377' | dd of="$output/$1/x/xterm-256color" bs=1 seek="$2" conv=notrunc status=none
}
damage header 8
damage extended $((names + 1))
