# DOS paths on a Linux machine, shared by COMMAND.COM and the installers.
# Sourced, never run.
#
# A drive letter names a directory under the drives root: C: is <root>/c.
# The root is $QUORBELTA_DRIVES, else $XDG_DATA_HOME/quorbelta/drives, else
# $HOME/.local/share/quorbelta/drives; a drive's directory is made on first use.
#
# Names are matched as DOS matches them, regardless of case: each component
# of a path is looked up among the existing entries, an exact match first,
# then the first entry (in sorted order) that differs only in the case of
# A to Z. Components that do not exist yet keep the case typed. "\" and "/"
# both separate components, blanks at the end of a component are dropped
# (DOS names never end in one), empty components and "." are skipped, and
# ".." goes up one level but never above the drive's root. A name of three
# or more dots only ("...") names nothing and is refused.
#
# ".." is taken on the path as written, never from the file system, so
# "c:\link\.." is c: whatever "link" is. A symbolic link met on the way is
# followed only when it leads to a directory inside the same drive (for
# the disk, inside the disk); any other link refuses the path, so no name
# typed can reach a place outside the drive. The drive's own directory,
# <root>/c, may itself be a link: that is where C: is.
#
# The current drive is $QUORBELTA_DRIVE (C when unset) and the current
# directory of drive X is $QUORBELTA_CD_X, the path below the drive's root
# ("/Games/Starq", empty for the root). Only COMMAND.COM's prompt sets them,
# for the programs it runs; COMMAND.COM forgets any it was given
# (dos_forget_places), so elsewhere a path without a drive letter is taken
# from the root of C:. A path that does not start with "\" or "/" is taken
# from the current directory of its drive.
#
# Finding a name regardless of case and making what is missing happen under
# one lock for all the disk's programs (dos_lock), so that two of them making
# "c:\RaceX" and "c:\RACEX" at once agree on one directory.
#
# Everything here treats a path as data: it is only ever expanded in double
# quotes and never used as a pattern. The callers run with "set -f".

# shellcheck shell=sh

dos_nl='
'

# The character set of the user's locale, taken before the C locale below:
# names and messages are in it. A locale whose name does not say is asked;
# the C locale keeps Linux's usual UTF-8 names.
case ${LC_ALL:-${LC_CTYPE:-${LANG-}}} in
  '' | C | POSIX | *.[Uu][Tt][Ff]-8 | *.[Uu][Tt][Ff]8 | *.[Uu][Tt][Ff]-8@* | *.[Uu][Tt][Ff]8@*)
    dos_charset=UTF-8
    ;;
  *) dos_charset=$(locale charmap 2>/dev/null) || dos_charset=UTF-8 ;;
esac
case $dos_charset in
  '' | ANSI_X3.4-1968 | [Uu][Tt][Ff]-8) dos_charset=UTF-8 ;;
esac
# The programs the disk runs get the user's locale back (dos_user_locale).
dos_user_lc_all=${LC_ALL-}
dos_user_lc_all_set=${LC_ALL+set}
LC_ALL=C
export LC_ALL

dos_user_locale() {
  if [ -n "$dos_user_lc_all_set" ]; then
    LC_ALL=$dos_user_lc_all
  else
    unset LC_ALL
  fi
}

# With no PATH, or an empty one (which names the current directory), the
# outside programs used here are looked for where the system keeps them.
if [ -z "${PATH-}" ]; then
  dos_system_path=$(command -p getconf PATH 2>/dev/null) || dos_system_path=
  PATH=${dos_system_path:-/usr/bin:/bin}
  export PATH
fi

