# The documents command: "<installer> *.txt -cm" pages through a program's
# text files, 22 lines to a screen.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

more='-- More -- (Space: next page, B: back, Q: quit) '
enter='Press Enter to return to the menu.'
printf -v plenty '\n%.0s' {1..20}

# Every program shows each of its .TXT files under a header, and nothing
# else of its folder.
# installer | title | one of its program files
cases=(
  '\stq\sq|Starquillion|STARQ.EXE'
  '\hexa\hexa18|Hexaflipon|HEXA18.EXE'
  '\pixa\pixer|Pixa|PIXER.EXE'
  '\prs\mind|Purseminder|MIND.EXE'
  '\ledg\holm|Ledgerholm|HOLM.EXE'
)
for row in "${cases[@]}"; do
  IFS='|' read -r installer title program_file <<<"$row"
  folder=${installer#\\}
  folder=$disk/${folder%%\\*}/files
  dos "$installer *.txt -cm" "$plenty"
  check "$installer: status 0" is_status 0
  shown=0
  for file in "$folder"/*.TXT; do
    shown=$((shown + 1))
    check "$installer: header of ${file##*/}" has "==== $title: ${file##*/} ===="
    check "$installer: first line of ${file##*/}" has "$(head -n 1 "$file")"
    check "$installer: last line of ${file##*/}" has "$(tail -n 1 "$file")"
  done
  check "$installer: has documents" [ "$shown" -gt 0 ]
  check "$installer: program files not shown" lacks "$(head -n 1 "$folder/$program_file")"
  check "$installer: ends waiting for Enter" [ "${out##*$'\n'}" = "$enter" ]
done

# Paging, on a copy of the disk with one long document of numbered lines.
cp -a "$disk" "$work/disk"
disk=$work/disk
rm "$disk"/pixa/files/*.TXT
seq -f 'line %g' 1 50 >"$disk/pixa/files/LONG.txt"

dos '\pixa\pixer *.TXT -CM' "$plenty"
expected=$(
  printf '==== Pixa: LONG.txt ====\n\n'
  seq -f 'line %g' 1 20
  printf '%s\n' "$more"
  seq -f 'line %g' 21 42
  printf '%s\n' "$more"
  seq -f 'line %g' 43 50
  printf '\n%s\n' "$enter"
)
check 'pages of 22 lines' [ "$out" = "$expected" ]

for answer in q Q quit; do
  dos '\pixa\pixer *.txt -cm' "$answer"
  check "$answer quits: status 0" is_status 0
  check "$answer quits: first page shown" has 'line 20'
  check "$answer quits: nothing after it" lacks 'line 21'
  check "$answer quits: straight back" lacks "$enter"
done

# The end of the input ends the paging instead of waiting for ever.
dos '\pixa\pixer *.txt -cm'
check 'no input: status 0' is_status 0
check 'no input: stops at the first pause' has "$more"
check 'no input: nothing after it' lacks 'line 21'

# Each further document starts on a screen of its own.
seq -f 'short %g' 1 3 >"$disk/pixa/files/SHORT.TXT"
dos '\pixa\pixer *.txt -cm' "$plenty"
check 'next document after a pause' has "line 50"$'\n'"$more"$'\n'"==== Pixa: SHORT.TXT ===="

# Closed input: the same, without waiting.
out=$(cd "$work/cwd" && "${detach[@]}" "$disk/COMMAND.COM" /C '\pixa\pixer *.txt -cm' 2>&1 <&-)
status=$?
check 'closed input: status 0' is_status 0
check 'closed input: stops at the first pause' has "line 20"$'\n'"$more"
check 'closed input: nothing after it' lacks 'line 21'

# A last line without its newline is shown all the same, and so is a
# document of that one line.
rm "$disk"/pixa/files/*.TXT "$disk"/pixa/files/*.txt
printf 'first\nno newline at the end' >"$disk/pixa/files/A.TXT"
printf 'only line' >"$disk/pixa/files/B.TXT"
: >"$disk/pixa/files/C.TXT"
dos '\pixa\pixer *.txt -cm' "$plenty"
expected=$(
  printf '==== Pixa: A.TXT ====\n\nfirst\nno newline at the end\n'
  printf '%s\n' "$more"
  printf '==== Pixa: B.TXT ====\n\nonly line\n'
  printf '%s\n' "$more"
  printf '==== Pixa: C.TXT ====\n\n'
  printf '\n%s\n' "$enter"
)
check 'last line without a newline' [ "$out" = "$expected" ]

# A line wider than the screen (80 columns) takes a row for every 80
# characters, so no row of a page scrolls away unseen.
rm "$disk"/pixa/files/*.TXT
{
  seq -f 'row %g' 1 10
  printf '%0200d\n' 0
  printf '%080d\n' 0
  seq -f 'row %g' 11 30
} >"$disk/pixa/files/WIDE.TXT"
dos '\pixa\pixer *.txt -cm' "$plenty"
expected=$(
  printf '==== Pixa: WIDE.TXT ====\n\n'
  seq -f 'row %g' 1 10
  printf '%0200d\n' 0
  printf '%080d\n' 0
  seq -f 'row %g' 11 16
  printf '%s\n' "$more"
  seq -f 'row %g' 17 30
  printf '\n%s\n' "$enter"
)
check 'wide lines fill the page by rows' [ "$out" = "$expected" ]

# A document's bytes are code page 437 text: every control character is
# shown as its glyph and never reaches the terminal; tabs and line ends
# (LF, CR LF) keep working. The sequences: the clipboard (OSC 52), the
# window title (OSC 0), the palette (OSC 4), focus reports, shift out.
rm "$disk"/pixa/files/*.TXT
# bytes in the document | the line shown
cases=(
  $'\e]52;c;aGVsbG8=\a|←]52;c;aGVsbG8=•'
  $'\e]0;Owned\a|←]0;Owned•'
  $'\e]4;1;rgb:ff/00/00\e\\|←]4;1;rgb:ff/00/00←\\'
  $'\e[?1004h|←[?1004h'
  $'\x0eshifted out|♫shifted out'
  $'a\tb\tc|a       b       c'
  $'12345678\tx|12345678        x'
  $'dos line end\r|dos line end'
  $'lone\rcarriage return|lone♪carriage return'
  $'\x01\x7f\x9b\x82\xdb|☺⌂¢é█'
)
for row in "${cases[@]}"; do
  printf '%s\n' "${row%%|*}"
done >"$disk/pixa/files/CONTROLS.TXT"
dos '\pixa\pixer *.txt -cm' "$plenty"
shown=$(printf '%s\n' "$out" | sed -n '3,$p' | head -n "${#cases[@]}")
expected=$(for row in "${cases[@]}"; do printf '%s\n' "${row#*|}"; done)
check 'controls shown as glyphs' [ "$shown" = "$expected" ]
check 'no control reaches the terminal' [ -z "$(printf '%s' "$out" | tr -d '\n' | tr -d '[:print:]\200-\377')" ]

finish
