# The installer that the five programs of the disk share. Sourced, never
# run, by an installer script that has set
#
#   program_dir    the installer's own directory on the disk
#   program_title  the program's name, as in "Installing Starquillion to ..."
#   program_hint   the line shown after a good installation
#
# and then calls installer_main with its arguments. The program's files lie
# in $program_dir/files; its documents are the files there whose names end
# in .TXT (any case).
#
#   installer C:\GAMES\STARQ\   copies every file to that directory
#   installer *.txt -cm         pages through the documents
#
# Several arguments are joined with single spaces, so a destination with
# spaces may come as one argument (from COMMAND.COM) or as several.
#
# Started by the menu, which sets QUORBELTA_MENU for the commands it runs, it
# ends with "Press Enter to return to the menu." and waits for the answer
# (and COMMAND.COM asks the same when something stops the installer early);
# started from the prompt or a shell, it ends at once. On a terminal
# (/dev/tty) the answer is a single key, Enter, q, Q or Esc, and the
# question is asked again after a stop (Ctrl+Z); without one it is a line
# read from standard input, and at the end of the input the installer stops
# waiting.

# shellcheck shell=sh disable=SC2154
set -f
set -u

installer_return='Press Enter to return to the menu.'

# shellcheck source=lib/drives.sh
. "$program_dir/../lib/drives.sh"

# shellcheck source=lib/text.sh
. "$program_dir/../lib/text.sh"

# shellcheck source=lib/pager.sh
. "$program_dir/../lib/pager.sh"

# installer_read: reads one line into installer_answer; fails at the end of
# the input or when there is nothing to read from. Ends the output line
# when no terminal echoed the Enter.
installer_read() {
  installer_answer=
  if { true </dev/tty; } 2>/dev/null; then
    IFS= read -r installer_answer </dev/tty && return 0
  elif IFS= read -r installer_answer 2>/dev/null; then
    [ -t 0 ] || printf '\n'
    return 0
  fi
  printf '\n'
  return 1
}

installer_wait() {
  [ -n "${QUORBELTA_MENU-}" ] || return 0
  if command -v pager_open >/dev/null 2>&1; then
    pager_open
    if [ "$pager_tty" -eq 1 ]; then
      pager_last "$installer_return"
      pager_close
      return 0
    fi
  fi
  printf '\n%s' "$installer_return"
  installer_read || true
}

# installer_each_file COMMAND: runs COMMAND with each of the program's files
# in turn, in sorted order; stops and fails when COMMAND fails.
installer_each_file() {
  set +f
  for installer_file in "$program_dir/files"/*; do
    set -f
    [ -f "$installer_file" ] || continue
    "$@" "$installer_file" || return 1
  done
  set -f
}

installer_copy() {
  installer_name=${1##*/}
  printf '  copying %s ... ' "$installer_name"
  if dos_entry "$dos_path" "$installer_name"; then
    installer_target=$dos_path/$dos_found
  else
    installer_target=$dos_path/$installer_name
  fi
  # A link in the way is replaced by the file, not written through: it
  # could lead out of the drive.
  if [ -L "$installer_target" ]; then
    rm -f -- "$installer_target" 2>/dev/null
  fi
  # The copy is weighed whole, as if nothing of it were there yet; without
  # room the installation stops.
  installer_blocks=$((($(wc -c <"$1") + 4095) / 4096))
  if ! dos_room "$((installer_blocks < 1 ? 1 : installer_blocks))"; then
    installer_failures=$((installer_failures + 1))
    return 1
  fi
  if [ ! -L "$installer_target" ] && [ ! -d "$installer_target" ] &&
    cp -- "$1" "$installer_target" 2>/dev/null; then
    printf 'ok\n'
  else
    printf 'failed\n'
    installer_failures=$((installer_failures + 1))
  fi
}

