# Two commands: `make run` starts the game (headless demo when there is no display), `make test` runs every test.
# `make fuzz` runs the libFuzzer targets for FUZZ_SECONDS each (default 60); `make soak` plays random scripts on
# the sanitizer build for SOAK_MINUTES (default 30).
# `make balance` has bots play the game for hours of game time and plots it in docs/balance/ (BASE=<commit>
# compares with that commit); `make pacing-record` rewrites the pacing record the tests compare with.
# The browser version: `make web` builds build/web/, `make web-run` serves it, `make web-test` tests it in chromium.
PRESET ?= default
BUILD  := build/$(PRESET)
ARGS   ?=
WEB_PORT ?= 8080
BASE   ?=

.PHONY: run test build setup bench fuzz soak clean web web-run web-test web-bench balance pacing-record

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

balance: build
	@scripts/balance.sh $(BUILD) $(BASE)

pacing-record: build
	@python3 tools/balance.py record $(BUILD)/yolkworks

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
