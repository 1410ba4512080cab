# Typed text is data: a destination full of shell syntax makes exactly the
# directory it names, and nothing it says is ever run, expanded or globbed.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

# Each is a directory name typed after c:\ in the install dialog. "0101"
# stands right after a backslash, where echo would read an octal escape.
names=(
  'a; touch X'
  '$(touch X)'
  '`touch Y`'
  'my games'
  'two  spaces  inside'
  '0101'
  'x && touch X || touch Y'
  'a|touch X>Y'
  '*'
  '[a-z]*'
  '$HOME'
  '${QUORBELTA_DRIVES}'
  '"quoted" '\''single'\'''
  '-rf'
  '--help'
  '-'
  '%s%n%d'
  '; $(touch X) `touch Y` and spaces'
)
for name in "${names[@]}"; do
  export QUORBELTA_DRIVES=$work/case
  drives=$QUORBELTA_DRIVES
  rm -rf "$drives"
  mkdir -p "$drives/c/alpha"
  # As the install dialog runs them.
  dos "md c:\\$name"
  check "[$name] md: status 0" is_status 0
  dos "\\stq\\sq c:\\$name\\"
  check "[$name] install: status 0" is_status 0
  upper=$(tr a-z A-Z <<<"$name")
  check "[$name] install: shown as typed" has "Installing Starquillion to C:\\$upper\\"$'\n'
  listing=$(LC_ALL=C ls -A "$drives/c")
  check "[$name] only that directory" [ "$listing" = "$(printf '%s\n' "$name" alpha | LC_ALL=C sort)" ]
  check "[$name] files inside it" [ -f "$drives/c/$name/STARQ.EXE" ]
  check "[$name] nothing ran" [ -z "$(find "$work" -name X -o -name Y)" ]
done

finish
