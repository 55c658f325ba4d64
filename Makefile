# The two front doors: `make run` plays, `make test` tests. Both install what is missing first.
# The tests run under AddressSanitizer and UBSan (preset asan): one build that also catches memory and
# undefined-behaviour faults. `make test PRESET=release` runs them on the optimised build instead.
PRESET ?= release
JOBS   ?= $(shell nproc)
# Compile through ccache when it is installed (CCACHE=OFF does not; CI starts with an empty cache).
CCACHE ?= ON
BUILD  := build/$(PRESET)
# `make bench` runs every benchmark this many times, the runs of all benchmarks shuffled together so that
# a noisy spell of the shared machine falls on all of them alike, and prints the median, mean, spread and
# cv of each (quote the median). BENCH_ARGS passes more, e.g. BENCH_ARGS=--benchmark_filter=Store.
BENCH_REPETITIONS ?= 5
BENCH_ARGS ?=

.PHONY: run test play deps build bench fuzz clean

# The game in its window (1280x720, resizable); with no display it says so and plays the headless demo
# script (scripts/demo.hunt: consent, main menu, level 0, the results; one JSON answer per command).
run: build
	$(BUILD)/hunt

# One test process more than the build's jobs: some groups spend part of their time waiting (on the game
# binary they start, a local server, an X server), and the spare process keeps the cores busy meanwhile
# (on two cores the test run took a tenth to a fifth less wall time).
TEST_JOBS ?= $(shell echo $$(($(JOBS) + 1)))

test: PRESET = asan
test: build
	ctest --preset $(PRESET) -j $(TEST_JOBS) -LE play

# Level 0 played to a win in the real window under Xvfb, with real mouse and keyboard input
# (scripts/play-window): a person's game in real time, so it runs alone, on the optimised build.
play: build
	ctest --preset $(PRESET) -L play --output-on-failure

build: deps
	cmake --preset $(PRESET) -DHUNT_CCACHE=$(CCACHE) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target hunt hunt_tests

deps:
	@scripts/install-deps

bench: PRESET = release
bench: deps
	cmake --preset $(PRESET) -DHUNT_CCACHE=$(CCACHE) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target hunt_bench
	$(BUILD)/bench/hunt_bench --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_report_aggregates_only=true \
	  --benchmark_enable_random_interleaving=true $(BENCH_ARGS)

# `make fuzz` builds the libFuzzer targets (preset "fuzz": clang, ASan + UBSan) and runs each for
# FUZZ_SECONDS on its seeds (tests/fuzz/corpus/<target>), keeping what it finds in build/fuzz/corpus/
# (scripts/run-fuzzers).
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake --preset fuzz -DHUNT_CCACHE=$(CCACHE) >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target hunt_fuzzers
	scripts/run-fuzzers $(FUZZ_SECONDS)

clean:
	rm -rf build