# dos_lower TEXT: sets dos_text to TEXT with A to Z in lower case;
# dos_upper TEXT: with a to z in upper case. In the shell itself, a letter
# at a time: a program started for every change of case would cost more
# than all the rest of a command.
dos_lower() {
  dos_text=
  dos_case_rest=$1
  while :; do
    case $dos_case_rest in
      *[A-Z]*) ;;
      *) break ;;
    esac
    dos_case_head=${dos_case_rest%%[A-Z]*}
    dos_case_rest=${dos_case_rest#"$dos_case_head"}
    dos_case_letter=${dos_case_rest%"${dos_case_rest#?}"}
    dos_case_rest=${dos_case_rest#?}
    case $dos_case_letter in
      A) dos_case_letter=a ;; B) dos_case_letter=b ;; C) dos_case_letter=c ;;
      D) dos_case_letter=d ;; E) dos_case_letter=e ;; F) dos_case_letter=f ;;
      G) dos_case_letter=g ;; H) dos_case_letter=h ;; I) dos_case_letter=i ;;
      J) dos_case_letter=j ;; K) dos_case_letter=k ;; L) dos_case_letter=l ;;
      M) dos_case_letter=m ;; N) dos_case_letter=n ;; O) dos_case_letter=o ;;
      P) dos_case_letter=p ;; Q) dos_case_letter=q ;; R) dos_case_letter=r ;;
      S) dos_case_letter=s ;; T) dos_case_letter=t ;; U) dos_case_letter=u ;;
      V) dos_case_letter=v ;; W) dos_case_letter=w ;; X) dos_case_letter=x ;;
      Y) dos_case_letter=y ;; Z) dos_case_letter=z ;;
    esac
    dos_text=$dos_text$dos_case_head$dos_case_letter
  done
  dos_text=$dos_text$dos_case_rest
}

dos_upper() {
  dos_text=
  dos_case_rest=$1
  while :; do
    case $dos_case_rest in
      *[a-z]*) ;;
      *) break ;;
    esac
    dos_case_head=${dos_case_rest%%[a-z]*}
    dos_case_rest=${dos_case_rest#"$dos_case_head"}
    dos_case_letter=${dos_case_rest%"${dos_case_rest#?}"}
    dos_case_rest=${dos_case_rest#?}
    case $dos_case_letter in
      a) dos_case_letter=A ;; b) dos_case_letter=B ;; c) dos_case_letter=C ;;
      d) dos_case_letter=D ;; e) dos_case_letter=E ;; f) dos_case_letter=F ;;
      g) dos_case_letter=G ;; h) dos_case_letter=H ;; i) dos_case_letter=I ;;
      j) dos_case_letter=J ;; k) dos_case_letter=K ;; l) dos_case_letter=L ;;
      m) dos_case_letter=M ;; n) dos_case_letter=N ;; o) dos_case_letter=O ;;
      p) dos_case_letter=P ;; q) dos_case_letter=Q ;; r) dos_case_letter=R ;;
      s) dos_case_letter=S ;; t) dos_case_letter=T ;; u) dos_case_letter=U ;;
      v) dos_case_letter=V ;; w) dos_case_letter=W ;; x) dos_case_letter=X ;;
      y) dos_case_letter=Y ;; z) dos_case_letter=Z ;;
    esac
    dos_text=$dos_text$dos_case_head$dos_case_letter
  done
  dos_text=$dos_text$dos_case_rest
}

# dos_decode TEXT: sets dos_text to TEXT, read as code page 437, in the
# locale's character set: a DOS command line arrives in the code page.
# Codes 0 to 127 stay as they are; a character the set lacks becomes what
# iconv puts for it. Without iconv or its code page the bytes are kept.
dos_decode() {
  dos_text=$1
  case $1 in
    *[![:print:][:cntrl:]]*) ;;
    *) return 0 ;;
  esac
  if dos_decoded=$(printf '%s.' "$1" | iconv -f CP437 -t "$dos_charset//TRANSLIT" 2>/dev/null); then
    dos_text=${dos_decoded%.}
  fi
}

# dos_entry DIRECTORY NAME: sets dos_found to the name of the entry of
# DIRECTORY that NAME means; fails when there is none.
dos_entry() {
  if [ -e "$1/$2" ] || [ -L "$1/$2" ]; then
    dos_found=$2
    return 0
  fi
  [ -d "$1" ] || return 1
  dos_lower "$2"
  dos_wanted=$dos_text
  dos_found=
  # The directory part of each pattern is quoted, so only the "*" is a
  # pattern; globbing is switched on for this loop alone.
  set +f
  for dos_candidate in "$1"/* "$1"/.[!.]* "$1"/..?*; do
    dos_candidate=${dos_candidate##*/}
    [ "${#dos_candidate}" -eq "${#2}" ] || continue
    [ -e "$1/$dos_candidate" ] || [ -L "$1/$dos_candidate" ] || continue
    dos_lower "$dos_candidate"
    if [ "$dos_text" = "$dos_wanted" ]; then
      dos_found=$dos_candidate
      break
    fi
  done
  set -f
  [ -n "$dos_found" ]
}

