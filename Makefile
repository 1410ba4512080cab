# make alone builds the program; make help lists the targets. The two
# commands of the README are make run and make test.
#
# BUILD (default build) may be relative or absolute. A build directory keeps
# the generator it was first configured with; CMAKE_FLAGS are given to cmake
# on every configure, so they take effect on an existing build too.
BUILD ?= build
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= $(shell command -v clang++-14 || command -v clang++)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
SKIPS ?=
PREFIX ?= /usr/local
DESTDIR ?=

build_dir := $(abspath $(BUILD))
san_build_dir := $(abspath $(SAN_BUILD))
fuzz_build_dir := $(abspath $(FUZZ_BUILD))

.DEFAULT_GOAL := build

# configure DIR FLAGS [NEW_FLAGS]: configures DIR with FLAGS and CMAKE_FLAGS.
# A new build directory also gets NEW_FLAGS, and Ninja when it is at hand;
# an existing one keeps the generator it was configured with.
define configure
	@command -v cmake >/dev/null && command -v g++ >/dev/null || { \
	  echo "quorbelta needs cmake and g++: apt-get install -y cmake g++"; exit 1; }
	@new=; \
	if [ ! -f "$(1)/CMakeCache.txt" ]; then \
	  new="$(3)"; if command -v ninja >/dev/null 2>&1; then new="-G Ninja $$new"; fi; \
	fi; \
	echo "cmake -S . -B $(1) $$new $(2) $(CMAKE_FLAGS)"; \
	cmake -S . -B "$(1)" $$new $(2) $(CMAKE_FLAGS)
endef

.PHONY: build help run build-deps test test-build test-deps sanitize fuzz bench install uninstall \
  package package-deps screenshots clean

# A build for make run alone needs no test libraries.
build: build-deps ## build the program (build/quorbelta), the default
	$(call configure,$(build_dir),,-DQUORBELTA_TESTS=OFF)
	cmake --build "$(build_dir)" -j $(JOBS) --target quorbelta

# Each target a user runs has its line in make help, after "##".
help: ## list the targets
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "make %-12s %s\n", $$1, $$2 }' $(firstword $(MAKEFILE_LIST))

build-deps:
	@sh tools/test-deps.sh build

run: build ## build and start the program on the sample disk
	cd disk && exec "$(build_dir)/quorbelta"

test-deps:
	@sh tools/test-deps.sh

test-build: test-deps
	$(call configure,$(build_dir),-DQUORBELTA_TESTS=ON)
	cmake --build "$(build_dir)" -j $(JOBS)

# SKIPS=fail: a skipped test fails unless tests/optional.txt lists it.
test: test-build ## build and run every test (SKIPS=fail: unlisted skips fail)
	bash tools/run-tests.sh "$(build_dir)" $(JOBS) $(if $(filter fail,$(SKIPS)),--skips-fail)

sanitize: test-deps ## the tests under ASan and UBSan, in build-sanitize
	$(call configure,$(san_build_dir),-DQUORBELTA_TESTS=ON -DQUORBELTA_SANITIZE=ON)
	cmake --build "$(san_build_dir)" -j $(JOBS)
	bash tools/run-tests.sh "$(san_build_dir)" $(JOBS) $(if $(filter fail,$(SKIPS)),--skips-fail)

# The fuzzers are tools, not tests: each runs for FUZZ_SECONDS.
fuzz: test-deps ## each fuzzer for FUZZ_SECONDS (60), built by clang
	$(call configure,$(fuzz_build_dir),-DQUORBELTA_FUZZ=ON -DQUORBELTA_TESTS=OFF,-DCMAKE_CXX_COMPILER=$(FUZZ_CXX))
	cmake --build "$(fuzz_build_dir)" -j $(JOBS)
	sh fuzz/run.sh "$(fuzz_build_dir)" $(FUZZ_SECONDS)

bench: test ## the tests, then the benchmarks' figures
	sh bench/run.sh "$(build_dir)"

# make install keeps, in $(DESTDIR)$(PREFIX) itself, what it put there;
# make uninstall with the same PREFIX and DESTDIR, from any clone and build
# directory, removes that and the directories the install made.
install_place := -DBUILD="$(build_dir)" -DPREFIX="$(abspath $(PREFIX))"
install_destdir := $(if $(DESTDIR),$(abspath $(DESTDIR)))

install: build ## install into PREFIX (/usr/local), under DESTDIR if given
	DESTDIR="$(install_destdir)" cmake $(install_place) -P cmake/install_into.cmake

uninstall: ## remove what make install put into PREFIX (and DESTDIR)
	DESTDIR="$(install_destdir)" cmake -DPREFIX="$(abspath $(PREFIX))" -P cmake/uninstall.cmake

package-deps:
	@sh tools/test-deps.sh package

package: package-deps ## the Debian source and binary packages, in build/package
	sh tools/package.sh "$(build_dir)" $(JOBS)

screenshots: test-build ## draw the README's pictures again (docs/screenshots)
	sh tools/screenshots.sh "$(build_dir)"

clean: ## remove the build directories
	rm -rf "$(build_dir)" "$(san_build_dir)" "$(fuzz_build_dir)"
