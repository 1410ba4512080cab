# make package, as Debian builds packages: the source package and the
# binary ones; the binary package's files, its control fields, a Depends
# line that covers every library the program loads, a stripped and hardened
# program whose debug symbols are in the -dbgsym package, and a program that
# runs from the unpacked package.
#   bash package.sh <disk directory> <source directory>
source "$(dirname "${BASH_SOURCE[0]}")/../disk/harness.bash" "$@"
source_dir=$(cd "${2:?usage: bash $0 <disk directory> <source directory>}" && pwd) || exit 2
for tool in dpkg-buildpackage dpkg-deb dpkg objdump readelf hardening-check; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (sh tools/test-deps.sh)"; exit 1; }
done

# The outer make's job server is not this one's.
out=$(env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -C "$source_dir" package BUILD="$work/build" JOBS=8 \
  2>&1 </dev/null)
status=$?
check 'make package: status 0' is_status 0
packages=$work/build/package
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
architecture=$(dpkg --print-architecture)
deb=$packages/quorbelta_${version}_$architecture.deb
dbgsym=$packages/quorbelta-dbgsym_${version}_$architecture.deb
for file in "quorbelta_$version.dsc" "quorbelta_$version.tar.xz" "quorbelta_${version}_$architecture.changes" \
  "${deb##*/}" "${dbgsym##*/}"; do
  check "make package: $file" [ -f "$packages/$file" ]
done
[ -f "$deb" ] && [ -f "$dbgsym" ] || { finish; exit; }

out=$(tar -tJf "$packages/quorbelta_$version.tar.xz")
check 'the source holds debian/rules' has "quorbelta-$version/debian/rules"
check 'the source holds no build directory' lacks "quorbelta-$version/build"
check 'the source holds no git' lacks "quorbelta-$version/.git/"

field() { dpkg-deb -f "$deb" "$1"; }
check 'package name' [ "$(field Package)" = quorbelta ]
check 'version' [ "$(field Version)" = 1.0 ]
check 'architecture' [ "$(field Architecture)" = "$architecture" ]

out=$(dpkg-deb -c "$deb")
for file in usr/bin/quorbelta usr/bin/quorbelta-demo usr/share/quorbelta/disk/COMMAND.COM \
  usr/share/quorbelta/disk/stq/sq usr/share/doc/quorbelta/examples/sshd_config \
  usr/share/quorbelta/disk/lib/pager.sh usr/share/quorbelta/disk/stq/files/STARQ.EXE \
  usr/share/man/man1/quorbelta.1.gz usr/share/doc/quorbelta/README.md.gz \
  usr/share/doc/quorbelta/copyright usr/share/doc/quorbelta/changelog.gz; do
  check "holds /$file" grep -q " \./$file\$" <<<"$out"
done
check 'the interpreter is executable' grep -q '^-rwxr-xr-x .* ./usr/share/quorbelta/disk/COMMAND.COM$' <<<"$out"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/quorbelta
doc=$work/root/usr/share/doc/quorbelta
out=$(zcat "$doc/changelog.gz" 2>&1)
check "the changelog's latest entry is this version" [ "${out%%$'\n'*}" = "quorbelta ($(field Version)) unstable; urgency=medium" ]
out=$(cat "$doc/copyright")
check 'the copyright file names the licence' has $'\nLicense: Expat\n'
out=$(MANWIDTH=80 man -l "$work/root/usr/share/man/man1/quorbelta.1.gz" 2>&1)
check 'the compressed man page reads' has 'quorbelta - start-up menu'

# Stripped, with its debug symbols under its build ID in the -dbgsym package.
out=$(objdump -h "$program")
check 'the program is stripped' lacks '.debug_info'
build_id=$(readelf -n "$program" | awk '/Build ID:/ { print $3 }')
out=$(dpkg-deb -c "$dbgsym")
check 'the -dbgsym package holds its symbols' has "./usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
out=$(hardening-check "$program" 2>&1)
status=$?
check 'the packaged program is hardened' is_status 0

# Every shared library the program needs comes from a package it depends on.
depends=$(field Depends)
out=$depends
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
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

# The terminfo library is loaded, not linked: only for an entry from a
# place the program does not know.
out=$needed
check 'the program does not link libtinfo' lacks 'libtinfo'
check 'libtinfo6, which it loads, is in Depends' grep -Eq '(^|, )libtinfo6($|[ ,])' <<<"$depends"

# The unpacked program runs from anywhere, on nothing but what it depends on.
out=$(cd "$work/cwd" && "$program" --version 2>&1)
status=$?
check 'unpacked program: --version' is_status 0
check 'unpacked program: its version' has 'quorbelta 1.0'

finish