# dos_physical DIRECTORY: sets dos_real to DIRECTORY with every link
# resolved; fails when DIRECTORY is not one. The "." keeps a name that ends
# in a newline whole.
dos_physical() {
  dos_real=$(CDPATH='' cd -P -- "$1" 2>/dev/null && pwd -P && echo .) || return 1
  dos_real=${dos_real%?.}
}

# dos_within BASE LINK: succeeds when LINK leads to a directory inside BASE
# (BASE itself included).
dos_within() {
  dos_physical "$1" || return 1
  dos_bound=${dos_real%/}
  dos_physical "$2" || return 1
  case $dos_real/ in
    "$dos_bound"/*) return 0 ;;
  esac
  return 1
}

# dos_walk BASE PATH: follows PATH from the directory BASE. Sets dos_path to
# the Linux path it names and dos_missing to the number of its trailing
# components that do not exist yet (0 when the whole path exists). Fails on
# a name of dots only and on a link that leads out of BASE.
dos_walk() {
  # First the path as typed, cleared of empty names, "." and "..", as the
  # names to follow, each after a "/"; only then the file system.
  dos_names=
  dos_rest=$2
  while [ -n "$dos_rest" ]; do
    case $dos_rest in
      *[\\/]*)
        dos_part=${dos_rest%%[\\/]*}
        dos_rest=${dos_rest#*[\\/]}
        ;;
      *)
        dos_part=$dos_rest
        dos_rest=
        ;;
    esac
    dos_part=${dos_part%"${dos_part##*[! ]}"}
    case $dos_part in
      '' | .) ;;
      ..) dos_names=${dos_names%/*} ;;
      *[!.]*) dos_names=$dos_names/$dos_part ;;
      *) return 1 ;;
    esac
  done
  dos_path=$1
  dos_missing=0
  while [ -n "$dos_names" ]; do
    dos_names=${dos_names#/}
    dos_part=${dos_names%%/*}
    case $dos_names in
      */*) dos_names=/${dos_names#*/} ;;
      *) dos_names= ;;
    esac
    if [ "$dos_missing" -eq 0 ] && dos_entry "$dos_path" "$dos_part"; then
      dos_path=$dos_path/$dos_found
      if [ -L "$dos_path" ] && ! dos_within "$1" "$dos_path"; then
        return 1
      fi
    else
      dos_path=$dos_path/$dos_part
      dos_missing=$((dos_missing + 1))
    fi
  done
}

# dos_drives_root: sets dos_root to the directory that holds the drives.
dos_drives_root() {
  if [ -n "${QUORBELTA_DRIVES-}" ]; then
    dos_root=$QUORBELTA_DRIVES
    return 0
  fi
  case ${XDG_DATA_HOME-} in
    /*)
      dos_root=$XDG_DATA_HOME/quorbelta/drives
      return 0
      ;;
  esac
  case ${HOME-} in
    /*)
      dos_root=$HOME/.local/share/quorbelta/drives
      return 0
      ;;
  esac
  printf 'No drives: set QUORBELTA_DRIVES or HOME\n' >&2
  return 1
}

# dos_forget_places: forgets the current drive and directories, which only
# the prompt sets, for the programs it runs: none are taken from elsewhere.
dos_forget_places() {
  unset QUORBELTA_DRIVE
  for dos_letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
    unset "QUORBELTA_CD_$dos_letter"
  done
}

# dos_current_drive: sets dos_drive to the current drive's letter, in
# capitals.
dos_current_drive() {
  case ${QUORBELTA_DRIVE-} in
    [A-Z]) dos_drive=$QUORBELTA_DRIVE ;;
    *) dos_drive=C ;;
  esac
}

# dos_current_directory LETTER: sets dos_cd to the current directory of
# drive LETTER (a capital), as a path below the drive's root.
dos_current_directory() {
  eval "dos_cd=\${QUORBELTA_CD_$1-}"
}

# dos_shown LETTER PATH: sets dos_text to PATH below drive LETTER as DOS
# shows it: "C:\GAMES\STARQ".
dos_shown() {
  dos_upper "${2:-/}"
  dos_shown_rest=$dos_text
  dos_text=$1:
  while :; do
    case $dos_shown_rest in
      */*) ;;
      *) break ;;
    esac
    dos_text=$dos_text${dos_shown_rest%%/*}\\
    dos_shown_rest=${dos_shown_rest#*/}
  done
  dos_text=$dos_text$dos_shown_rest
}

