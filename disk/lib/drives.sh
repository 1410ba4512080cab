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
# (DOS names never end in one), "." is skipped, ".." goes up one level but
# never above the drive's root.
#
# There is no current directory and no current drive: a path without a
# drive letter is taken from the root of C:.
#
# Everything here treats a path as data: it is only ever expanded in double
# quotes and never used as a pattern. The callers run with "set -f".

# shellcheck shell=sh
LC_ALL=C
export LC_ALL

# dos_lower TEXT: sets dos_text to TEXT with A to Z in lower case.
# The "." keeps trailing newlines from being lost to the substitution.
dos_lower() {
  dos_text=$(printf '%s.' "$1" | tr 'ABCDEFGHIJKLMNOPQRSTUVWXYZ' 'abcdefghijklmnopqrstuvwxyz')
  dos_text=${dos_text%.}
}

# dos_upper TEXT: sets dos_text to TEXT with a to z in upper case.
dos_upper() {
  dos_text=$(printf '%s.' "$1" | tr 'abcdefghijklmnopqrstuvwxyz' 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')
  dos_text=${dos_text%.}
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

# dos_walk BASE PATH: follows PATH from the directory BASE. Sets dos_path to
# the Linux path it names and dos_missing to the number of its trailing
# components that do not exist yet (0 when the whole path exists).
dos_walk() {
  dos_path=$1
  dos_missing=0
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
      '' | .) continue ;;
      ..)
        if [ "$dos_path" != "$1" ]; then
          dos_path=${dos_path%/*}
          [ "$dos_missing" -eq 0 ] || dos_missing=$((dos_missing - 1))
        fi
        continue
        ;;
    esac
    if [ "$dos_missing" -eq 0 ] && dos_entry "$dos_path" "$dos_part"; then
      dos_path=$dos_path/$dos_found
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
  if [ -n "${HOME-}" ]; then
    dos_root=$HOME/.local/share/quorbelta/drives
    return 0
  fi
  printf 'No drives: set QUORBELTA_DRIVES or HOME\n' >&2
  return 1
}

# dos_locate DOSPATH: like dos_walk, for a path on a drive (with or without
# a drive letter). Reports a bad drive and fails.
dos_locate() {
  case $1 in
    [A-Za-z]:*)
      dos_lower "${1%"${1#?}"}"
      dos_letter=$dos_text
      dos_rest=${1#??}
      ;;
    ?:*)
      printf 'Invalid drive specification\n' >&2
      return 1
      ;;
    *)
      dos_letter=c
      dos_rest=$1
      ;;
  esac
  dos_drives_root || return 1
  if ! mkdir -p -- "$dos_root/$dos_letter" 2>/dev/null; then
    dos_upper "$dos_letter"
    printf 'Not ready reading drive %s\n' "$dos_text" >&2
    return 1
  fi
  dos_walk "$dos_root/$dos_letter" "$dos_rest"
}
