# The Debian package that make package builds: its files, its control
# fields, a Depends line that covers every library the program loads, and a
# program that runs from the unpacked package.
#   bash package.sh <disk directory> <build directory>
source "$(dirname "${BASH_SOURCE[0]}")/../disk/harness.bash" "$@"
build=$(cd "${2:?usage: bash $0 <disk directory> <build directory>}" && pwd) || exit 2
for tool in cpack dpkg-deb dpkg objdump; do
  command -v "$tool" >/dev/null || { echo "$tool is needed"; exit 1; }
done

out=$(cd "$build" && cpack -G DEB -B "$work/package" 2>&1)
status=$?
check 'cpack: status 0' is_status 0
deb=$(ls "$work/package"/*.deb 2>/dev/null | head -n 1)
check 'cpack: a .deb' [ -f "$deb" ]
[ -f "$deb" ] || { finish; exit; }

field() { dpkg-deb -f "$deb" "$1"; }
check 'package name' [ "$(field Package)" = quorbelta ]
check 'version' [ "$(field Version)" = 1.0 ]
check 'architecture' [ "$(field Architecture)" = "$(dpkg --print-architecture)" ]

out=$(dpkg-deb -c "$deb")
for file in usr/bin/quorbelta usr/bin/quorbelta-demo usr/share/quorbelta/disk/COMMAND.COM \
  usr/share/quorbelta/disk/stq/sq usr/share/doc/quorbelta/examples/sshd_config \
  usr/share/quorbelta/disk/lib/pager.sh usr/share/quorbelta/disk/stq/files/STARQ.EXE \
  usr/share/man/man1/quorbelta.1.gz usr/share/doc/quorbelta/README.md \
  usr/share/doc/quorbelta/copyright usr/share/doc/quorbelta/changelog.gz; do
  check "holds /$file" grep -q " \./$file\$" <<<"$out"
done
check 'the interpreter is executable' grep -q '^-rwxr-xr-x .* ./usr/share/quorbelta/disk/COMMAND.COM$' <<<"$out"

dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/quorbelta
out=$(zcat "$doc/changelog.gz" 2>&1)
check "the changelog's latest entry is this version" [ "${out%%$'\n'*}" = "quorbelta ($(field Version)) unstable; urgency=medium" ]
out=$(cat "$doc/copyright")
check 'the copyright file names the licence' has $'\nLicense: Expat\n'
out=$(MANWIDTH=80 man -l "$work/root/usr/share/man/man1/quorbelta.1.gz" 2>&1)
check 'the compressed man page reads' has 'quorbelta - start-up menu'

# Every shared library the program needs comes from a package it depends on.
depends=$(field Depends)
out=$depends
needed=$(objdump -p "$work/root/usr/bin/quorbelta" | awk '$1 == "NEEDED" { print $2 }')
check 'the program needs libraries' [ -n "$needed" ]
# With /lib merged into /usr/lib, dpkg may know a library by either name;
# one dpkg -S for all of them, as each takes a quarter of a second.
declare -A paths
for library in $needed; do
  path=$(ldconfig -p | awk -v l="$library" '$1 == l { print $NF; exit }')
  paths[$library]="$path $(readlink -f "$path")"
done
owners=$(dpkg -S ${paths[*]} 2>/dev/null)
for library in $needed; do
  owner=""
  for path in ${paths[$library]}; do
    [ -n "$owner" ] || owner=$(awk -v p="$path" '$NF == p { sub(/:.*/, "", $1); print $1; exit }' <<<"$owners")
  done
  check "$library (from ${owner:-nowhere}) is in Depends" [ -n "$owner" ] && [[ ", $depends," == *", $owner "* ]]
done

# The unpacked program runs from anywhere, on nothing but what it depends on.
out=$(cd "$work/cwd" && "$work/root/usr/bin/quorbelta" --version 2>&1)
status=$?
check 'unpacked program: --version' is_status 0
check 'unpacked program: its version' has 'quorbelta 1.0'

finish
