# Sourced by the disk tests (bash tests/disk/<name>.sh <disk directory>).
# With DISK_SHELL naming a shell, the disk's scripts run under it instead of
# /bin/sh, on a copy of the disk. Gives every test a private home and drives root, runs the disk's programs
# as the menu does (QUORBELTA_MENU set) without a controlling terminal and with nothing waiting on standard input,
# and counts the checks.

set -u
# A relative disk directory is the one below the current directory, never
# one found along a CDPATH.
unset CDPATH

disk=$(cd "${1:?usage: bash $0 <disk directory>}" && pwd) || exit 2
tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd) || exit 2
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
export QUORBELTA_DRIVES=$work/drives
unset XDG_DATA_HOME COMSPEC
# The disk's programs as the menu starts them.
export QUORBELTA_MENU=1
mkdir -p "$HOME" "$work/cwd"
drives=$QUORBELTA_DRIVES

if [ -n "${DISK_SHELL-}" ]; then
  interpreter=$(command -v "$DISK_SHELL") || exit 2
  cp -a "$disk" "$work/disk-$DISK_SHELL"
  disk=$work/disk-$DISK_SHELL
  while IFS= read -r -d '' script; do
    [ "$(head -c 9 "$script")" != '#!/bin/sh' ] || sed -i "1s|.*|#!$interpreter|" "$script"
  done < <(find "$disk" -type f -print0)
fi

# detach_within SECONDS: sets detach, the words that run a program in a new
# session, which has no controlling terminal, so /dev/tty cannot be opened
# and the installers read standard input. After SECONDS a program that
# waits anyway is ended with every process it started: the time limit runs
# inside the session, where it can reach them all.
detach_within() {
  detach=()
  if command -v setsid >/dev/null; then detach=(setsid -w); fi
  detach+=(timeout "$1")
}
detach_within 20

passed=0
failed=0
out=''
status=0

# dos TEXT [INPUT]: runs COMMAND.COM /C TEXT from $work/cwd with INPUT on
# standard input (nothing at all when INPUT is not given). Sets out (standard
# output and error) and status.
dos() {
  if [ $# -ge 2 ]; then
    out=$(cd "$work/cwd" && "${detach[@]}" "$disk/COMMAND.COM" "${switch:-/C}" "$1" 2>&1 <<<"$2")
  else
    out=$(cd "$work/cwd" && "${detach[@]}" "$disk/COMMAND.COM" "${switch:-/C}" "$1" 2>&1 </dev/null)
  fi
  status=$?
}

# check DESCRIPTION COMMAND...: one check; on failure shows the last output.
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAIL: %s\n' "$what"
    printf '%s\n' "$out" | sed 's/^/    | /'
  fi
}

# Small predicates for check.
has() { [[ $out == *"$1"* ]]; }
lacks() { [[ $out != *"$1"* ]]; }
is_status() { [ "$status" -eq "$1" ]; }
dir_exists() { [ -d "$drives/$1" ]; }
missing() { [ ! -e "$drives/$1" ]; }

finish() {
  printf '%d passed, %d failed\n' "$passed" "$failed"
  [ "$failed" -eq 0 ]
}
