# A thin front over CMake. `make demo` and `make test` do everything on a fresh Debian machine.
BUILD     ?= build
SANBUILD  ?= build-san
RELEASEBUILD ?= build-release
JOBS      ?= $(shell nproc)
CMAKE_GEN  = -G Ninja

.PHONY: all build build-san deps test demo bench clean fuzz

all: build

# Installs the Debian packages the suite needs when run as root and one is missing.
deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-san: deps
	cmake -S . -B $(SANBUILD) $(CMAKE_GEN) -DSUITE_SANITIZE=ON >/dev/null
	cmake --build $(SANBUILD) -j $(JOBS)

# Every test, once on the plain build and once under AddressSanitizer and UBSan.
test: build build-san
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS)

# The build's own lines go to $(BUILD)/build.log and are shown only when it fails, so that the
# demo's output is the demo.
demo: deps
	@mkdir -p $(BUILD)
	@$(MAKE) --no-print-directory build >$(BUILD)/build.log 2>&1 || { cat $(BUILD)/build.log; exit 1; }
	@tools/demo.sh $(BUILD)

bench: build
	bench/run.sh $(BUILD)

# libFuzzer targets, built by clang++ in $(FUZZBUILD), each run for FUZZ_SECONDS seconds as
# FUZZ_JOBS processes; fails on any finding (kept in $(FUZZBUILD)/fuzz/findings/). Not in CI.
FUZZBUILD    ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 6
fuzz: build
	cmake -S . -B $(FUZZBUILD) $(CMAKE_GEN) -DSUITE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build $(FUZZBUILD) --target fuzz_targets -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) tests/fuzz/run_fuzz.sh $(FUZZBUILD) $(BUILD)/bin/dumpgen

clean:
	rm -rf $(BUILD) $(SANBUILD) $(RELEASEBUILD)

# Installs the programs, their manual pages and completions under PREFIX (root rights for
# /usr/local). It builds only when there is no build yet, so `make && sudo make install` leaves
# no files of root's in the build folder.
PREFIX ?= /usr/local
.PHONY: install package
install:
	@test -f $(BUILD)/build.ninja || $(MAKE) build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package dumpsuite_VERSION-REVISION_ARCH.deb, made from a Release build of the
# programs alone in $(RELEASEBUILD) and left there.
package: deps
	cmake -S . -B $(RELEASEBUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF >/dev/null
	cmake --build $(RELEASEBUILD) -j $(JOBS) --target package
