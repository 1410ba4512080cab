# The pager of the documents command: shows text files a screen at a time,
# each under a header line of its own and starting on a page of its own.
# Sourced, never run, after drives.sh and text.sh: the files are shown as
# DOS text (text.sh), so none of their bytes acts on the terminal.
#
# On a terminal (/dev/tty) it takes single keys:
#
#   Space, PgDn          the next page
#   Enter, Down          the next line
#   b, PgUp              the page before
#   Up                   the line before
#   Home, g / End, G     the first / the last page
#   q, Q, Esc            stop
#
# Other keys do nothing. A page is as high as the terminal, less the row of
# the prompt, and a line wider than the terminal counts for the rows it
# takes; a new size is measured and the page shown again at once. The
# terminal's modes are restored however the pager ends, by a signal too, and
# set again when it is continued after a stop (Ctrl+Z), since whoever had
# the terminal meanwhile gave it back in line mode; the page and its prompt
# are then shown again.
#
# Without a terminal it reads whole lines from standard input (one that
# starts with q stops, b goes back, anything else goes on), pages 22 rows
# of 80 columns, and stops at the end of the input.

# shellcheck shell=sh

pager_prompt='-- More -- (Space: next page, B: back, Q: quit) '
# Blanks as wide as the prompt, which they wipe out.
pager_wipe='                                                '
pager_modes=
pager_tty=0
pager_keyfile=
pager_reader=
pager_starting=
pager_signal=
pager_redraw=
pager_esc=
pager_cr=
pager_nl='
'

