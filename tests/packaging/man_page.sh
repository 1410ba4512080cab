# The man page: it renders without a warning, man-db's lexgrog finds its
# NAME line, mandoc's lint (where mandoc is installed) finds nothing, and it
# has the sections a user looks for.
#   bash man_page.sh <disk directory> <man page>
source "$(dirname "${BASH_SOURCE[0]}")/../disk/harness.bash" "$@"
page=${2:?usage: bash $0 <disk directory> <man page>}

for tool in man lexgrog; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install man-db)"; exit 1; }
done

rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>"$work/warnings")
status=$?
out=$(cat "$work/warnings")
check 'man -l: status 0' is_status 0
check 'man -l: no warnings' [ -z "$out" ]

out=$(lexgrog "$page" 2>&1)
status=$?
check 'lexgrog: status 0' is_status 0
check 'lexgrog: the NAME line' has ': "quorbelta - '

if command -v mandoc >/dev/null; then
  out=$(mandoc -T lint -W warning "$page" 2>&1)
  check 'mandoc lint: nothing' [ -z "$out" ]
fi

out=$rendered
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS 'INSTALLING A PROGRAM' DRIVES \
  'THE COMMAND INTERPRETER' 'A PUBLIC DEMO OVER SSH' ENVIRONMENT FILES 'EXIT STATUS' TERMINALS; do
  check "section $section" has $'\n'"$section"$'\n'
done
environment=${rendered#*$'\n'ENVIRONMENT$'\n'}
environment=${environment%%$'\n'FILES$'\n'*}
for variable in COMSPEC QUORBELTA_DRIVES XDG_DATA_HOME TERM QUORBELTA_COLOURS NO_COLOR COLORTERM LANG; do
  out=$environment
  check "ENVIRONMENT names $variable" has "       $variable"
done

finish
