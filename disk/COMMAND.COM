#!/bin/sh
# COMMAND.COM of the Quintabox cover disk, for Linux. Given
#
#     COMMAND.COM /C "<command text>"
#
# it runs one DOS command line (several words after /C are joined with
# single spaces) and ends with its status. Given no arguments it is the
# disk's prompt: it shows the current drive and directory ("C:\>"), reads a
# line, runs it, and again, until EXIT or the end of the input (status 0);
# Ctrl+C gives a fresh prompt. It knows these commands, in any case:
#
#   CD [<path>]         shows or changes the current directory of a drive;
#                       CHDIR works too.
#   CLS                 clears the screen.
#   DIR [<path>]        lists a directory.
#   EXIT                leaves the prompt.
#   HELP                lists these commands.
#   MD <path>           makes a directory on a drive (see lib/drives.sh),
#                       with any missing parents; MKDIR works too.
#   TYPE <file>         shows a text file.
#   VER                 shows the version.
#   X:                  makes drive X the current drive.
#   \dir\program <args> runs an executable file of this disk; the program
#                       path is taken from the disk's root (the directory
#                       this file lives in), regardless of case.
#   NAME                a program installed in the current directory
#                       (NAME.EXE), which says what it is.
#
# The command text is split once: the first word, up to the first space (or
# up to a "\", "/" or "." after md, cd and their long names, as in "cd.."),
# is the command; the blanks after it are dropped and the rest of the line,
# spaces and all, is the argument text, handed over as one argument. So
# "\stq\sq c:\my games\" gives the installer the one argument "c:\my games\".
#
# A command text after /C is DOS text, in code page 437: it is turned into
# the locale's character set before anything else (see dos_decode in
# lib/drives.sh), so a name typed with accents is made and shown as typed.
# A line typed at the prompt is already in the terminal's own characters.
#
# At a terminal the prompt edits the line as bash's "read -e" does (the
# arrows, Home, End, Backspace, Delete; Up and Down for the lines typed
# before; F3 for the last one): sh's own read has no line editing, and bash
# is on every Debian system. Without bash, or without a terminal, lines are
# read as they come.
#
# The command text is data: it is never evaluated, globbed or split by the
# shell. Files are shown as DOS text (lib/text.sh): none of their bytes
# acts on the terminal.

set -f
set -u

# Started by the menu (QUORBELTA_MENU), a command that something stops
# early (a shell error, a missing file, no descriptor left) leaves what it
# said on the screen until Enter, where the menu's screen would cover it at
# once. A command that ends as it means to sets done.
done=
stopped_early() {
  status=$?
  if [ -z "$done" ] && [ -n "${QUORBELTA_MENU-}" ] && [ "$status" -le 128 ]; then
    printf '\nPress Enter to return to the menu.'
    IFS= read -r answer || printf '\n'
  fi
}
trap stopped_early EXIT

