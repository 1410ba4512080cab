#!/bin/sh
# Checks for the Debian packages the build (sh tools/test-deps.sh build),
# the tests (no argument), make package (package) or CI's checks of the
# package (package-checks) use; as root with apt-get at hand it installs the
# missing ones. Elsewhere it is advice only: it names what is missing (or,
# without dpkg, what is needed) and lets the build go on, so that cmake
# reports what is really not there.
#
#   cmake g++ pkg-config        the build
#   libncurses-dev              the build: the terminfo library's headers
#   ninja-build                 the build, faster (make falls back to make)
#   libgtest-dev libvterm-dev   the unit and end-to-end tests
#   tmux screen                 the tests in real multiplexers, and their terminfo entries
#   man-db                      the man page check (man -l, lexgrog)
#   dpkg-dev debhelper          make package (dpkg-buildpackage, dh) and its test
#   devscripts                  hardening-check, in the hardening tests
#   locales                     a Latin-1 locale that a test makes of its own
#   console-setup-linux python3 the README's pictures and their test: the VGA
#                               console font, and the script that draws with it
#   clang-14 libclang-rt-14-dev make fuzz (libFuzzer)
#   openssh-server              the demo over SSH: its tests and benchmark run a real sshd
#   openssh-client              and connect to it with ssh
#   lintian autopkgtest         CI's checks of the package
build_packages="cmake g++ pkg-config libncurses-dev"
package_packages="$build_packages dpkg-dev debhelper"
packages="$package_packages ninja-build libgtest-dev libvterm-dev tmux screen man-db devscripts locales console-setup-linux python3 clang-14 libclang-rt-14-dev openssh-server openssh-client"
case ${1-} in
  build) packages=$build_packages ;;
  package) packages=$package_packages ;;
  package-checks) packages="lintian autopkgtest" ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "test-deps: no dpkg here, so nothing is checked; quorbelta uses the Debian packages:"
  echo "  $packages"
  exit 0
fi
# One dpkg-query for all: make test runs this every time.
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' $packages 2>/dev/null |
  awk '/ install ok installed$/ { printf "%s ", $1 }')"
missing=""
for package in $packages; do
  case $installed in
    *" $package "*) ;;
    *) missing="$missing $package" ;;
  esac
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing:$missing" | fold -s -w 100
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq $missing >/dev/null || exit 1
  exit 0
fi
echo "test-deps: missing:$missing"
echo "test-deps: run: sudo apt-get install -y$missing"
exit 0
