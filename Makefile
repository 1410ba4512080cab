# The two commands of the README:
#   make run   configure, build and start the program on the sample disk
#   make test  build and run every test
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: run build test test-deps sanitize bench clean

build:
	@command -v cmake >/dev/null && command -v g++ >/dev/null || { \
	  echo "quorbelta needs cmake and g++: apt-get install -y cmake g++"; exit 1; }
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS) -DQUORBELTA_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target quorbelta

run: build
	cd disk && exec ../$(BUILD)/quorbelta

test-deps:
	@sh tools/test-deps.sh

test: test-deps
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS) -DQUORBELTA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: test-deps
	cmake -S . -B $(SAN_BUILD) $(GENERATOR) $(CMAKE_FLAGS) -DQUORBELTA_TESTS=ON -DQUORBELTA_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: test
	sh bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
