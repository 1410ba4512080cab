# DOS text on a Linux terminal: the disk's documents and its programs'
# files are code page 437, shown as a DOS screen shows them. Sourced, never
# run, after drives.sh (which sets dos_charset and the C locale).
#
# Every code is shown as its glyph, control codes too: code 27 is "←", so
# no byte of a file ever reaches the terminal as a control. Only the tab
# (to the next multiple of 8 columns) and the line end (LF, or CR LF) keep
# their meaning. The glyphs are written in the locale's character set; one
# the set lacks becomes what iconv puts for it.

# shellcheck shell=sh

# The glyphs of codes 0 to 31, 127 and 128 to 255, one a line, in UTF-8.
text_glyphs=' 
☺
☻
♥
♦
♣
♠
•
◘
○
◙
♂
♀
♪
♫
☼
►
◄
↕
‼
¶
§
▬
↨
↑
↓
→
←
∟
↔
▲
▼
⌂'
text_high='ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ '

# text_table: sets text_table to the glyphs in the locale's set, once: in
# UTF-8 as they stand (the awk functions below split the last line into
# its glyphs), else one a line as iconv gives them.
text_table=
text_table() {
  [ -z "$text_table" ] || return 0
  text_table=$text_glyphs$dos_nl$text_high
  [ "$dos_charset" != UTF-8 ] || return 0
  text_table=$(text_table=$text_table awk "$text_functions"'BEGIN { for (k = 1; k <= 161; k++) print glyph[k] }' |
    iconv -f UTF-8 -t "$dos_charset//TRANSLIT" 2>/dev/null) || text_table=
}

# awk functions that turn a line of code page 437 into glyphs: show(line)
# sets out to the glyphs and column to their width in columns. glyph[k] is
# the glyph of code k - 1 up to k = 32, of 127 for 33, of k + 94 from 34 on.
# shellcheck disable=SC2016  # awk's own $0
text_functions='
BEGIN {
  if (split(ENVIRON["text_table"], glyph, "\n") == 34) {
    rest = glyph[34]
    for (k = 34; rest != ""; k++) {
      c = substr(rest, 1, 1); rest = substr(rest, 2)
      while (rest ~ /^[\200-\277]/) { c = c substr(rest, 1, 1); rest = substr(rest, 2) }
      glyph[k] = c
    }
  }
  for (i = 1; i < 256; i++) code[sprintf("%c", i)] = i
}
function show(line,   n, i, c, k) {
  sub(/\r$/, "", line)
  if (line !~ /[^ -~]/) { out = line; column = length(line); return }
  out = ""; column = 0; n = length(line)
  for (i = 1; i <= n; i++) {
    c = substr(line, i, 1); k = (c in code) ? code[c] : 0
    if (k == 9) { do { out = out " "; column++ } while (column % 8); continue }
    if (k >= 32 && k < 127) out = out c
    else if (k < 32) out = out glyph[k + 1]
    else if (k == 127) out = out glyph[33]
    else out = out glyph[k - 94]
    column++
  }
}'

# text_show FILE...: writes the files' lines as glyphs.
text_show() {
  text_table
  text_table=$text_table awk "$text_functions"'{ show($0); print out }' "$@"
}
