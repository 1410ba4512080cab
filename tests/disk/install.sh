# The five installers, run as the install dialog runs them: md, then the
# installer with the destination.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

# same_files DIRECTORY PROGRAM: DIRECTORY holds exactly the files of
# PROGRAM's files folder on the disk, with the same contents.
same_files() {
  local file
  [ "$(ls -A "$1")" = "$(ls -A "$disk/$2/files")" ] || return 1
  for file in "$disk/$2/files"/*; do
    cmp -s "$file" "$1/${file##*/}" || return 1
  done
}

# installer command | title | destination as typed | where it lands
cases=(
  '\stq\sq|Starquillion|c:\games\starq|c/games/starq'
  '\hexa\hexa18|Hexaflipon|C:\HEXA|c/HEXA'
  '\pixa\pixer|Pixa|d:\tools\pixa|d/tools/pixa'
  '\prs\mind|Purseminder|c:\prs|c/prs'
  '\ledg\holm|Ledgerholm|c:\office\ledg|c/office/ledg'
)
for row in "${cases[@]}"; do
  IFS='|' read -r installer title typed place <<<"$row"
  program=${installer#\\}
  program=${program%%\\*}
  dos "md $typed"
  dos "$installer $typed\\"
  check "$installer: status 0" is_status 0
  check "$installer: files in $place" same_files "$drives/$place" "$program"
  upper=$(tr a-z A-Z <<<"$typed")
  check "$installer: names what it does" has "Installing $title to $upper\\"
  check "$installer: names the Linux directory" has "$title is installed in $upper\\"$'\n'"On this Linux machine that is the directory $drives/$place"$'\n'
  for file in "$disk/$program/files"/*; do
    check "$installer: reports ${file##*/}" has "  copying ${file##*/} ... ok"
  done
  check "$installer: waits for Enter last" [ "${out##*$'\n'}" = 'Press Enter to return to the menu.' ]
done

# A destination that md did not make is made by the installer.
dos '\stq\sq c:\fresh\place\'
check 'missing destination: status 0' is_status 0
check 'missing destination: made' same_files "$drives/c/fresh/place" stq
check 'missing destination: said so' has '  creating C:\FRESH\PLACE\ ... ok'

# Existing directories and files are found regardless of case.
mkdir -p "$drives/c/Games/StarQ"
echo old >"$drives/c/Games/StarQ/starq.exe"
dos '\STQ\SQ C:\GAMES\STARQ\'
check 'case: status 0' is_status 0
check 'case: old file replaced' cmp -s "$disk/stq/files/STARQ.EXE" "$drives/c/Games/StarQ/starq.exe"
check 'case: no second copy' missing c/Games/StarQ/STARQ.EXE
check 'case: other files copied' [ -f "$drives/c/Games/StarQ/README.TXT" ]
check 'case: no new directory' missing c/GAMES

# A file where the directory should be.
touch "$drives/c/blocked"
dos '\stq\sq c:\blocked\'
check 'blocked: status 1' is_status 1
check 'blocked: said so' has 'Installation of Starquillion failed.'
check 'blocked: still waits' has 'Press Enter to return to the menu.'
dos '\stq\sq c:\blocked\deeper\'
check 'blocked below: status 1' is_status 1
check 'blocked below: said so' has '  creating C:\BLOCKED\DEEPER\ ... failed'

# Run on its own, the installer joins its arguments into one destination.
out=$("${detach[@]}" "$disk/hexa/hexa18" 'c:\two' 'words\' 2>&1 </dev/null)
status=$?
check 'direct run: status 0' is_status 0
check 'direct run: one destination' same_files "$drives/c/two words" hexa
out=$("${detach[@]}" "$disk/hexa/hexa18" 2>&1 </dev/null)
status=$?
check 'no arguments: status 1' is_status 1
check 'no arguments: usage' has 'Usage: hexa18'

# With standard input closed there is nothing to wait for.
out=$(cd "$work/cwd" && "${detach[@]}" "$disk/COMMAND.COM" /C '\prs\mind c:\closed\' 2>&1 <&-)
status=$?
check 'closed input: status 0' is_status 0
check 'closed input: installed' same_files "$drives/c/closed" prs

finish