# dos_locate DOSPATH: like dos_walk, for a path on a drive (with or without
# a drive letter). Reports a bad drive or a refused path and fails. A colon
# before the first "\" or "/" ends a drive name, which must be one of the
# letters A to Z. Also sets dos_drive to the drive's letter, in capitals,
# and dos_below to the path found below the drive's root.
dos_locate() {
  dos_current_drive
  case $1 in
    [A-Za-z]:*)
      dos_upper "${1%"${1#?}"}"
      dos_drive=$dos_text
      dos_rest=${1#??}
      ;;
    *:*)
      case ${1%%:*} in
        *[\\/]*) dos_rest=$1 ;;
        *)
          printf 'Invalid drive specification\n' >&2
          return 1
          ;;
      esac
      ;;
    *) dos_rest=$1 ;;
  esac
  case $dos_rest in
    [\\/]*) ;;
    *)
      dos_current_directory "$dos_drive"
      dos_rest=$dos_cd/$dos_rest
      ;;
  esac
  dos_lower "$dos_drive"
  dos_letter=$dos_text
  dos_drives_root || return 1
  if [ ! -d "$dos_root/$dos_letter" ] && ! mkdir -p -- "$dos_root/$dos_letter" 2>/dev/null; then
    printf 'Not ready reading drive %s\n' "$dos_drive" >&2
    return 1
  fi
  if ! dos_walk "$dos_root/$dos_letter" "$dos_rest"; then
    printf 'Invalid directory\n' >&2
    return 1
  fi
  dos_below=${dos_path#"$dos_root/$dos_letter"}
}

# dos_room BLOCKS: succeeds when the drives have room for BLOCKS more blocks
# of 4096 bytes (an entry takes its size in whole blocks, and at least one:
# a directory, an empty file). $QUORBELTA_DRIVES_QUOTA, in kilobytes, is
# how much the drives may hold in all; unset or empty, they may hold any
# amount. Without room it reports "Insufficient disk space" and fails. The
# disk's programs are what write on the drives, and each asks here first.
dos_room() {
  case ${QUORBELTA_DRIVES_QUOTA-} in
    '') return 0 ;;
  esac
  dos_drives_root || return 1
  dos_used=$(find "$dos_root" -mindepth 1 -printf '%s\n' 2>/dev/null |
    awk '{ b = int(($1 + 4095) / 4096); used += b < 1 ? 1 : b } END { print used + 0 }')
  if [ $(((dos_used + $1) * 4)) -le "$QUORBELTA_DRIVES_QUOTA" ] 2>/dev/null; then
    return 0
  fi
  printf 'Insufficient disk space\n' >&2
  return 1
}

# dos_lock: after dos_locate, waits until no other program of the disk is
# finding or making names on the drives, and keeps them waiting until
# dos_unlock. Without flock(1) there is no lock. Fails, saying so for the
# drive dos_locate found, when the drives' directory cannot be read.
dos_lock() {
  if [ -d "$dos_root" ] && [ -r "$dos_root" ]; then
    command -v flock >/dev/null 2>&1 || return 0
    # The lock is on the drives' directory itself. "command" keeps a failed
    # redirection from ending the shell, as one on a bare exec would.
    if command exec 9<"$dos_root"; then
      flock 9
      return 0
    fi 2>/dev/null
  fi
  printf 'Not ready reading drive %s\n' "$dos_drive" >&2
  return 1
}

dos_unlock() {
  exec 9>&-
}

# dos_find DOSPATH: dos_locate for a path that may be made next: when a part
# of it is missing, the lock is taken (dos_lock) and the path found again,
# so that what is made agrees with what other programs make meanwhile. The
# caller ends with dos_unlock. Where everything is there, no lock (and no
# process for it) is needed.
dos_find() {
  dos_locate "$1" || return 1
  [ "$dos_missing" -gt 0 ] || return 0
  dos_lock || return 1
  dos_locate "$1" && return 0
  dos_unlock
  return 1
}
