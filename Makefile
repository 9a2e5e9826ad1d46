# Two commands: `make run` starts the game (headless demo when there is no display), `make test` runs every test.
PRESET ?= default
BUILD  := build/$(PRESET)
ARGS   ?=

.PHONY: run test build setup bench clean

setup:
	@scripts/setup.sh $(PRESET)

build: setup
	@cmake --build --preset $(PRESET)

run: build
	@scripts/run.sh $(BUILD)/yolkworks $(ARGS)

test: build
	@ctest --preset $(PRESET)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	@rm -rf build
