# What COMMAND.COM runs and what it refuses.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

refused=(
  'dir'
  'format c:'
  'starq'
  '\nothere\x'
  '\stq'
  '\stq\files\README.TXT'
  '\lib\drives.sh'
  '\stq\sq.bat'
  'c:\stq\sq'
  'a:\stq\sq c:\x\'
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

# Several words after /C are one command line.
out=$("${detach[@]}" "$disk/COMMAND.COM" /C md 'c:\joined' 2>&1 </dev/null)
check 'words after /C joined' [ -d "$drives/c/joined" ]

dos ''
check 'empty command: status 0' is_status 0
check 'empty command: quiet' [ -z "$out" ]
dos '    '
check 'blank command: status 0' is_status 0

for given in /K -C /CC ''; do
  out=$("${detach[@]}" "$disk/COMMAND.COM" ${given:+"$given"} 'md c:\switch' 2>&1 </dev/null)
  status=$?
  check "switch '$given': refused" is_status 1
  check "switch '$given': says how" has 'Usage: COMMAND.COM /C'
done
check 'refused switches ran nothing' missing c/switch

# As the menu finds it: from its own folder, by a relative path.
out=$(cd "$disk" && "${detach[@]}" ./COMMAND.COM /C 'md c:\relative' 2>&1 </dev/null)
check 'started by a relative path' [ -d "$drives/c/relative" ]

finish
