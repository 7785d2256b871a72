# Thin wrapper over scripts/setup, CMake and CTest.
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-sanitize
CMAKE_FLAGS ?=

.PHONY: setup setup-tests build run test test-sanitize bench clean package lint

# What building and running need; the tests' own tools come with setup-tests.
setup:
	@bash scripts/setup

setup-tests:
	@bash scripts/setup --tests

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run "$(BUILD)"

test: setup-tests build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(SAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUENDA_SANITIZE=ON $(CMAKE_FLAGS)

test-sanitize: setup-tests $(SAN_BUILD)/CMakeCache.txt
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# The Debian package, $(BUILD)/quenda_VERSION_ARCH.deb.
package: setup-tests build
	cmake --build $(BUILD) --target package

# clang-tidy with .clang-tidy over src/ and tools/; any finding fails.
lint: setup-tests $(BUILD)/CMakeCache.txt
	JOBS=$(JOBS) bash scripts/lint "$(BUILD)"

bench: setup-tests build
	@bash scripts/bench "$(BUILD)"

clean:
	rm -rf $(BUILD) $(SAN_BUILD)

# Each libFuzzer target for a short fixed time (clang); kept crash inputs are replayed first.
.PHONY: fuzz-smoke
fuzz-smoke: setup-tests
	FUZZ_SECONDS=$${FUZZ_SECONDS:-60} bash scripts/fuzz
