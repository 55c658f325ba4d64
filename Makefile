# The two front doors: `make run` plays, `make test` tests. Both install what is missing first.
# The tests run under AddressSanitizer and UBSan (preset asan): one build that also catches memory and
# undefined-behaviour faults. `make test PRESET=release` runs them on the optimised build instead.
PRESET ?= release
JOBS   ?= $(shell nproc)
BUILD  := build/$(PRESET)

.PHONY: run test deps build bench clean

run: build
	@echo "No game window yet: starting the headless demo script through the automation driver."
	@echo "(scripts/demo.hunt plays level 0; one JSON answer per command; see the README for the driver's commands)"
	$(BUILD)/hunt --headless --script scripts/demo.hunt

test: PRESET = asan
test: build
	ctest --preset $(PRESET) -j $(JOBS)

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target hunt hunt_tests

deps:
	@scripts/install-deps

bench: PRESET = release
bench: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target hunt_bench
	$(BUILD)/bench/hunt_bench

clean:
	rm -rf build