if [ $# -eq 0 ] && [ -z "${BASH_VERSION-}" ] && [ -t 0 ] && [ -t 1 ] &&
  command -v bash >/dev/null 2>&1; then
  exec bash "$0"
fi

# The "/" keeps a disk at the file system's root from being "", which cd
# takes as "stay here". The shell's own cd and $PWD find where it is, so
# that no process is started for it.
case $0 in
  */*) disk=${0%/*}/ ;;
  *) disk=./ ;;
esac
CDPATH='' cd -- "$disk" || exit 1
disk=$PWD
cd -- "$OLDPWD"
# shellcheck source=lib/drives.sh
. "$disk/lib/drives.sh"
# shellcheck source=lib/text.sh
. "$disk/lib/text.sh"
dos_forget_places

newline='
'
version='Vorlandt Quintabox cover disk prompt, version 1.0'

make_directory() {
  if [ -z "$1" ]; then
    printf 'Required parameter missing\n' >&2
    return 1
  fi
  dos_find "$1" || return 1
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

# run_program PATH ARGUMENTS: a program of the disk, given from its root.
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
  dos_user_locale
  set -- "$program" ${2:+"$2"}
  [ -n "${QUORBELTA_MENU-}" ] || exec "$@"
  # For the menu, the program's end is looked at: an installer ends with 0
  # or 1 once it has said so, and a signal is the user's doing. An ending
  # signal ends this shell only once the program has gone (a shell runs a
  # trap when the command it waits for is done): the menu ends a job whose
  # first process has gone, so the program's own tidying up comes first.
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 131' QUIT
  trap 'exit 143' TERM
  "$@"
  status=$?
  case $status in
    0 | 1) done=1 ;;
    *) [ "$status" -le 128 ] || done=1 ;;
  esac
  exit "$status"
}

# run_installed NAME: a program installed in the current directory; the
# disk's programs are stand-ins, whose .EXE says so.
run_installed() {
  dos_upper "$1"
  case $dos_text in
    *.EXE) dos_wanted_file=$1 ;;
    *.*) dos_wanted_file= ;;
    *) dos_wanted_file=$1.EXE ;;
  esac
  if [ -n "$dos_wanted_file" ] && dos_locate "$dos_wanted_file" 2>/dev/null &&
    [ "$dos_missing" -eq 0 ] && [ -f "$dos_path" ]; then
    text_show "$dos_path"
    return 0
  fi
  printf 'Bad command or file name\n' >&2
  return 1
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

# change_drive LETTER: makes drive LETTER the current drive. A drive is
# there once something has been made on it; C: always is.
change_drive() {
  dos_lower "$1"
  if [ "$dos_text" != c ]; then
    dos_drives_root || return 1
    if [ ! -d "$dos_root/$dos_text" ]; then
      printf 'Invalid drive specification\n' >&2
      return 1
    fi
  fi
  dos_upper "$1"
  dos_locate "$dos_text:" || return 1
  QUORBELTA_DRIVE=$dos_drive
  export QUORBELTA_DRIVE
}

# show_name NAME: writes NAME as DOS shows it, upper case, a control code
# as "?".
show_name() {
  dos_upper "$1"
  while :; do
    case $dos_text in
      *[[:cntrl:]]*) ;;
      *) break ;;
    esac
    dos_text=${dos_text%%[[:cntrl:]]*}?${dos_text#*[[:cntrl:]]}
  done
}

# list_directory TEXT: DIR with its argument text.
list_directory() {
  dos_locate "${1:-.}" || return 1
  if [ "$dos_missing" -ne 0 ] || [ ! -d "$dos_path" ]; then
    printf 'File not found\n' >&2
    return 1
  fi
  dos_shown "$dos_drive" "$dos_below"
  show_name "$dos_text"
  printf ' Directory of %s\n\n' "$dos_text"
  set +f
  set -- "$dos_path"/*
  set -f
  [ -e "$1" ] || [ -L "$1" ] || shift
  dos_files=0
  dos_directories=0
  dos_bytes=0
  dos_sizes=
  # One size a line, in the order of the names, whatever the names hold.
  [ $# -eq 0 ] || dos_sizes=$(stat -c %s -- "$@" 2>/dev/null)
  for dos_entry_path in "$@"; do
    dos_size=${dos_sizes%%"$newline"*}
    dos_sizes=${dos_sizes#*"$newline"}
    show_name "${dos_entry_path##*/}"
    if [ -d "$dos_entry_path" ]; then
      printf '%-24s <DIR>\n' "$dos_text"
      dos_directories=$((dos_directories + 1))
    else
      case $dos_size in '' | *[!0-9]*) dos_size=0 ;; esac
      printf '%-24s %10s\n' "$dos_text" "$dos_size"
      dos_files=$((dos_files + 1))
      dos_bytes=$((dos_bytes + dos_size))
    fi
  done
  printf '%9d file(s) %14d bytes\n%9d dir(s)\n' "$dos_files" "$dos_bytes" "$dos_directories"
}

# type_file TEXT: TYPE with its argument text.
type_file() {
  if [ -z "$1" ]; then
    printf 'Required parameter missing\n' >&2
    return 1
  fi
  dos_locate "$1" || return 1
  if [ "$dos_missing" -ne 0 ] || [ ! -f "$dos_path" ]; then
    printf 'File not found - %s\n' "$1" >&2
    return 1
  fi
  text_show "$dos_path"
}

