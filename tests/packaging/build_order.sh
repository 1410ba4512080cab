# The Makefile's targets in the orders a developer uses them, with and
# without ninja, on a scratch copy of the Makefile and its helper scripts
# around a small stand-in project (the real one would take minutes to build
# each time).
#   bash build_order.sh <disk directory> <source directory>
source "$(dirname "${BASH_SOURCE[0]}")/../disk/harness.bash" "$@"
source_dir=$(cd "${2:?usage: bash $0 <disk directory> <source directory>}" && pwd) || exit 2
# The outer make hands its command line down in the environment too.
unset MAKEFLAGS MAKELEVEL MFLAGS CMAKE_GENERATOR BUILD SAN_BUILD FUZZ_BUILD CMAKE_FLAGS SKIPS JOBS

project=$work/project
mkdir -p "$project/tools" "$project/bench" "$project/disk" "$project/tests"
cp "$source_dir/Makefile" "$project/"
cp "$source_dir/tools/test-deps.sh" "$source_dir/tools/run-tests.sh" "$project/tools/"
cp "$source_dir/bench/run.sh" "$project/bench/"
# The stand-ins for the program and the benchmarks are shell scripts that
# the build copies into place, so no compiler is looked for: configuring is
# most of what a build costs, and this test configures seven times.
cat >"$project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.20)
project(quorbelta LANGUAGES NONE)
option(QUORBELTA_TESTS "" ON)
option(QUORBELTA_WERROR "" OFF)
function(stand_in name script program)
  add_custom_target(${name} ALL COMMAND ${CMAKE_COMMAND} -E copy ${script} ${program})
endfunction()
stand_in(quorbelta ${CMAKE_SOURCE_DIR}/main.sh ${CMAKE_BINARY_DIR}/quorbelta)
if(QUORBELTA_TESTS)
  enable_testing()
  add_test(NAME starts COMMAND ${CMAKE_BINARY_DIR}/quorbelta)
  foreach(name screen_bytes idle_cpu saver_rate)
    stand_in(${name} ${CMAKE_SOURCE_DIR}/bench/${name}.sh ${CMAKE_BINARY_DIR}/bench/${name})
  endforeach()
endif()
EOF
printf '#!/bin/sh\necho "started in $(pwd), drives ${QUORBELTA_DRIVES-unset}"\n' >"$project/main.sh"
# bench/run.sh takes the benchmarks' names from their sources.
for name in screen_bytes idle_cpu saver_rate; do
  printf '#!/bin/sh\necho "| %s | 1 | 1 |"\n' "$name" >"$project/bench/$name.sh"
  : >"$project/bench/$name.cpp"
done
chmod +x "$project/main.sh" "$project"/bench/*.sh

# A PATH with everything but ninja, in PATH's order, so that of two programs
# of one name the first is linked.
no_ninja=$work/no-ninja
mkdir -p "$no_ninja"
IFS=: read -ra path_dirs <<<"$PATH"
for directory in "${path_dirs[@]}"; do
  ln -s "$directory"/* "$no_ninja/" 2>/dev/null
done
rm -f "$no_ninja/ninja"
command -v ninja >/dev/null || { echo "ninja is needed for this test"; exit 1; }

# mk ARGUMENTS...: make in the project; sets out and status.
mk() {
  out=$(cd "$project" && make JOBS=2 "$@" 2>&1 </dev/null)
  status=$?
}
mk_without_ninja() {
  out=$(cd "$project" && PATH=$no_ninja make JOBS=2 "$@" 2>&1 </dev/null)
  status=$?
}
generator_of() { sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$1/CMakeCache.txt"; }
cached() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }
is() { [ "$1" = "$2" ]; }

# make alone builds the program and starts nothing; make help names the
# targets, one line each.
mk
check 'make alone: status 0' is_status 0
check 'make alone: the program built' [ -x "$project/build/quorbelta" ]
check 'make alone: nothing started' lacks 'started in'
mk help
check 'help: status 0' is_status 0
for target in build run test sanitize fuzz bench install uninstall package screenshots clean; do
  check "help: make $target" grep -q "^make $target  *[a-z]" <<<"$out"
done
check 'help: one line a target, none over 80 columns' [ -z "$(awk 'length > 80 || !/^make [a-z]+ /' <<<"$out")" ]

# make run on a machine without ninja, then make test once ninja is there;
# BUILD absolute.
absolute=$work/absolute-build
mk_without_ninja run BUILD="$absolute"
check 'run without ninja: status 0' is_status 0
check 'run without ninja: started on the disk' has "started in $project/disk,"
check 'run without ninja: Unix Makefiles' is "$(generator_of "$absolute")" 'Unix Makefiles'
check 'run without ninja: no tests configured' is "$(cached "$absolute" QUORBELTA_TESTS)" OFF
mk test BUILD="$absolute"
check 'test with ninja after it: status 0' is_status 0
check 'test with ninja after it: no generator clash' lacks 'does not match the generator'
check 'test with ninja after it: tests ran' has '100% tests passed'
check 'test with ninja after it: still Unix Makefiles' is "$(generator_of "$absolute")" 'Unix Makefiles'
out=$(cd "$project" && QUORBELTA_DRIVES=/tmp/quintabox make run BUILD="$absolute" 2>&1 </dev/null)
status=$?
check 'run after test: status 0' is_status 0
check 'run after test: QUORBELTA_DRIVES handed on' has 'drives /tmp/quintabox'

check 'run after test: the tests stay configured' is "$(cached "$absolute" QUORBELTA_TESTS)" ON
mk bench BUILD="$absolute"
check 'bench: status 0' is_status 0
check 'bench: its figures' has '| saver_rate | 1 | 1 |'

# A new relative build directory, bench first, with ninja.
mk bench BUILD=relative
check 'bench first: status 0' is_status 0
check 'bench first: Ninja' is "$(generator_of "$project/relative")" Ninja
check 'bench first: its figures' has '| saver_rate | 1 | 1 |'

# Flags given on the command line take effect on an existing build.
mk run BUILD=relative CMAKE_FLAGS=-DQUORBELTA_WERROR=ON
check 'flags on an existing build: status 0' is_status 0
check 'flags on an existing build: taken' is "$(cached "$project/relative" QUORBELTA_WERROR)" ON
mk test BUILD=relative CMAKE_FLAGS=-DQUORBELTA_WERROR=OFF
check 'flags on the test build: taken' is "$(cached "$project/relative" QUORBELTA_WERROR)" OFF

mk clean BUILD=relative
check 'clean: status 0' is_status 0
check 'clean: the build directory gone' [ ! -e "$project/relative" ]

# The dependency step only advises where it cannot install.
no_dpkg=$work/no-dpkg
mkdir -p "$no_dpkg"
cp -P "$no_ninja"/* "$no_dpkg/"
rm -f "$no_dpkg"/dpkg* "$no_dpkg"/apt*
out=$(PATH=$no_dpkg sh "$project/tools/test-deps.sh" 2>&1)
status=$?
check 'no dpkg: advice only' is_status 0
check 'no dpkg: names the packages' has 'libvterm-dev'
check 'no dpkg: nothing unused named' lacks 'libgmock-dev'

finish