# pager_open: makes the pager's files, finds out whether there is a
# terminal and how large it is.
pager_open() {
  pager_rows=22
  pager_columns=80
  pager_tty=0
  # The traps before the files, which they take along.
  trap pager_close EXIT
  trap 'pager_signalled INT' INT
  trap 'pager_signalled QUIT' QUIT
  trap 'pager_signalled HUP' HUP
  trap 'pager_signalled TERM' TERM
  pager_scratch || return 0
  { true </dev/tty; } 2>/dev/null || return 0
  # In one go: Esc and CR for the keys, the modes to restore, the size, and
  # the pager's own modes.
  pager_size=$(printf '\033\r\n' && stty -g </dev/tty && stty size </dev/tty &&
    stty -icanon -echo min 1 time 0 </dev/tty) 2>/dev/null || pager_size=
  pager_esc=${pager_size%%"$pager_nl"*}
  pager_cr=${pager_esc#?}
  pager_esc=${pager_esc%?}
  pager_size=${pager_size#*"$pager_nl"}
  pager_modes=${pager_size%"$pager_nl"*}
  pager_size=${pager_size#*"$pager_nl"}
  case $pager_modes in
    '' | *"$pager_nl"*)
      pager_modes=
      return 0
      ;;
  esac
  pager_tty=1
  trap 'pager_keys; pager_redraw=1' CONT
  trap 'pager_redraw=1' WINCH
  pager_measured
}

# pager_scratch: makes the pager's two files, for the key read and the
# pages: new files of its own (noclobber refuses a name that is there, a
# link too), else from mktemp. Fails, with neither, when there are none.
pager_scratch() {
  pager_keyfile=${TMPDIR:-/tmp}/quorbelta-pager-$$
  pager_textfile=$pager_keyfile.text
  set -C
  if ! { printf '' >"$pager_keyfile"; } 2>/dev/null; then
    pager_keyfile=$(mktemp 2>/dev/null) || pager_keyfile=
    pager_textfile=
  elif ! { printf '' >"$pager_textfile"; } 2>/dev/null; then
    pager_textfile=
  fi
  set +C
  [ -n "$pager_keyfile" ] && [ -z "$pager_textfile" ] &&
    { pager_textfile=$(mktemp 2>/dev/null) || pager_textfile=; }
  [ -n "$pager_keyfile" ] && [ -n "$pager_textfile" ] || return 1
  # The reader writes the key through this descriptor, in append mode (so
  # at the start of the emptied file): a reader the traps catch before it
  # is known makes no file again once the files are gone.
  exec 7>>"$pager_keyfile"
}

# pager_measure: the page's rows and columns from the terminal's size;
# pager_measured: from the size in pager_size.
pager_measure() {
  pager_size=$(stty size </dev/tty 2>/dev/null) || pager_size=
  pager_measured
}
pager_measured() {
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
}

# pager_keys: the pager's own modes: single keys, not echoed.
pager_keys() {
  [ -z "$pager_modes" ] || stty -icanon -echo min 1 time 0 </dev/tty 2>/dev/null
}

# pager_signalled SIGNAL: ends the pager and then the shell by SIGNAL. A
# trap runs between two commands, so it may come after a reader has been
# started and before its number is known: then the end waits until it is.
pager_signalled() {
  if [ -n "$pager_starting" ]; then
    pager_signal=$1
    return 0
  fi
  pager_close
  trap - "$1"
  kill -"$1" $$
}

# pager_close: ends a key reader, gives the terminal its modes back;
# harmless when called again.
pager_close() {
  # SIGKILL, which a reader just started cannot miss, and waited for, so
  # that it opens no file after they are gone.
  if [ -n "$pager_reader" ]; then
    kill -KILL "$pager_reader" 2>/dev/null
    wait "$pager_reader" 2>/dev/null
  fi
  pager_reader=
  # The files first: on the way out of a job that lost the terminal, stty
  # may be stopped for ever.
  [ -z "$pager_keyfile" ] || rm -f -- "$pager_keyfile" ${pager_textfile:+"$pager_textfile"}
  [ -z "$pager_keyfile" ] || exec 7>&-
  pager_keyfile=
  pager_textfile=
  if [ -n "$pager_modes" ]; then
    stty "$pager_modes" </dev/tty 2>/dev/null
    pager_modes=
    trap - CONT WINCH
  fi
}

# pager_key REDRAW: reads one key from the terminal into pager_key; an arrow
# or another key that sends a sequence comes whole. Empty at the end of
# input. The byte is read in the background and waited for with wait, which
# a trapped signal interrupts: so a continue or a new size (pager_redraw)
# runs REDRAW while the key is still awaited, where a read in the foreground
# would go on waiting. A background command ignores Ctrl+C, so the traps
# end the reader when the pager ends.
pager_key() {
  pager_key=
  printf '' >"$pager_keyfile"
  pager_starting=1
  dd bs=1 count=1 </dev/tty >&7 2>/dev/null &
  pager_reader=$!
  pager_starting=
  [ -z "$pager_signal" ] || pager_signalled "$pager_signal"
  # A signal that came since the page was drawn counts too.
  while :; do
    if [ -n "$pager_redraw" ]; then
      pager_redraw=
      "$1"
    fi
    wait "$pager_reader" && break
    kill -0 "$pager_reader" 2>/dev/null || break
  done
  pager_reader=
  [ -s "$pager_keyfile" ] || return 0
  IFS= read -r pager_key <"$pager_keyfile" || true
  case $pager_key in
    '') pager_key=$pager_nl ;;
    "$pager_esc")
      stty min 0 time 1 </dev/tty 2>/dev/null
      pager_key=$pager_key$(dd bs=16 count=1 2>/dev/null </dev/tty)
      stty min 1 time 0 </dev/tty 2>/dev/null
      ;;
  esac
}