# installer_copy_all: copies the program's files, into a directory that
# holds none of their names (in any case) with one cp for them all; one by
# one where the drives have a quota, each weighed before it is copied.
installer_copy_all() {
  if [ -n "${QUORBELTA_DRIVES_QUOTA-}" ]; then
    installer_each_file installer_copy
    return
  fi
  set +f
  set -- "$program_dir/files"/*
  set -f
  installer_fresh=1
  for installer_file in "$@"; do
    if [ ! -f "$installer_file" ] || dos_entry "$dos_path" "${installer_file##*/}"; then
      installer_fresh=0
      break
    fi
  done
  if [ "$installer_fresh" -eq 1 ] && cp -- "$@" "$dos_path/" 2>/dev/null; then
    for installer_file in "$@"; do
      printf '  copying %s ... ok\n' "${installer_file##*/}"
    done
    return 0
  fi
  installer_each_file installer_copy
}

installer_install() {
  installer_shown=$1
  case $installer_shown in
    *[\\/]) ;;
    *) installer_shown=$installer_shown\\ ;;
  esac
  dos_upper "$installer_shown"
  installer_shown=$dos_text
  printf '%s installer - Vorlandt Quintabox cover disk\n\n' "$program_title"
  printf 'Installing %s to %s\n' "$program_title" "$installer_shown"
  installer_failures=0
  if ! dos_find "$1"; then
    installer_failures=1
  elif [ "$dos_missing" -gt 0 ]; then
    printf '  creating %s ... ' "$installer_shown"
    if ! dos_room "$dos_missing"; then
      installer_failures=1
    elif mkdir -p -- "$dos_path" 2>/dev/null; then
      printf 'ok\n'
    else
      printf 'failed\n'
      installer_failures=1
    fi
  elif [ ! -d "$dos_path" ]; then
    printf '  %s is not a directory\n' "$installer_shown"
    installer_failures=1
  fi
  dos_unlock
  if [ "$installer_failures" -eq 0 ]; then
    installer_copy_all
  fi
  if [ "$installer_failures" -eq 0 ]; then
    # Where it went as a whole DOS path, also when the destination was
    # given from the prompt's current directory.
    dos_shown "$dos_drive" "$dos_below"
    installer_shown=${dos_text%\\}\\
    printf '\n%s is installed in %s\n' "$program_title" "$installer_shown"
    printf 'On this Linux machine that is the directory %s\n%s\n' "$dos_path" "$program_hint"
  else
    printf '\nInstallation of %s failed.\n' "$program_title"
  fi
  installer_wait
  [ "$installer_failures" -eq 0 ]
}

# installer_read_documents: pages through the program's documents, the
# files whose names end in .TXT in any case, in sorted order.
installer_read_documents() {
  set +f
  set -- "$program_dir/files"/*
  set -f
  # Each file goes round once: taken from the front, put back at the end
  # when it is a document.
  installer_left=$#
  while [ "$installer_left" -gt 0 ]; do
    installer_file=$1
    shift
    dos_upper "${installer_file##*/}"
    case $dos_text in
      *.TXT) [ -f "$installer_file" ] && set -- "$@" "$installer_file" ;;
    esac
    installer_left=$((installer_left - 1))
  done
  pager_open
  if pager_show "$program_title" "$@" && [ -n "${QUORBELTA_MENU-}" ]; then
    if [ "$pager_tty" -eq 1 ]; then
      pager_last "$installer_return"
    else
      pager_close
      installer_wait
    fi
  fi
  pager_close
}

installer_main() {
  installer_text=$*
  dos_upper "$installer_text"
  case $dos_text in
    '')
      printf 'Usage: %s drive:\\path\\   (install %s)\n' "${0##*/}" "$program_title" >&2
      printf '       %s *.txt -cm       (read its documents)\n' "${0##*/}" >&2
      return 1
      ;;
    '*.TXT -CM') installer_read_documents ;;
    *) installer_install "$installer_text" ;;
  esac
}
