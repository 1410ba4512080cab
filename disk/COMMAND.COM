#!/bin/sh
# COMMAND.COM of the Quintabox cover disk, for Linux: runs one DOS command
# line, given as
#
#     COMMAND.COM /C "<command text>"
#
# (several words after /C are joined with single spaces). It knows two kinds
# of command:
#
#   md <path>           makes a directory on a drive (see lib/drives.sh),
#                       with any missing parents; MKDIR works too.
#   \dir\program <args> runs an executable file of this disk; the program
#                       path is taken from the disk's root (the directory
#                       this file lives in), regardless of case.
#
# The command text is split once: the first word, up to the first space, is
# the command; the blanks after it are dropped and the rest of the line,
# spaces and all, is the argument text, handed over as one argument. So
# "\stq\sq c:\my games\" gives the installer the one argument "c:\my games\".
#
# The command text is DOS text, in code page 437: it is turned into UTF-8
# before anything else (see dos_decode in lib/drives.sh), so a name typed
# with accents is made as the same name in UTF-8 and is shown as typed.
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
  dos_locate "$1" || return 1
  if [ "$dos_missing" -eq 0 ] || ! mkdir -p -- "$dos_path" 2>/dev/null; then
    printf 'Unable to create directory\n' >&2
    return 1
  fi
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

case ${1-} in
  /C | /c) shift ;;
  *)
    printf 'Usage: COMMAND.COM /C command\n' >&2
    exit 1
    ;;
esac

dos_decode "$*"
text=$dos_text
text=${text#"${text%%[! ]*}"}
command_word=${text%% *}
arguments=
case $text in
  *' '*)
    arguments=${text#* }
    arguments=${arguments#"${arguments%%[! ]*}"}
    ;;
esac

dos_lower "$command_word"
case $dos_text in
  '') exit 0 ;;
  md | mkdir) make_directory "$arguments" ;;
  *[\\/]*) run_program "$command_word" "$arguments" ;;
  *)
    printf 'Bad command or file name\n' >&2
    exit 1
    ;;
esac