show_help() {
  printf '%s\n' \
    'CD [path]        Shows or changes the current directory (CHDIR).' \
    'CLS              Clears the screen.' \
    'DIR [path]       Lists the files and directories in a directory.' \
    'EXIT             Leaves the prompt.' \
    'HELP             Lists these commands.' \
    'MD path          Makes a directory (MKDIR).' \
    'TYPE file        Shows a text file.' \
    'VER              Shows the version.' \
    'X:               Makes drive X the current drive.' \
    '\DIR\PROGRAM     Runs a program of this disk, as \STQ\SQ C:\GAMES\STARQ\' \
    'NAME             Runs a program installed in the current directory.' \
    '' \
    'Keys: Left, Right, Home, End, Backspace and Delete edit the line; Up and' \
    'Down bring back the lines typed before; F3 the last one.'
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
  # "cd..", "cd\games", "md\x", "dir\": the name ends where a path begins.
  case $dos_text in
    md[\\/.]* | cd[\\/.]*)
      arguments=${command_word#??}${arguments:+ $arguments}
      dos_text=${dos_text%"${dos_text#??}"}
      ;;
    dir[\\/.]*)
      arguments=${command_word#???}${arguments:+ $arguments}
      dos_text=dir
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
    dir) list_directory "$arguments" ;;
    type) type_file "$arguments" ;;
    cls) printf '\033[H\033[2J' ;;
    ver) printf '\n%s\n' "$version" ;;
    help) show_help ;;
    exit) leaving=1 ;;
    [a-z]:) change_drive "${dos_text%:}" ;;
    *[\\/]*)
      if [ -n "$programs_apart" ]; then
        (run_program "$command_word" "$arguments")
      else
        run_program "$command_word" "$arguments"
      fi
      ;;
    *) run_installed "$command_word" ;;
  esac
}

# read_line PROMPT: shows PROMPT and reads a line into line; fails at the
# end of the input. At a terminal under bash, with line editing and the
# lines typed before.
read_line() {
  line=
  if [ -n "${BASH_VERSION-}" ] && [ -t 0 ]; then
    # In a subshell, which Ctrl+C ends together with what was typed: the
    # shell's own read would go on with the line after the trap.
    # shellcheck disable=SC3045  # bash's read, when the shell is bash
    line=$(IFS= read -e -r -p "$1" line && printf '%s.' "$line") || return
    line=${line%.}
    return 0
  fi
  printf '%s' "$1"
  IFS= read -r line
}

# remember_line LINE: for Up, Down and F3, under bash.
last_line=
remember_line() {
  [ -n "${BASH_VERSION-}" ] || return 0
  history -s -- "$1"
  last_line=$1
}

# repeat_last: F3, the last line again, the cursor at its end.
repeat_last() {
  READLINE_LINE=$last_line
  READLINE_POINT=${#last_line}
}

line_editing() {
  [ -n "${BASH_VERSION-}" ] && [ -t 0 ] || return 0
  set -o history
  # F3 as xterm, the Linux console and rxvt send it.
  for f3 in '\eOR' '\e[13~' '\e[[C'; do
    bind -x "\"$f3\": repeat_last" 2>/dev/null
  done
}

# prompt: the disk's prompt, until EXIT or the end of the input.
prompt() {
  programs_apart=1
  # The programs run here were not started by the menu.
  unset QUORBELTA_MENU
  interrupted=0
  # dash's read ends at Ctrl+C, and the loop shows a fresh prompt; bash's
  # goes on reading, so the fresh prompt is shown here (readline shows its
  # own).
  trap 'interrupted=1
    [ -z "${BASH_VERSION-}" ] || [ -t 0 ] || printf "\n%s" "$shown_prompt"' INT
  line_editing
  printf 'Quintabox cover disk prompt. Type HELP for the commands.\n\n'
  leaving=0
  while [ "$leaving" -eq 0 ]; do
    dos_current_drive
    dos_current_directory "$dos_drive"
    dos_shown "$dos_drive" "$dos_cd"
    show_name "$dos_text"
    shown_prompt=$dos_text\>
    interrupted=0
    if read_line "$shown_prompt"; then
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
        remember_line "$line"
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
    done=1
    exit 0
    ;;
esac
case $1 in
  /C | /c) shift ;;
  *)
    done=1
    printf 'Usage: COMMAND.COM [/C command]\n' >&2
    exit 1
    ;;
esac

dos_decode "$*"
run_line "$dos_text"
status=$?
done=1
exit "$status"
