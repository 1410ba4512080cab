# No failure is silent: drives that cannot be made or read, and commands
# that something stops early, say why, and the menu's user reads it.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

enter='Press Enter to return to the menu.'
touch "$work/plain-file"

# A drives root that cannot be made (under /proc) or is a file.
for root in /proc/nodir/drives "$work/plain-file"; do
  export QUORBELTA_DRIVES=$root
  # command text | message
  cases=(
    'md c:\x|Not ready reading drive C'
    'md d:\x\y|Not ready reading drive D'
    'md x|Not ready reading drive C'
  )
  for row in "${cases[@]}"; do
    IFS='|' read -r text message <<<"$row"
    dos "$text"
    check "[$root] $text: status 1" is_status 1
    check "[$root] $text: says so" [ "$out" = "$message" ]
  done
  dos '\stq\sq c:\x\'
  check "[$root] install: status 1" is_status 1
  check "[$root] install: why" has $'Not ready reading drive C\n\nInstallation of Starquillion failed.'
  check "[$root] install: waits" [ "${out##*$'\n'}" = "$enter" ]
  # The prompt goes on after the message.
  out=$(cd "$work/cwd" && "${detach[@]}" "$disk/COMMAND.COM" 2>&1 <<<$'md c:\\x\nver')
  check "[$root] prompt: md says so" has $'C:\\>md c:\\x\nNot ready reading drive C\n\nC:\\>ver'
  check "[$root] prompt: goes on" has 'version 1.0'
done
export QUORBELTA_DRIVES=$drives

# Whatever stops a command early, started by the menu it waits for Enter
# with the error above; from a shell it ends at once.
broken() {
  rm -rf "$work/broken"
  cp -a "$disk" "$work/broken"
}
# what is broken | command text | what the error says
cases=(
  'no pager|\stq\sq c:\x\|pager.sh'
  'no drives.sh|md c:\x|drives.sh'
  'sh error|\hexa\hexa18 c:\x\|yntax error'
  'descriptors|\stq\sq c:\x\|Too many open files'
)
# bash needs fewer descriptors than dash, and may get through.
says_error() { has "$error" || { [ "$part" = descriptors ] && has 'is installed in'; }; }
for row in "${cases[@]}"; do
  IFS='|' read -r part text error <<<"$row"
  broken
  limit=1024
  case $part in
    'no pager') rm "$work/broken/lib/pager.sh" ;;
    'no drives.sh') rm "$work/broken/lib/drives.sh" ;;
    'sh error') printf 'if then fi\n' >>"$work/broken/lib/installer.sh" ;;
    descriptors) limit=12 ;;
  esac
  for menu in 1 ''; do
    out=$(cd "$work/cwd" && ulimit -n "$limit" && QUORBELTA_MENU=$menu "${detach[@]}" \
      "$work/broken/COMMAND.COM" /C "$text" 2>&1 </dev/null)
    check "$part${menu:+ (menu)}: the error" says_error
    if [ -n "$menu" ]; then
      check "$part (menu): waits after it" [ "${out##*$'\n'}" = "$enter" ]
    else
      check "$part: no wait" lacks "$enter"
    fi
  done
done

# A Ctrl+C is the user's doing: neither a program it ends nor a
# COMMAND.COM it reaches while the program runs waits for Enter.
dos_broken() { out=$(cd "$work/cwd" && "${detach[@]}" "$work/broken/COMMAND.COM" /C "$1" 2>&1 </dev/null); }
for ended in '$$' '$PPID'; do
  broken
  printf '#!/bin/sh\nkill -INT %s\n' "$ended" >"$work/broken/stq/sq"
  dos_broken '\stq\sq c:\x\'
  check "interrupted ($ended): no wait" lacks "$enter"
done

finish
