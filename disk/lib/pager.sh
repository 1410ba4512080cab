# The pager of the documents command: shows text files a screen at a time,
# each under a header line of its own and starting on a page of its own.
# Sourced, never run.
#
# On a terminal (/dev/tty) it takes single keys: Space or Enter for the next
# page, b or Up for the page before, q to stop; other keys do nothing. A
# page is as high as the terminal, less the row of the prompt, and a line
# wider than the terminal counts for the rows it takes. The terminal's modes
# are restored however the pager ends, by a signal too, and set again when
# it is continued after a stop (Ctrl+Z), since whoever had the terminal
# meanwhile gave it back in line mode.
#
# Without a terminal it reads whole lines from standard input (one that
# starts with q stops, b goes back, anything else goes on), pages 22 rows
# of 80 columns, and stops at the end of the input.

# shellcheck shell=sh

pager_prompt='-- More -- (Space: next page, B: back, Q: quit) '
pager_modes=
pager_esc=$(printf '\033')
pager_cr=$(printf '\r')

# pager_open: finds out whether there is a terminal and how large it is.
pager_open() {
  pager_rows=22
  pager_columns=80
  pager_tty=0
  if { true </dev/tty; } 2>/dev/null && pager_modes=$(stty -g </dev/tty 2>/dev/null); then
    pager_tty=1
    trap pager_close EXIT
    trap 'pager_close; trap - INT; kill -INT $$' INT
    trap 'pager_close; trap - QUIT; kill -QUIT $$' QUIT
    trap 'pager_close; trap - HUP; kill -HUP $$' HUP
    trap 'pager_close; trap - TERM; kill -TERM $$' TERM
    trap pager_keys CONT
    pager_size=$(stty size </dev/tty 2>/dev/null) || pager_size=
    pager_height=${pager_size% *}
    pager_width=${pager_size#* }
    case $pager_height$pager_width in
      '' | *[!0-9]*) ;;
      *)
        if [ "$pager_height" -ge 3 ] && [ "$pager_width" -ge 1 ]; then
          pager_rows=$((pager_height - 1))
          pager_columns=$pager_width
        fi
        ;;
    esac
    pager_keys
  fi
}

# pager_keys: the pager's own modes: single keys, not echoed.
pager_keys() {
  [ -z "$pager_modes" ] || stty -icanon -echo min 1 time 0 </dev/tty 2>/dev/null
}

# pager_close: gives the terminal its modes back; harmless when called again.
pager_close() {
  if [ -n "$pager_modes" ]; then
    stty "$pager_modes" </dev/tty 2>/dev/null
    pager_modes=
    trap - CONT
  fi
}

# pager_byte: copies one byte from the terminal to standard output. The byte
# is read in the background and waited for with wait, which a trapped signal
# interrupts: so a continue sets the pager's modes again while the key is
# still awaited, where a read in the foreground would go on waiting for a
# whole line; the modes are set once more after the trap, for a continue
# that came before it. A background command ignores Ctrl+C, so the reader is
# ended here when the pager is.
pager_byte() {
  trap pager_keys CONT
  # Set before the reader starts, so that no moment is left in which it
  # would outlive an interrupt; $! is the reader once there is one.
  trap '[ -z "${!-}" ] || kill "$!" 2>/dev/null; exit 1' INT QUIT HUP TERM
  pager_keys
  dd bs=1 count=1 2>/dev/null </dev/tty &
  until wait "$!"; do
    kill -0 "$!" 2>/dev/null || return 1
  done
}

# pager_key: reads one key from the terminal into pager_key; an arrow or
# another key that sends a sequence comes whole. Empty at the end of input.
pager_key() {
  pager_key=$(pager_byte && echo .)
  pager_key=${pager_key%.}
  if [ "$pager_key" = "$pager_esc" ]; then
    stty min 0 time 1 </dev/tty 2>/dev/null
    pager_key=$pager_key$(dd bs=16 count=1 2>/dev/null </dev/tty)
    stty min 1 time 0 </dev/tty 2>/dev/null
  fi
}

