#!/bin/sh
# COMMAND.COM of the Quintabox cover disk, for Linux. Given
#
#     COMMAND.COM /C "<command text>"
#
# it runs one DOS command line (several words after /C are joined with
# single spaces) and ends with its status. Given no arguments it is the
# disk's prompt: it shows the current drive and directory ("C:\>"), reads a
# line, runs it, and again, until EXIT or the end of the input (status 0);
# Ctrl+C gives a fresh prompt. It knows these commands:
#
#   md <path>           makes a directory on a drive (see lib/drives.sh),
#                       with any missing parents; MKDIR works too.
#   \dir\program <args> runs an executable file of this disk; the program
#                       path is taken from the disk's root (the directory
#                       this file lives in), regardless of case.
#   cd [<path>]         shows or changes the current directory of a drive;
#                       CHDIR works too.
#   X:                  makes drive X the current drive.
#   exit                leaves the prompt.
#
# The command text is split once: the first word, up to the first space (or
# up to a "\", "/" or "." after md, cd and their long names, as in "cd.."),
# is the command; the blanks after it are dropped and the rest of the line,
# spaces and all, is the argument text, handed over as one argument. So
# "\stq\sq c:\my games\" gives the installer the one argument "c:\my games\".
#
# A command text after /C is DOS text, in code page 437: it is turned into
# UTF-8 before anything else (see dos_decode in lib/drives.sh), so a name
# typed with accents is made as the same name in UTF-8 and is shown as typed.
# A line typed at the prompt is already in the terminal's own characters.
#
# The command text is data: it is never evaluated, globbed or split by the
# shell.

set -f
set -u

# The "/" keeps a disk at the file system's root from being "", which cd
# takes as "stay here"; the "." keeps a name that ends in a newline whole.
case $0 in
  */*) disk=${0%/*}/ ;;
  *) disk=./ ;;
esac
disk=$(CDPATH='' cd -- "$disk" && pwd && echo .) || exit 1
disk=${disk%?.}
# shellcheck source=lib/drives.sh
. "$disk/lib/drives.sh"

make_directory() {
  if [ -z "$1" ]; then
    printf 'Required parameter missing\n' >&2
    return 1
  fi
  dos_lock || return 1
  if ! dos_locate "$1"; then
    dos_unlock
    return 1
  fi
  if [ "$dos_missing" -gt 0 ] && ! dos_room "$dos_missing"; then
    dos_unlock
    return 1
  fi
  if [ "$dos_missing" -eq 0 ] || ! mkdir -p -- "$dos_path" 2>/dev/null; then
    dos_unlock
    printf 'Unable to create directory\n' >&2
    return 1
  fi
  dos_unlock
}

run_program() {
  case $1 in
    ?:* | *[\\/]) program= ;;
    *)
      program=
      if dos_walk "$disk" "$1" && [ "$dos_missing" -eq 0 ]; then
        program=$dos_path
      fi
      ;;
  esac
  if [ -z "$program" ] || [ ! -f "$program" ] || [ ! -x "$program" ]; then
    printf 'Bad command or file name\n' >&2
    return 1
  fi
  if [ -n "$2" ]; then
    exec "$program" "$2"
  fi
  exec "$program"
}

# change_directory TEXT: cd with its argument text.
change_directory() {
  case $1 in
    '' | [A-Za-z]:)
      if [ -n "$1" ]; then
        dos_upper "${1%:}"
      else
        dos_current_drive
        dos_text=$dos_drive
      fi
      dos_current_directory "$dos_text"
      dos_shown "$dos_text" "$dos_cd"
      printf '%s\n' "$dos_text"
      return 0
      ;;
  esac
  dos_locate "$1" || return 1
  if [ "$dos_missing" -ne 0 ] || [ ! -d "$dos_path" ]; then
    printf 'Invalid directory\n' >&2
    return 1
  fi
  eval "QUORBELTA_CD_$dos_drive=\$dos_below"
  export "QUORBELTA_CD_$dos_drive"
}

# change_drive LETTER: makes drive LETTER the current drive.
change_drive() {
  dos_upper "$1"
  dos_locate "$dos_text:" || return 1
  QUORBELTA_DRIVE=$dos_drive
  export QUORBELTA_DRIVE
}

# run_line TEXT: runs one command line. A program is run in place of this
# shell, or, at the prompt (programs_apart), in a process of its own. Sets
# leaving when the line is EXIT.
programs_apart=
run_line() {
  run_text=${1#"${1%%[! ]*}"}
  command_word=${run_text%% *}
  arguments=
  case $run_text in
    *' '*)
      arguments=${run_text#* }
      arguments=${arguments#"${arguments%%[! ]*}"}
      ;;
  esac
  dos_lower "$command_word"
  # "cd..", "cd\games", "md\x": the name ends where a path begins.
  case $dos_text in
    md[\\/.]* | cd[\\/.]*)
      arguments=${command_word#??}${arguments:+ $arguments}
      dos_text=${dos_text%"${dos_text#??}"}
      ;;
    mkdir[\\/.]* | chdir[\\/.]*)
      arguments=${command_word#?????}${arguments:+ $arguments}
      dos_text=${dos_text%"${dos_text#?????}"}
      ;;
  esac
  case $dos_text in
    '') return 0 ;;
    md | mkdir) make_directory "$arguments" ;;
    cd | chdir) change_directory "$arguments" ;;
    exit) leaving=1 ;;
    [a-z]:) change_drive "${dos_text%:}" ;;
    *[\\/]*)
      if [ -n "$programs_apart" ]; then
        (run_program "$command_word" "$arguments")
      else
        run_program "$command_word" "$arguments"
      fi
      ;;
    *)
      printf 'Bad command or file name\n' >&2
      return 1
      ;;
  esac
}

# prompt: the disk's prompt, until EXIT or the end of the input.
prompt() {
  programs_apart=1
  # The programs run here were not started by the menu.
  unset QUORBELTA_MENU
  interrupted=0
  trap 'interrupted=1' INT
  printf 'Quintabox cover disk prompt. Commands: MD, CD, a drive (A:), \\DIR\\PROGRAM, EXIT.\n\n'
  leaving=0
  while [ "$leaving" -eq 0 ]; do
    dos_current_drive
    dos_current_directory "$dos_drive"
    dos_shown "$dos_drive" "$dos_cd"
    printf '%s>' "$dos_text"
    interrupted=0
    line=
    if IFS= read -r line; then
      [ -t 0 ] || printf '%s\n' "$line"
    elif [ "$interrupted" -eq 1 ]; then
      printf '\n'
      continue
    else
      # The end of the input; a last line without its newline still counts.
      if [ -t 0 ] || [ -z "$line" ]; then
        printf '\n'
      else
        printf '%s\n' "$line"
        run_line "$line"
      fi
      return 0
    fi
    case $line in
      *[!' ']*)
        run_line "$line"
        # As DOS does, a blank line between a command and the next prompt.
        [ "$leaving" -eq 1 ] || printf '\n'
        ;;
    esac
  done
}

case $# in
  0)
    prompt
    exit 0
    ;;
esac
case $1 in
  /C | /c) shift ;;
  *)
    printf 'Usage: COMMAND.COM [/C command]\n' >&2
    exit 1
    ;;
esac

dos_decode "$*"
run_line "$dos_text"
