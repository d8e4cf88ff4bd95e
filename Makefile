# The two commands of the README: `make run` and `make test`. Each installs the
# Debian packages it needs (scripts/install-deps.sh), configures and builds.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
# make fuzz: how long each libFuzzer target runs, and the monkey test's actions.
FUZZ_SECONDS ?= 60
MONKEY_ACTIONS ?= 20000
MONKEY_SEED ?= $(shell date +%s)
# The batch target's longest input: past the 1 MiB line limit and across a
# wave of 16,384 rows (its committed corpus holds such inputs).
FUZZ_BATCH_MAX_LEN ?= 2200000
FUZZ_TARGETS = number_text core batch args
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test test-sanitize fuzz bench package format format-check clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/kestrin-zizo

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DZIZO_SANITIZE=ON -DZIZO_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# libFuzzer (clang) on each target for FUZZ_SECONDS, starting from the
# committed corpus (new finds go to $(FUZZ_DIR)/corpus, the committed one is
# only read), then the monkey test of the windows with MONKEY_ACTIONS actions
# from MONKEY_SEED (a new one each run unless given; a failure names it).
# A crash leaves its input as crash-* in the current folder and stops here.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIZO_FUZZ=ON -DZIZO_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS)) monkey_test
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t && \
	  $(FUZZ_DIR)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	    -max_len=$$(case $$t in (batch) echo $(FUZZ_BATCH_MAX_LEN);; (*) echo 4096;; esac) \
	    $(FUZZ_DIR)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ZIZO_MONKEY_ACTIONS=$(MONKEY_ACTIONS) ZIZO_MONKEY_SEED=$(MONKEY_SEED) \
	  $(FUZZ_DIR)/tests/forms/monkey_test

bench: build
	$(BUILD_DIR)/bench/core_bench
	$(BUILD_DIR)/bench/cli_bench
	$(BUILD_DIR)/bench/state_bench
	$(BUILD_DIR)/bench/table_bench
	xvfb-run -a -s "-screen 0 1280x800x24" $(BUILD_DIR)/bench/diagram_bench
	if [ -d $(BUILD_DIR)/python ]; then PYTHONPATH=$(BUILD_DIR)/python /usr/bin/python3 bench/python_pressure.py $(BUILD_DIR)/bench/pressure_array_bench; fi

# The Debian package, $(BUILD_DIR)/kestrin-zizo_<version>_<arch>.deb (CPack).
package: build
	cmake --build $(BUILD_DIR) --target package

# The house style is .clang-format: `make format` applies it, CI checks it.
format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