# pager_ask: shows the prompt and sets pager_action to page, line, back,
# up, first, last or quit.
pager_ask() {
  printf '%s' "$pager_prompt"
  if [ "$pager_tty" -eq 0 ]; then
    pager_action=quit
    if IFS= read -r pager_answer 2>/dev/null; then
      case $pager_answer in
        [Qq]*) ;;
        [Bb]*) pager_action=back ;;
        *) pager_action=page ;;
      esac
      [ -t 0 ] || printf '\n'
    else
      printf '\n'
    fi
    return 0
  fi
  pager_action=
  while [ -z "$pager_action" ]; do
    pager_key pager_repage
    case $pager_key in
      '' | [Qq] | "$pager_esc") pager_action=quit ;;
      ' ' | "$pager_esc[6~") pager_action=page ;;
      "$pager_nl" | "$pager_cr" | "$pager_esc[B" | "$pager_esc"OB) pager_action=line ;;
      [Bb] | "$pager_esc[5~") pager_action=back ;;
      "$pager_esc[A" | "$pager_esc"OA) pager_action=up ;;
      g | "$pager_esc[H" | "$pager_esc"OH | "$pager_esc[1~" | "$pager_esc[7~") pager_action=first ;;
      G | "$pager_esc[F" | "$pager_esc"OF | "$pager_esc[4~" | "$pager_esc[8~") pager_action=last ;;
    esac
  done
  # The prompt goes; what comes next is written in its place.
  printf '\r%s\r' "$pager_wipe"
}

# pager_last TEXT: after the last page, shows TEXT and waits for Enter, q,
# Q or Esc, single keys as on the pages; shows TEXT again after a stop.
pager_last() {
  pager_last_text=$1
  printf '\n%s' "$1"
  while :; do
    pager_key pager_reprompt
    case $pager_key in
      '' | "$pager_cr" | "$pager_nl" | [Qq] | "$pager_esc") break ;;
    esac
  done
  printf '\n'
}

pager_reprompt() {
  printf '\r%s' "$pager_last_text"
}

# The pages: lines of glyphs after their widths in columns, each document
# after its header and an empty line. view() shows one and says, on
# standard error, its first and last line. mode page: the page from line
# at on; end: the page that ends with line at; line: line at alone, as the
# last of its page. A page stays inside its document, lines s to e, and
# is filled out to h rows (with fill) unless it ends the last one.
# shellcheck disable=SC2016  # awk's own $0
pager_functions='
function rows(k) { return width[k] > w ? int((width[k] + w - 1) / w) : 1 }
function view(   t, b, used, k) {
  if (mode == "page") {
    t = at; b = at; used = rows(b)
    while (b < e && used + rows(b + 1) <= h) { b++; used += rows(b) }
  } else {
    t = at; b = at; used = rows(t)
    while (t > s && used + rows(t - 1) <= h) { t--; used += rows(t) }
  }
  for (k = (mode == "line" ? b : t); k <= b; k++) print line[k]
  if (fill && mode != "line" && b < total) for (; used < h; used++) print ""
  printf "%d %d\n", t, b > "/dev/stderr"
}'

