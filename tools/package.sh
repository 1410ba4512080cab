#!/bin/sh
# make package: the Debian source package and the binary packages, built by
# dpkg-buildpackage as Debian builds them, from a copy of the source tree
# without its build directories, in BUILD_DIR/package. dpkg-buildpackage
# writes into the directory above the tree it builds, so the copy keeps the
# source tree clean.
#
#   sh tools/package.sh BUILD_DIR [JOBS]
set -eu
build=${1:?usage: sh tools/package.sh BUILD_DIR [JOBS]}
jobs=${2:-2}
source_dir=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
mkdir -p "$build"
build=$(CDPATH='' cd -- "$build" && pwd)
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
out=$build/package
tree=$out/quorbelta-$version
rm -rf "$out"
mkdir -p "$tree"

# The build directories are left out, this one wherever in the tree it
# lies, and so is what a build of the package in the tree left.
set --
case $build in
  "$source_dir"/*) set -- --exclude="./${build#"$source_dir"/}" ;;
esac
(cd "$source_dir" && tar -c --exclude-vcs "$@" --exclude=./build --exclude='./build-*' \
  --exclude='./obj-*' --exclude=./debian/quorbelta --exclude=./debian/.debhelper \
  --exclude=./debian/tmp .) | tar -x -C "$tree"

cd "$tree"
DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS-}" dpkg-buildpackage -us -uc
echo "package: $(cd "$out" && ls -- *.dsc *.deb *.changes | tr '\n' ' ')in $out"
