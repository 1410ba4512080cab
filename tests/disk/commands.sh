# What COMMAND.COM runs and what it refuses.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

refused=(
  'format c:'
  'starq'
  '\nothere\x'
  '\stq'
  '\stq\files\README.TXT'
  '\lib\drives.sh'
  '\stq\sq.bat'
  'c:\stq\sq'
  'a:\stq\sq c:\x\'
  '\stq\sq\ c:\x\'
  '\stq\sq/ c:\x\'
  '\stq\files\'
  '\...\stq\sq c:\x\'
)
for text in "${refused[@]}"; do
  dos "$text"
  check "$text: status 1" is_status 1
  check "$text: refused" [ "$out" = 'Bad command or file name' ]
done

# A program path is found on the disk regardless of case, from any
# directory, with or without the leading backslash.
for text in '\STQ\SQ c:\upper\' '\Stq\Sq c:\mixed\' 'stq\sq c:\bare\' '/stq/sq c:\slash\'; do
  dos "$text"
  check "$text: runs the installer" has 'Installing Starquillion to'
  check "$text: status 0" is_status 0
done

# The blanks after the program path separate it from one argument text.
dos '\stq\sq    c:\blank\'
check 'blanks before the argument text are dropped' [ -f "$drives/c/blank/STARQ.EXE" ]

# As on DOS, md and cd end where a path begins.
dos 'md\nospace\x'
check 'md\path: made' [ -d "$drives/c/nospace/x" ]
dos 'MKDIR/other'
check 'MKDIR/path: made' [ -d "$drives/c/other" ]
dos 'mdx'
check 'mdx: no md' [ "$out" = 'Bad command or file name' ]

# Several words after /C are one command line.
out=$("${detach[@]}" "$disk/COMMAND.COM" /C md 'c:\joined' 2>&1 </dev/null)
check 'words after /C joined' [ -d "$drives/c/joined" ]

dos ''
check 'empty command: status 0' is_status 0
check 'empty command: quiet' [ -z "$out" ]
dos '    '
check 'blank command: status 0' is_status 0

for given in /K -C /CC ''; do
  out=$("${detach[@]}" "$disk/COMMAND.COM" "$given" 'md c:\switch' 2>&1 </dev/null)
  status=$?
  check "switch '$given': refused" is_status 1
  check "switch '$given': says how" has 'Usage: COMMAND.COM [/C command]'
done
check 'refused switches ran nothing' missing c/switch

# As the menu finds it: from its own folder, by a relative path.
out=$(cd "$disk" && "${detach[@]}" ./COMMAND.COM /C 'md c:\relative' 2>&1 </dev/null)
check 'started by a relative path' [ -d "$drives/c/relative" ]

# Neither the interpreter nor these tests look for a relative disk along a
# CDPATH: a decoy disk there is never used.
mkdir -p "$work/decoy/${disk##*/}/lib"
echo 'printf decoy; exit 3' >"$work/decoy/${disk##*/}/lib/drives.sh"
out=$(cd "${disk%/*}" && CDPATH=$work/decoy "${detach[@]}" "${disk##*/}/COMMAND.COM" /C 'md c:\not decoyed' 2>&1 </dev/null)
check 'interpreter: no CDPATH' [ -d "$drives/c/not decoyed" ]
seen=$(cd "${disk%/*}" && CDPATH=$work/decoy DISK_SHELL= bash -c 'source "$1" "$2" && printf %s "$disk"' _ "$tests/harness.bash" "${disk##*/}")
check 'tests: no CDPATH' [ "$seen" = "$disk" ]

# A disk in a folder whose name a shell would split, glob, take as an
# option or lose the end of.
for folder in 'my [disk] *?' '-disk' $'ends in a newline\n'; do
  cp -a "$disk" "$work/$folder"
  out=$(cd "$work" && "${detach[@]}" "./$folder/COMMAND.COM" /C '\hexa\hexa18 c:\from folder\' 2>&1 </dev/null)
  status=$?
  check "disk in ${folder@Q}: status 0" is_status 0
  check "disk in ${folder@Q}: installed" [ -f "$drives/c/from folder/HEXA18.EXE" ]
  rm -rf "$drives/c/from folder"
done

# A program that hangs is ended at the time limit together with what it
# started, which would otherwise hold the output open and the test with it.
cp -a "$disk" "$work/hanging"
printf '#!/bin/sh\nsleep 60 | cat\n' >"$work/hanging/stq/sq"
real_disk=$disk
disk=$work/hanging
detach_within 1
SECONDS=0
dos '\stq\sq c:\x\'
check 'hanging program: ended by the limit' is_status 124
check 'hanging program: its children too' [ "$SECONDS" -lt 30 ]
detach_within 20
disk=$real_disk

finish
