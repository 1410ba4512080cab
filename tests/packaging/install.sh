# make install into two prefixes under one DESTDIR, make uninstall of one,
# from another clone and another build directory: that one is as it was
# before, the other keeps every file, and nothing that was there before the
# installs goes.
#   bash install.sh <disk directory> <source directory> <build directory>
source "$(dirname "${BASH_SOURCE[0]}")/../disk/harness.bash" "$@"
source_dir=$(cd "${2:?usage: bash $0 <disk directory> <source directory> <build directory>}" && pwd) || exit 2
build=$(cd "${3:?usage: bash $0 <disk directory> <source directory> <build directory>}" && pwd) || exit 2

destdir=$work/destination
# What was there before: a program of another package in b's bin/, and
# man/ with an empty section of its own.
mkdir -p "$destdir/b/bin" "$destdir/b/share/man/man8"
touch "$destdir/b/bin/other-program"

# mk TARGET PREFIX [SOURCE BUILD]: make TARGET in SOURCE (this source
# directory) for BUILD (this build) into the DESTDIR; sets out and status.
# The outer make's job server is not this one's.
mk() {
  out=$(env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -C "${3:-$source_dir}" "$1" BUILD="${4:-$build}" \
    DESTDIR="$destdir" PREFIX="$2" 2>&1 </dev/null)
  status=$?
}
# Another clone, as far as make uninstall needs one, and no build in it.
clone=$work/clone
mkdir -p "$clone"
cp -r "$source_dir/Makefile" "$source_dir/cmake" "$source_dir/tools" "$clone/"
# tree DIRECTORY: every path below DIRECTORY, with its type, one a line.
tree() { [ ! -e "$1" ] || (cd "$1" && find . -printf '%y %p\n' | LC_ALL=C sort); }
is() { [ "$1" = "$2" ]; }

before=$(tree "$destdir")
mk install /a
check 'install into /a: status 0' is_status 0
installed=$(tree "$destdir/a")
out=$installed
check 'install into /a: the program' has 'f ./bin/quorbelta'
check 'install into /a: the demo launcher' has 'f ./bin/quorbelta-demo'
check 'install into /a: the demo sshd example' has 'f ./share/doc/quorbelta/examples/sshd_config'
check 'install into /a: the interpreter' has 'f ./share/quorbelta/disk/COMMAND.COM'
check 'install into /a: the man page' has 'f ./share/man/man1/quorbelta.1.gz'
check 'install into /a: the copyright' has 'f ./share/doc/quorbelta/copyright'
check 'install into /a: its record in the prefix' has 'f ./share/quorbelta/install-record/files'
mk install /b
check 'install into /b: status 0' is_status 0
mk install /b
check 'install into /b again: status 0' is_status 0

mk uninstall /a "$clone" "$clone/build"
check 'uninstall /a from another clone: status 0' is_status 0
check 'uninstall /a: /a and all it made are gone' [ ! -e "$destdir/a" ]
out=$(tree "$destdir/b")
check 'uninstall /a: /b keeps all it had' is "$(grep -v -e other-program -e man8 <<<"$out")" "$installed"
mk uninstall /a
check 'uninstall /a twice: refused' is_status 2
check 'uninstall /a twice: says why' has 'nothing to uninstall'

mk uninstall /b
check 'uninstall /b after two installs: status 0' is_status 0
out=$(tree "$destdir")
check 'uninstall /b: the DESTDIR as it was before' is "$out" "$before"
finish
