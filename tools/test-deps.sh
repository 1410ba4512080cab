#!/bin/sh
# Checks for what the tests need; as root with apt-get at hand it installs
# the missing Debian packages, otherwise it names the line to run.
packages="cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libvterm-dev"
missing=""
for package in $packages; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $package"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq $missing >/dev/null || exit 1
  exit 0
fi
echo "the tests need:$missing"
echo "run: sudo apt-get install -y$missing"
exit 1
