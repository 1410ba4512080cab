# A quota on the drives: md and the installers refuse what would pass it,
# with DOS's message, and make nothing of what they refuse.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

# Each row starts on empty drives. An entry takes whole blocks of 4 kB, at
# least one: the drive's own directory, each directory made, each file (the
# three of Starquillion are one block each).
# quota in kB | command text | status | message | there afterwards | not there
cases=(
  '8|md d:\a|0||d/a|'
  '7|md d:\a|1|Insufficient disk space|d|d/a'
  '8|md d:\a\b|1|Insufficient disk space|d|d/a'
  '12|md d:\a\b|0||d/a/b|'
  '|md d:\a\b\c\d\e\f\g\h|0||d/a/b/c/d/e/f/g/h|'
  'none|md d:\a|1|Insufficient disk space|d|d/a'
  '20|\stq\sq d:\a\|0|Starquillion is installed|d/a/STARQ.TXT|'
  '19|\stq\sq d:\a\|1|copying STARQ.TXT ... Insufficient disk space|d/a/STARQ.EXE|d/a/STARQ.TXT'
  '4|\stq\sq d:\a\|1|creating D:\A\ ... Insufficient disk space|d|d/a'
)
for row in "${cases[@]}"; do
  IFS='|' read -r quota text want_status want_message want_there want_gone <<<"$row"
  rm -rf "$drives"
  QUORBELTA_DRIVES_QUOTA=$quota dos "$text"
  what="quota '$quota', $text"
  check "$what: status $want_status" is_status "$want_status"
  [ -z "$want_message" ] || check "$what: says $want_message" has "$want_message"
  check "$what: $want_there made" [ -e "$drives/$want_there" ]
  [ -z "$want_gone" ] || check "$what: $want_gone not made" missing "$want_gone"
done

# A failed copy stops the installation: no later file is tried.
rm -rf "$drives"
QUORBELTA_DRIVES_QUOTA=12 dos '\stq\sq d:\a\'
check 'quota reached: the installation failed' has 'Installation of Starquillion failed.'
check 'quota reached: the first file copied' [ -e "$drives/d/a/README.TXT" ]
check 'quota reached: the second refused' has 'copying STARQ.EXE ... Insufficient disk space'
check 'quota reached: no file tried after the refused one' lacks 'copying STARQ.TXT'

finish