# pager_ask: shows the prompt and sets pager_action to next, back or quit.
pager_ask() {
  printf '%s' "$pager_prompt"
  if [ "$pager_tty" -eq 0 ]; then
    pager_action=quit
    if IFS= read -r pager_answer 2>/dev/null; then
      case $pager_answer in
        [Qq]*) ;;
        [Bb]*) pager_action=back ;;
        *) pager_action=next ;;
      esac
      [ -t 0 ] || printf '\n'
    else
      printf '\n'
    fi
    return 0
  fi
  pager_action=
  while [ -z "$pager_action" ]; do
    pager_key
    case $pager_key in
      '') pager_action=quit ;;
      ' ' | "$pager_cr" | '
') pager_action=next ;;
      [Qq]) pager_action=quit ;;
      [Bb] | "$pager_esc[A" | "$pager_esc"OA) pager_action=back ;;
    esac
  done
  # The prompt goes; the next page is written in its place.
  printf '\r%s\r' "$(printf '%s' "$pager_prompt" | tr '[:print:]' ' ')"
}

# pager_last TEXT: after the last page, shows TEXT and waits for Enter, q,
# Q or Esc, single keys as on the pages.
pager_last() {
  printf '\n%s' "$1"
  while :; do
    pager_key
    case $pager_key in
      '' | "$pager_cr" | '
' | [Qq] | "$pager_esc") break ;;
    esac
  done
  printf '\n'
}

# pager_document TITLE FILE: the rows of one document, header first; a last
# line without its newline gets one.
pager_document() {
  printf '==== %s: %s ====\n\n' "$1" "${2##*/}"
  awk '{ print }' "$2"
}

# pager_show TITLE FILE...: pages through the files; fails when the reader
# stops before the end.
pager_show() {
  pager_title=$1
  shift
  pager_pages=
  pager_count=0
  for pager_file in "$@"; do
    pager_count=$((pager_count + 1))
    eval "pager_doc_$pager_count=\$pager_file"
    # Each page as "document:first row:last row".
    pager_pages=$pager_pages$(pager_document "$pager_title" "$pager_file" |
      awk -v d="$pager_count" -v h="$pager_rows" -v w="$pager_columns" '
        { r = length($0) > w ? int((length($0) + w - 1) / w) : 1
          if (NR == 1 || used + r > h) {
            if (NR > 1) printf " %d:%d:%d", d, first, NR - 1
            first = NR; used = 0
          }
          used += r }
        END { printf " %d:%d:%d", d, first, NR }')
  done
  # shellcheck disable=SC2086  # the page list is split on purpose; set -f is on
  set -- $pager_pages
  pager_page=1
  while [ "$pager_page" -le $# ]; do
    eval "pager_entry=\${$pager_page}"
    pager_doc=${pager_entry%%:*}
    pager_range=${pager_entry#*:}
    eval "pager_file=\$pager_doc_$pager_doc"
    # On a terminal a short page is filled out with empty rows, so that the
    # prompt stays on the last row and no row of another page is left above
    # one shown again.
    pager_fill=0
    [ "$pager_tty" -eq 1 ] && [ "$pager_page" -lt $# ] && pager_fill=$pager_rows
    pager_document "$pager_title" "$pager_file" |
      awk -v a="${pager_range%:*}" -v b="${pager_range#*:}" -v w="$pager_columns" -v h="$pager_fill" '
        NR >= a && NR <= b { print; used += length($0) > w ? int((length($0) + w - 1) / w) : 1 }
        END { for (; used < h; used++) print "" }'
    [ "$pager_page" -eq $# ] && return 0
    pager_ask
    while [ "$pager_action" = back ] && [ "$pager_page" -eq 1 ]; do
      pager_ask
    done
    case $pager_action in
      next) pager_page=$((pager_page + 1)) ;;
      back) pager_page=$((pager_page - 1)) ;;
      quit) return 1 ;;
    esac
  done
}
