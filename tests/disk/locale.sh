# In a Latin-1 locale, made here by localedef under a name that does not say
# its character set, names and messages are in Latin-1: the menu's code
# page 437 text is turned into it, and so are the documents' glyphs.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

mkdir -p "$work/locales"
if ! localedef -i fr_FR -f ISO-8859-1 "$work/locales/francais" 2>/dev/null; then
  [ -d "$work/locales/francais" ] || { echo 'localedef failed'; exit 1; }
fi
export LOCPATH=$work/locales
# This shell cannot take the locale in itself (it reads LOCPATH only when
# it starts), which it would say; the disk's programs get it.
{
  export LANG=francais
  unset LC_ALL LC_CTYPE
} 2>/dev/null
check 'the locale is Latin-1' [ "$(locale charmap 2>/dev/null)" = ISO-8859-1 ]

# 130 is e acute in code page 437, 233 in Latin-1; 176, a shade block, is
# not in Latin-1.
dos $'md c:\\caf\202'
check 'md: status 0' is_status 0
check 'md: made in Latin-1' dir_exists $'c/caf\351'
check 'md: nothing in UTF-8' missing 'c/café'
dos $'\\stq\\sq c:\\caf\202\\'
check 'install: shown in Latin-1' has $'Installing Starquillion to C:\\CAF\351\\\n'
check 'install: into it' [ -f "$drives/c/caf"$'\351'/STARQ.EXE ]
dos $'md c:\\shade\260'
check 'a glyph Latin-1 lacks: a directory all the same' is_status 0

# A line typed at the prompt is in the locale's set already.
out=$(cd "$work/cwd" && "${detach[@]}" "$disk/COMMAND.COM" 2>&1 <<<$'md c:\\na\357ve')
check 'prompt: made as typed' dir_exists $'c/na\357ve'

# Documents: glyphs in Latin-1, and "?" for those it lacks.
cp -a "$disk" "$work/disk"
disk=$work/disk
rm "$disk"/pixa/files/*.TXT
printf '\202t\204\001\n' >"$disk/pixa/files/LATIN.TXT"
dos '\pixa\pixer *.txt -cm' ''
check 'documents: in Latin-1' has $'\351t\344?\n'

finish
