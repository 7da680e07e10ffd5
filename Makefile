# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
# Repeated, medians shown: steadier figures on a machine that is busy with other work.
MICRO_BENCH_FLAGS ?= --benchmark_repetitions=5 --benchmark_display_aggregates_only=true
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all setup configure build run test test-sanitize bench package fuzz-build fuzz-smoke fuzz clean format

all: build

setup:
	@scripts/setup.sh

$(BUILD_DIR)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: $(BUILD_DIR)/CMakeCache.txt

build: setup configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: setup configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target qordox
	$(BUILD_DIR)/qordox

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-smoke

fuzz-build: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORDOX_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# A short run of every fuzz target over its seed corpus (part of `make test`).
fuzz-smoke: fuzz-build
	cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS) -L fuzz

# A longer run: FUZZ_SECONDS per target, growing a working corpus in $(FUZZ_DIR)/corpus.
fuzz: fuzz-build
	@for target in $$(cd $(FUZZ_DIR)/tests/fuzz && ls *_fuzz); do \
	    name=$${target%_fuzz}; mkdir -p $(FUZZ_DIR)/corpus/$$name; \
	    echo "== $$name ($(FUZZ_SECONDS) s)"; \
	    $(FUZZ_DIR)/tests/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	        -print_final_stats=1 $(FUZZ_DIR)/corpus/$$name tests/fuzz/corpus/$$name || exit 1; \
	done

# The benchmarks, not part of `make test`: qordox and less side by side in pseudo-terminals
# (one table), then the micro benchmarks on the built-in and on a maximum document image.
bench: setup configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target bench_programs
	$(BUILD_DIR)/bench/bench_side_by_side
	$(BUILD_DIR)/bench/bench_micro_builtin $(MICRO_BENCH_FLAGS)
	$(BUILD_DIR)/bench/bench_micro_max $(MICRO_BENCH_FLAGS)

# The Debian package, qordox_<version>_<arch>.deb, in this directory, checked by lintian
# (which fails on errors and shows the warnings).
package: build
	rm -rf $(BUILD_DIR)/package
	cd $(BUILD_DIR) && cpack -G DEB -B $(CURDIR)/$(BUILD_DIR)/package
	lintian $(BUILD_DIR)/package/qordox_*.deb
	cp $(BUILD_DIR)/package/qordox_*.deb .

test-sanitize: setup
	cmake -S . -B $(SANITIZE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DQORDOX_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

format:
	find src tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
