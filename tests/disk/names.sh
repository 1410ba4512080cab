# Names that are hard on a shell or on Linux: options, newlines, dots,
# empty and overlong components, code page 437 text, odd drive names.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

fresh() {
  rm -rf "$drives"
  mkdir -p "$drives/c"
}

# same_tree A B: A and B hold the same names (at any depth).
same_tree() {
  [ "$(cd "$1" && find . | LC_ALL=C sort)" = "$(cd "$2" && find . | LC_ALL=C sort)" ]
}

# Control characters are names like any other: made literally, never split.
for name in $'new\nline' $'tab\there' $'\001smile\032'; do
  fresh
  dos "md c:\\$name"
  check "[${name@Q}] md: status 0" is_status 0
  dos "\\stq\\sq c:\\$name\\"
  check "[${name@Q}] install: status 0" is_status 0
  check "[${name@Q}] files inside it" [ -f "$drives/c/$name/STARQ.EXE" ]
  check "[${name@Q}] nothing else made" [ "$(find "$drives/c" -mindepth 1 -maxdepth 1 -printf x)" = x ]
done

# A name of dots only names nothing: "." is skipped, ".." goes up, and
# "..." or more is refused before anything is made.
for path in 'c:\...' 'c:\....' 'c:\a\...\b' 'c:\...  \x'; do
  fresh
  dos "md $path"
  check "md $path: status 1" is_status 1
  check "md $path: refused" [ "$out" = 'Invalid directory' ]
  dos "\\stq\\sq $path\\"
  check "install $path: status 1" is_status 1
  check "install $path: refused" has $'Invalid directory\n\nInstallation of Starquillion failed.'
  check "$path: nothing made" [ -z "$(ls -A "$drives/c")" ]
done
fresh
dos 'md c:\.\dot\.'
check '. is skipped' dir_exists c/dot
dos 'md c:\dots...in.the.name'
check 'dots inside a name are kept' dir_exists c/dots...in.the.name
dos 'md c:\. . .'
check 'dots and blanks are a name' dir_exists 'c/. . .'

# The drive's root itself, typed bare or with its backslash, installs into
# the root; so do doubled backslashes, which are empty names.
for row in 'c:|C:\' 'c:\|C:\' 'c:\\\|C:\\\'; do
  IFS='|' read -r path shown <<<"$row"
  fresh
  dos "\\stq\\sq $path"
  check "install to $path: status 0" is_status 0
  check "install to $path: shown as $shown" has "Installing Starquillion to $shown"$'\n'
  check "install to $path: in the root" same_tree "$drives/c" "$disk/stq/files"
done

# Too long for Linux: refused in the usual words, and nothing waits.
fresh
long=$(printf 'x%.0s' {1..300})
dos "md c:\\$long"
check 'long name md: status 1' is_status 1
check 'long name md: refused' [ "$out" = 'Unable to create directory' ]
dos "\\stq\\sq c:\\$long\\"
check 'long name install: status 1' is_status 1
check 'long name install: said so' has '  creating C:\'"${long^^}"'\ ... failed'
check 'long name install: still waits' has 'Press Enter to return to the menu.'

# The menu passes code page 437 bytes; the names are made in UTF-8 and shown
# so, upper-cased in A to Z only. 130 is e acute, 155 a cent sign (in 8-bit
# terminal controls, CSI), 225 sharp s, 176 a shade block.
fresh
typed=$'caf\202 \233 \341\260'
dos "md c:\\$typed"
check 'code page md: status 0' is_status 0
check 'code page md: made in UTF-8' dir_exists 'c/café ¢ ß░'
dos "\\stq\\sq c:\\$typed\\"
check 'code page install: status 0' is_status 0
check 'code page install: shown in UTF-8' has 'Installing Starquillion to C:\CAFé ¢ ß░\'$'\n'
check 'code page install: into it' [ -f "$drives/c/café ¢ ß░/STARQ.EXE" ]
check 'code page: no name in raw bytes' missing "c/$typed"
check 'code page: one directory' [ "$(ls -A "$drives/c")" = 'café ¢ ß░' ]
fresh
mkdir "$drives/c/Café"
dos $'md c:\\CAF\202\\sub'
check 'code page: existing name found regardless of case' dir_exists c/Café/sub
check 'code page: no second directory' [ "$(ls -A "$drives/c")" = 'Café' ]

# Drive names: one letter A to Z before the colon, or no drive at all.
fresh
for path in '1:\x' '::\x' ':x' 'ab:\x' $'\202:\\x' 'é:\x' '[:\x'; do
  dos "md $path"
  check "md $path: status 1" is_status 1
  check "md $path: bad drive" [ "$out" = 'Invalid drive specification' ]
done
check 'bad drives made nothing' [ -z "$(ls -A "$drives/c")" ]
check 'bad drives made no drive' [ "$(ls -A "$drives")" = c ]
dos 'md c:\time 12:30'
check 'a colon inside a name is part of it' dir_exists 'c/time 12:30'
dos 'md \later:x'
check 'a colon after a backslash is no drive' dir_exists c/later:x

finish
