# Two commands: `make run` starts the game (headless demo when there is no display), `make test` runs every test.
# `make fuzz` runs the libFuzzer targets for FUZZ_SECONDS each (default 60); `make soak` plays random scripts on
# the sanitizer build for SOAK_MINUTES (default 30).
# The browser version: `make web` builds build/web/, `make web-run` serves it, `make web-test` tests it in chromium.
PRESET ?= default
BUILD  := build/$(PRESET)
ARGS   ?=
WEB_PORT ?= 8080

.PHONY: run test build setup bench fuzz soak clean web web-run web-test web-bench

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
	@python3 tools/bench_report.py $(BUILD)

fuzz:
	@scripts/fuzz.sh

soak:
	@scripts/soak.sh

web:
	@scripts/web.sh

web-run: web
	@scripts/web-run.sh $(WEB_PORT)

web-test: web
	@scripts/web-test.sh

web-bench: web
	@scripts/web-bench.sh

clean:
	@rm -rf build
