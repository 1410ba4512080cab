# Every command the README shows a user is run by a test: each command line
# of its code blocks, and each `make TARGET` and whole command it names in
# the text, is in the table below with the test that runs it, and that test still holds the
# words that run it. The README's example interpreter is run here, as the
# menu would run it.
#   bash readme_commands.sh <disk directory> <source directory>
source "$(dirname "${BASH_SOURCE[0]}")/../disk/harness.bash" "$@"
source_dir=$(cd "${2:?usage: bash $0 <disk directory> <source directory>}" && pwd) || exit 2
readme=$source_dir/README.md

# command|file that runs it|the words there that run it
runs_it='make package|tests/packaging/package.sh|make -C "$source_dir" package
apt install ./build/package/quorbelta_1.0_amd64.deb|.ci/run|apt install -y "./$packages"/quorbelta_*_*.deb
apt remove quorbelta|.ci/run|apt remove -y quorbelta
make install|tests/packaging/install.sh|mk install
make uninstall|tests/packaging/install.sh|mk uninstall
make|tests/packaging/build_order.sh|mk
make help|tests/packaging/build_order.sh|mk help
make run|tests/packaging/build_order.sh|mk_without_ninja run
make test|tests/packaging/build_order.sh|mk test
make bench|tests/packaging/build_order.sh|mk bench
make sanitize|.ci/run|make sanitize
make fuzz|.ci/run|make fuzz
make screenshots|tests/packaging/screenshots.sh|tools/screenshots.sh
make clean|tests/packaging/build_order.sh|mk clean
QUORBELTA_DRIVES=/tmp/quintabox make run|tests/packaging/build_order.sh|QUORBELTA_DRIVES=/tmp/quintabox make run
cat >/tmp/log.sh <<'"'"'EOF'"'"'|tests/packaging/readme_commands.sh|example_interpreter
chmod +x /tmp/log.sh|tests/packaging/readme_commands.sh|example_interpreter
COMSPEC=/tmp/log.sh make run|tests/pty/pty_session.cpp|environment["COMSPEC"] = *options.comspec
dpkg-buildpackage -us -uc|tools/package.sh|dpkg-buildpackage -us -uc
man quorbelta|debian/tests/man-page|man --warnings quorbelta
quorbelta --help|tests/e2e/command_line_test.cpp|{{"--help"}, 0, ""}
quorbelta --version|tests/e2e/command_line_test.cpp|{{"--version"}, 0, ""}
quorbelta --help >/dev/full|tests/e2e/command_line_test.cpp|::open("/dev/full", O_WRONLY)'

# The command lines of the code blocks (indented four spaces): not the
# text of a here-document, a line the program, the prompt or an installer
# writes, or a line typed at the disk's prompt.
commands=$(awk '
  /^    / {
    line = substr($0, 5)
    if (heredoc != "") { if (line == heredoc) heredoc = ""; next }
    if (line ~ /^(quorbelta:|Quintabox|[A-Z]:\\|\.\.\.|\.\/COMMAND|\/)/) next
    # A command starts with its name or a variable set for it; what starts
    # otherwise (a capital, a blank) is what a program wrote.
    if (line !~ /^([a-z]|[A-Z_][A-Z0-9_]*=)/) next
    sub(/ +# .*$/, "", line)
    if (match(line, /<<'"'"'[A-Z]+'"'"'/)) heredoc = substr(line, RSTART + 3, RLENGTH - 4)
    print line
  }' "$readme")
# And the make targets and the whole commands named in the text.
commands+=$'\n'$(grep -oE '`(make [a-z]*|quorbelta -[^`]*|apt [a-z]+ [^`]+|man [^`]+|dpkg-buildpackage [^`]+)`' \
  "$readme" | tr -d '`' | sort -u)

while IFS= read -r command; do
  [ -n "$command" ] || continue
  entry=$(awk -F'|' -v c="$command" '$1 == c { print; exit }' <<<"$runs_it")
  check "the README's \"$command\" is in the table of commands run" [ -n "$entry" ]
  [ -n "$entry" ] || continue
  IFS='|' read -r _ file words <<<"$entry"
  check "\"$command\" is run by $file" grep -qF -- "$words" "$source_dir/$file"
done <<<"$commands"

# example_interpreter: the README's log.sh, written in a scratch directory
# instead of /tmp, logs the command text the menu gives it after /C.
block=$(awk '/^    cat >\/tmp\/log.sh/, /^    chmod/ { print substr($0, 5) }' "$readme")
out=$(cd "$work" && sh -c "${block//\/tmp/$work}" 2>&1 && "$work/log.sh" /C 'md c:\games\starq' 2>&1)
status=$?
check 'example interpreter: written and run' is_status 0
out=$(cat "$work/commands.log" 2>&1)
check 'example interpreter: the command text logged' [ "$out" = 'md c:\games\starq' ]
finish
