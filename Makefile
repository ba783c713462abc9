# Two entry points: `make test` and `make demo`. Both install what is missing first.
# `make docs` builds the reference into $(BUILD)/docs; `make package` the Debian packages into
# $(PACKAGE_BUILD)/packages, from a release build installed to /usr; `make check-package` tests them.
# `make check-sanitize` and `make fuzz` run the same code under the sanitizers and libFuzzer.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
FUZZ_SECONDS ?= 60
# Each ratio compares medians of rounds run in random order, so a busy moment of the machine
# falls on ours and the peer's alike.
BENCH_ARGS ?= --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# With ccache (scripts/bootstrap installs it) a rebuild, or a build in a fresh clone, reuses what
# was compiled before: paths count from the checkout, so clones in other folders share the cache.
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
LAUNCHER = -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
endif

.PHONY: all bootstrap configure build test demo screenshots bench check-sanitize fuzz docs package check-package clean

all: build

bootstrap:
	@scripts/bootstrap

# The builds are the presets of CMakePresets.json; BUILD and friends only move their folders.
configure: bootstrap
	@cmake --preset default -B $(BUILD) $(LAUNCHER) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorvex_tests
	ctest --preset default --test-dir $(BUILD) -j $(JOBS)

bench: build
	$(BUILD)/bench/quorvex_bench $(BENCH_ARGS)

demo: build
	@scripts/demo

# HTML in $(BUILD)/docs/html and $(BUILD)/docs/quorvex.qch; DOCS_STRICT=1 fails on any warning.
docs: configure
	@cmake -B $(BUILD) -DQUORVEX_DOCS_WARNINGS_AS_ERRORS=$(if $(DOCS_STRICT),ON,OFF) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target docs

# The library exports its public API alone here, as the release preset builds it; only what the
# packages hold is built.
package: bootstrap
	@cmake --preset release -B $(PACKAGE_BUILD) $(LAUNCHER) -DCMAKE_INSTALL_PREFIX=/usr \
		-DQUORVEX_BUILD_EXAMPLES=OFF $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target quorvex quorvex_designer docs
	@cd $(PACKAGE_BUILD) && cpack -C Release > /dev/null
	@ls $(PACKAGE_BUILD)/packages/*.deb

# The packages' install test: a program and the Designer plugin from the unpacked packages; lintian.
check-package: package
	@cmake -DSOURCE_DIR=$(CURDIR) -DPACKAGE_DIR=$(CURDIR)/$(PACKAGE_BUILD)/packages -P cmake/CheckPackages.cmake

# The README's pictures in docs/images/, made again by the gallery's unattended session.
screenshots: build
	@scripts/screenshots

# Builds only what the tests run.
check-sanitize: bootstrap
	@cmake --preset sanitize -B $(SANITIZE_BUILD) $(LAUNCHER) > /dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target quorvex_tests
	ctest --preset sanitize --test-dir $(SANITIZE_BUILD) -j $(JOBS)

# Builds with clang (installed by `scripts/bootstrap fuzz`); FUZZ_SECONDS per target.
fuzz:
	@LAUNCHER="$(LAUNCHER)" FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
