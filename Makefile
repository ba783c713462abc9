# Two entry points: `make test` and `make demo`. Both install what is missing first.
# `make check-sanitize` and `make fuzz` run the same code under the sanitizers and libFuzzer.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
DEV_FLAGS = -DQUORVEX_BUILD_TESTS=ON -DQUORVEX_BUILD_BENCH=ON
# With ccache (scripts/bootstrap installs it) a rebuild, or a build in a fresh clone, reuses what
# was compiled before: paths count from the checkout, so clones in other folders share the cache.
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
LAUNCHER = -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
endif

# halt_on_error makes the first finding fail its test instead of scrolling past. Leak checks
# stay on: what Qt keeps until exit is still reachable, so the suite needs no suppressions.
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all bootstrap configure build test demo screenshots bench check-sanitize fuzz clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) $(LAUNCHER) $(DEV_FLAGS) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/quorvex_bench

demo: build
	@scripts/demo

# The README's pictures in docs/images/, made again by the gallery's unattended session.
screenshots: build
	@scripts/screenshots

# The install check is left out: its outside program, built without the sanitizers, cannot
# load the sanitized library.
check-sanitize: bootstrap
	@cmake -S . -B $(SANITIZE_BUILD) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug -DQUORVEX_SANITIZE=ON -DQUORVEX_BUILD_TESTS=ON \
	  -DQUORVEX_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen \
	  ctest --output-on-failure -j $(JOBS) -E '^install/consumer$$'

# Builds with clang (installed by `scripts/bootstrap fuzz`); FUZZ_SECONDS per target.
fuzz:
	@LAUNCHER="$(LAUNCHER)" FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