# pager_load TITLE FILE...: takes the files in, into the file
# pager_textfile, and shows the first page. pager_starts lists the first
# line of each document and, last, the line after the end.
# shellcheck disable=SC2016
pager_load_program='
BEGIN {
  starts = ""
  for (f = 1; f < ARGC; f++) {
    name = ARGV[f]; sub(/.*\//, "", name)
    starts = starts (total + 1) " "
    header = "==== " title ": " controls(name) " ===="
    keep(length(header), header); keep(0, "")
    while ((getline < ARGV[f]) > 0) { show($0); keep(column, out) }
    close(ARGV[f])
  }
  starts = starts (total + 1)
  print starts > "/dev/stderr"
  if (total) { split(starts, first, " "); mode = "page"; at = 1; s = 1; e = first[2] - 1; view() }
  exit
}
function keep(columns, text) { width[++total] = columns; line[total] = text; print columns, text > into }
# A Linux name is in the locale set already: only its controls change.
function controls(name,   r, c, i) {
  r = ""
  for (i = 1; i <= length(name); i++) {
    c = substr(name, i, 1)
    if (c ~ /[\001-\037\177]/) c = glyph[c == "\177" ? 33 : code[c] + 1]
    r = r c
  }
  return r
}'
pager_load() {
  pager_title=$1
  shift
  text_table
  pager_where=$(text_table=$text_table awk -v title="$pager_title" -v into="$pager_textfile" \
    -v h="$pager_rows" -v w="$pager_columns" -v fill="$pager_tty" \
    "$text_functions$pager_functions$pager_load_program" "$@" 2>&1 >&8)
  pager_starts=${pager_where%%"$pager_nl"*}
  pager_where=${pager_where#*"$pager_nl"}
  pager_top=${pager_where% *}
  pager_bottom=${pager_where#* }
}

# pager_view MODE LINE: shows a page (view() above) and sets pager_top and
# pager_bottom to its first and last line.
# shellcheck disable=SC2016
pager_view_program='
{ n = index($0, " "); width[NR] = substr($0, 1, n - 1) + 0; line[NR] = substr($0, n + 1) }
END { view() }'
pager_view() {
  pager_where=$(awk -v mode="$1" -v at="$2" -v s="$pager_first" -v e="$pager_end" -v total="$pager_total" \
    -v h="$pager_rows" -v w="$pager_columns" -v fill="$pager_tty" "$pager_functions$pager_view_program" \
    "$pager_textfile" 2>&1 >&8)
  pager_top=${pager_where% *}
  pager_bottom=${pager_where#* }
}

# pager_document NUMBER: sets pager_first and pager_end to the first and
# last line of document NUMBER.
pager_document() {
  pager_doc=$1
  # shellcheck disable=SC2086  # the list is split on purpose; set -f is on
  set -- $pager_starts
  shift $((pager_doc - 1))
  pager_first=$1
  pager_end=$(($2 - 1))
}

# pager_repage: the page on show again, after a stop or at a new size.
pager_repage() {
  printf '\r%s\r' "$pager_wipe"
  pager_measure
  pager_view page "$pager_top"
  printf '%s' "$pager_prompt"
}

# pager_show TITLE FILE...: pages through the files; fails when the reader
# stops before the end.
pager_show() {
  if [ -z "$pager_textfile" ]; then
    # Nowhere to keep the pages: the documents at once.
    pager_title=$1
    shift
    for pager_file in "$@"; do
      printf '==== %s: %s ====\n\n' "$pager_title" "${pager_file##*/}"
      text_show "$pager_file"
    done
    return 0
  fi
  exec 8>&1
  pager_load "$@"
  # shellcheck disable=SC2086
  set -- $pager_starts
  pager_documents=$(($# - 1))
  if [ "$pager_documents" -eq 0 ]; then
    exec 8>&-
    return 0
  fi
  eval "pager_total=\$(( \${$#} - 1 ))"
  pager_document 1
  while [ "$pager_bottom" -lt "$pager_total" ]; do
    pager_ask
    case $pager_action in
      page | line)
        if [ "$pager_bottom" -lt "$pager_end" ]; then
          pager_view "$pager_action" $((pager_bottom + 1))
        elif [ "$pager_doc" -lt "$pager_documents" ]; then
          pager_document $((pager_doc + 1))
          pager_view page "$pager_first"
        else
          break
        fi
        ;;
      back | up)
        if [ "$pager_top" -gt "$pager_first" ]; then
          if [ "$pager_action" = back ]; then
            pager_view end $((pager_top - 1))
          else
            pager_view page $((pager_top - 1))
          fi
        elif [ "$pager_doc" -gt 1 ]; then
          pager_document $((pager_doc - 1))
          pager_view end "$pager_end"
        fi
        ;;
      first)
        pager_document 1
        pager_view page 1
        ;;
      last)
        pager_document "$pager_documents"
        pager_view end "$pager_total"
        ;;
      quit)
        exec 8>&-
        return 1
        ;;
    esac
  done
  exec 8>&-
}
