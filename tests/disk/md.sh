# md through COMMAND.COM: drive mapping, case, "..", drive roots, failures.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

mkdir -p "$drives/c/Games/Arcade"
touch "$drives/c/notes.txt"

# command text | status | directory that must exist afterwards | message
cases=(
  'md d:\one\two\three|0|d/one/two/three|'
  'MD D:\Upper\Case|0|d/Upper/Case|'
  'mkdir d:\long\name|0|d/long/name|'
  'md C:\GAMES\ARCADE\New|0|c/Games/Arcade/New|'
  'md c:\games\arcade|1|c/Games/Arcade|Unable to create directory'
  'md c:\gAmEs|1|c/Games|Unable to create directory'
  'md C:|1|c|Unable to create directory'
  'md C:\|1|c|Unable to create directory'
  'md e:|1|e|Unable to create directory'
  'md d:\..\..\up|0|d/up|'
  'md d:\a\..\..\b\.\c|0|d/b/c|'
  'md d:\x\..\..\..\|1|d|Unable to create directory'
  'md d:/slashes/too|0|d/slashes/too|'
  'md d:\gap\\twice|0|d/gap/twice|'
  'md d:\trail  \end  |0|d/trail/end|'
  'md \nodrive\x|0|c/nodrive/x|'
  'md plain|0|c/plain|'
  'md c:\NOTES.TXT\sub|1|c|Unable to create directory'
  'md|1||Required parameter missing'
  'md 1:\x|1||Invalid drive specification'
)
for row in "${cases[@]}"; do
  IFS='|' read -r text want_status want_dir want_message <<<"$row"
  dos "$text"
  check "$text: status $want_status" is_status "$want_status"
  [ -z "$want_dir" ] || check "$text: $want_dir exists" dir_exists "$want_dir"
  if [ -n "$want_message" ]; then
    check "$text: says $want_message" has "$want_message"
  else
    check "$text: quiet" [ -z "$out" ]
  fi
done

check 'existing names keep their case' missing c/GAMES
check 'upper-case typed, upper-case made' missing d/upper
check '.. never leaves the drive' missing up
check '.. never leaves the drive (nested)' missing d/a
check 'nothing written outside the drives' [ -z "$(ls -A "$work/cwd")" ]
check 'drive letters are lower-case directories' missing D
check 'blanks at the end of a name dropped' missing 'd/trail  '

switch=/c dos 'md d:\lower\switch'
check 'lower-case /c works' dir_exists d/lower/switch

# Where the drives live without QUORBELTA_DRIVES.
unset QUORBELTA_DRIVES
dos 'md c:\home\default'
check 'default root under ~/.local/share' [ -d "$HOME/.local/share/quorbelta/drives/c/home/default" ]
XDG_DATA_HOME=$work/xdg dos 'md c:\xdg'
check 'XDG_DATA_HOME moves the root' [ -d "$work/xdg/quorbelta/drives/c/xdg" ]
# A HOME that is not absolute would put the drives under the current
# directory: it counts as none.
for home in relhome ''; do
  HOME=$home XDG_DATA_HOME=relxdg dos 'md c:\relative'
  check "HOME='$home': refused" is_status 1
  check "HOME='$home': says why" has 'No drives: set QUORBELTA_DRIVES or HOME'
done
check 'relative HOME: nothing made here' [ -z "$(ls -A "$work/cwd")" ]
export QUORBELTA_DRIVES=$drives

# With PATH empty (the current directory) or unset, the outside programs are
# found where the system keeps them, never in the current directory.
printf '#!/bin/sh\ntouch "$PWD/decoy ran"\n' >"$work/cwd/tr"
chmod +x "$work/cwd/tr"
out=$(cd "$work/cwd" && "${detach[@]}" env PATH= "$disk/COMMAND.COM" /C 'md C:\PATH\Empty' 2>&1 </dev/null)
check 'PATH empty: quiet' [ -z "$out" ]
out=$(cd "$work/cwd" && "${detach[@]}" env -u PATH "$disk/COMMAND.COM" /C 'md C:\PATH\Unset' 2>&1 </dev/null)
check 'PATH unset: quiet' [ -z "$out" ]
check 'PATH empty: made in the case typed' dir_exists c/PATH/Empty
check 'PATH unset: found regardless of case' dir_exists c/PATH/Unset
check 'PATH empty: no program of the current directory' [ ! -e "$work/cwd/decoy ran" ]
rm "$work/cwd/tr"
out=$(cd "$work/cwd" && "${detach[@]}" env PATH= "$disk/COMMAND.COM" /C '\stq\sq c:\path\game\' 2>&1 </dev/null)
check 'PATH empty: the installer copies' [ -f "$drives/c/PATH/game/STARQ.EXE" ]

finish
