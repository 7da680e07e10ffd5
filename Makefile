# The two set-up commands: `make run` and `make test`. Both install what is missing first:
# `make run` what the reader needs to build and run, `make test` what its tests need as well,
# and each other build (web, arm64, windows) its own.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
OTHER_CONTENT_DIR ?= build-other-content
FUZZ_SECONDS ?= 300
# The longest a fuzz input may take, in seconds: slower is a finding (a scan that is not linear).
FUZZ_TIMEOUT ?= 10
# The art readers' targets take inputs up to the art limit (4 MiB, as qordox-make reads);
# the others 4 KiB.
FUZZ_ART_TARGETS := screenpack art_input xbin binary_text artworx icedraw tundra pcboard avatar
FUZZ_ART_MAX_LEN := 4194304
# Repeated, medians shown: steadier figures on a machine that is busy with other work.
MICRO_BENCH_FLAGS ?= --benchmark_repetitions=5 --benchmark_display_aggregates_only=true
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# Every build here treats a compiler warning as an error, so CI fails on a new one.
CONFIGURE_FLAGS := $(GENERATOR) -DQORDOX_WERROR=ON

.PHONY: all setup setup-test configure configure-tests build run test test-other-content test-sanitize bench package fuzz-build fuzz-smoke fuzz clean
.PHONY: format format-check tidy code-page-tables
.PHONY: web serve-web test-web bench-web
.PHONY: arm64 test-arm64 bench-arm64
.PHONY: windows test-windows

all: build

setup:
	@scripts/setup.sh

setup-test:
	@scripts/setup-test.sh

# The native build, configured once. Made by `make run`, it has no tests (whose packages that
# set-up leaves out); the targets that build the tests turn them on once.
$(BUILD_DIR)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD_DIR) $(CONFIGURE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DQORDOX_BUILD_TESTS=OFF

configure: $(BUILD_DIR)/CMakeCache.txt

configure-tests: setup-test
	@grep -qx 'QORDOX_BUILD_TESTS:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null || \
	    cmake -S . -B $(BUILD_DIR) $(CONFIGURE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DQORDOX_BUILD_TESTS=ON

build: configure-tests
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: setup configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target qordox
	$(BUILD_DIR)/qordox

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-other-content
	$(MAKE) --no-print-directory fuzz-smoke

# The PC's code page tables, written again from iconv (tools/code_pages); a test checks them.
code-page-tables: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target code_pages
	$(BUILD_DIR)/tools/code_pages/code_pages src/platform/code_page_tables.cpp \
	    src/platform/code_page_437.cpp

# Every test but the built-in content's own figures, on a qordox built with another content
# (the second reader's): no test may depend on the built-in text (part of `make test`).
test-other-content: setup-test
	cmake -S . -B $(OTHER_CONTENT_DIR) $(CONFIGURE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -C tests/e2e/reader/other_content.cmake
	cmake --build $(OTHER_CONTENT_DIR) -j $(JOBS)
	cd $(OTHER_CONTENT_DIR) && ctest --output-on-failure -j $(JOBS) -LE 'builtin_content|programs_only'

fuzz-build: setup-test
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CONFIGURE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORDOX_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# A short run of every fuzz target over its seed corpus (part of `make test`).
fuzz-smoke: fuzz-build
	cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS) -L fuzz

# A longer run: FUZZ_SECONDS per target, growing a working corpus in $(FUZZ_DIR)/corpus.
fuzz: fuzz-build
	@for target in $$(cd $(FUZZ_DIR)/tests/fuzz && ls *_fuzz); do \
	    name=$${target%_fuzz}; mkdir -p $(FUZZ_DIR)/corpus/$$name; \
	    max_len=4096; \
	    case " $(FUZZ_ART_TARGETS) " in *" $$name "*) max_len=$(FUZZ_ART_MAX_LEN);; esac; \
	    echo "== $$name ($(FUZZ_SECONDS) s, inputs up to $$max_len bytes)"; \
	    $(FUZZ_DIR)/tests/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -max_len=$$max_len \
	        -timeout=$(FUZZ_TIMEOUT) -print_final_stats=1 \
	        $(FUZZ_DIR)/corpus/$$name tests/fuzz/corpus/$$name || exit 1; \
	done

# The benchmarks, not part of `make test`: qordox and less side by side in pseudo-terminals
# (one table), then the micro benchmarks on the built-in and on a maximum document image.
bench: configure-tests
	cmake --build $(BUILD_DIR) -j $(JOBS) --target bench_programs
	$(BUILD_DIR)/bench/bench_side_by_side
	$(BUILD_DIR)/bench/bench_micro_builtin $(MICRO_BENCH_FLAGS)
	$(BUILD_DIR)/bench/bench_micro_max $(MICRO_BENCH_FLAGS)
	$(BUILD_DIR)/bench/bench_qordox_make $(MICRO_BENCH_FLAGS)

# The Debian package, qordox_<version>_<arch>.deb, in this directory, checked by lintian
# (which fails on errors and shows the warnings). It carries the browser build and the
# templates for other machines, which are built first (installing their compilers); the
# Windows reader is carried once that build makes one.
package: build arm64 web windows
	rm -rf $(BUILD_DIR)/package
	cd $(BUILD_DIR) && cpack -G DEB -B $(CURDIR)/$(BUILD_DIR)/package
	lintian $(BUILD_DIR)/package/qordox_*.deb
	cp $(BUILD_DIR)/package/qordox_*.deb .

test-sanitize: setup-test
	cmake -S . -B $(SANITIZE_DIR) $(CONFIGURE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DQORDOX_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# The browser build: the build-time tools natively in $(WEB_DIR)/native, then qordox.html,
# qordox.js and qordox.wasm in $(WEB_DIR) with emscripten (Debian's, which needs its Node
# modules on NODE_PATH).
WEB_DIR ?= build-web
WEB_PORT ?= 8080
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_TESTS := tests/web

web:
	@scripts/setup-web.sh
	@[ -f $(WEB_DIR)/native/CMakeCache.txt ] || cmake -S . -B $(WEB_DIR)/native $(CONFIGURE_FLAGS) \
	    -DCMAKE_BUILD_TYPE=Release -DQORDOX_BUILD_TESTS=OFF
	cmake --build $(WEB_DIR)/native -j $(JOBS) --target docimage screenpack contentblock font_atlas
	@[ -f $(WEB_DIR)/CMakeCache.txt ] || $(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR) $(CONFIGURE_FLAGS) \
	    -DCMAKE_BUILD_TYPE=Release -DQORDOX_NATIVE_TOOLS=$(abspath $(WEB_DIR)/native)
	$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)

serve-web: web
	node $(WEB_TESTS)/serve.js $(WEB_DIR) $(WEB_PORT)

# puppeteer-core as pinned by the lockfile; installed again only when the lockfile changes.
$(WEB_TESTS)/node_modules/.package-lock.json: $(WEB_TESTS)/package-lock.json
	cd $(WEB_TESTS) && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund

# The browser tests need the scripted oracle, qordox and qordox-make from the native build.
test-web: web configure-tests $(WEB_TESTS)/node_modules/.package-lock.json
	cmake --build $(BUILD_DIR) -j $(JOBS) --target qordox_script_run qordox qordox-make
	cd $(WEB_TESTS) && QORDOX_WEB_BUILD=$(abspath $(WEB_DIR)) \
	    QORDOX_NATIVE_BUILD=$(abspath $(BUILD_DIR)) node --test

bench-web: web $(WEB_TESTS)/node_modules/.package-lock.json
	QORDOX_WEB_BUILD=$(abspath $(WEB_DIR)) node bench/web/bench_web.js

# The terminal reader for 64-bit ARM Linux: cross-compiled in $(ARM64_DIR), stripped as the
# package carries it (the build-time tools run under qemu-user), then the e2e flow and the content check on it under
# qemu-aarch64, run by the native build's tests (part of CI).
ARM64_DIR ?= build-arm64
ARM64_TOOLCHAIN := cmake/aarch64-linux-gnu.cmake

arm64:
	@scripts/setup-arm64.sh
	@[ -f $(ARM64_DIR)/CMakeCache.txt ] || cmake -S . -B $(ARM64_DIR) $(CONFIGURE_FLAGS) \
	    -DCMAKE_BUILD_TYPE=Release -DQORDOX_BUILD_TESTS=OFF -DCMAKE_EXE_LINKER_FLAGS=-s \
	    -DCMAKE_TOOLCHAIN_FILE=$(abspath $(ARM64_TOOLCHAIN))
	cmake --build $(ARM64_DIR) -j $(JOBS) --target qordox

test-arm64: arm64 setup-test
	cmake -S . -B $(BUILD_DIR) $(CONFIGURE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DQORDOX_BUILD_TESTS=ON -DQORDOX_TEST_ARM64=ON -DQORDOX_ARM64_READER=$(abspath $(ARM64_DIR))/qordox
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -L arm64

# The Windows build: the build-time tools natively in $(WINDOWS_DIR)/native, then qordox.exe
# and the tests that run under Wine in $(WINDOWS_DIR) with mingw-w64; the tests' Wine prefix
# is $(WINDOWS_DIR)/wine-prefix. Then the native build's tests run qordox.exe under Wine in a
# pseudo-terminal (part of CI). Each ctest runs in a Wine session: the prefix made and its
# server started once, before the programs start in parallel, and ended after. On a loaded
# machine a test program under Wine still dies now and then at its start, in 0.01 s with no
# output (about one run of .ci/run in three, cause not found): a failed test runs again, up to
# twice, and one that fails three times fails.
WINDOWS_DIR ?= build-windows
WINE_SESSION := tests/platform/windows/wine_session.sh $(abspath $(WINDOWS_DIR))/wine-prefix
WINE_CTEST := ctest --output-on-failure -j $(JOBS) --repeat until-pass:3

windows:
	@scripts/setup-windows.sh
	@[ -f $(WINDOWS_DIR)/native/CMakeCache.txt ] || cmake -S . -B $(WINDOWS_DIR)/native $(CONFIGURE_FLAGS) \
	    -DCMAKE_BUILD_TYPE=Release -DQORDOX_BUILD_TESTS=OFF
	cmake --build $(WINDOWS_DIR)/native -j $(JOBS) --target docimage screenpack contentblock font_atlas
	@[ -f $(WINDOWS_DIR)/CMakeCache.txt ] || cmake -S . -B $(WINDOWS_DIR) $(CONFIGURE_FLAGS) \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	    -DQORDOX_NATIVE_TOOLS=$(abspath $(WINDOWS_DIR)/native)
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

test-windows: windows setup-test
	$(WINE_SESSION) $(WINE_CTEST) --test-dir $(WINDOWS_DIR)
	cmake -S . -B $(BUILD_DIR) $(CONFIGURE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DQORDOX_BUILD_TESTS=ON -DQORDOX_TEST_WINDOWS=ON -DQORDOX_WINDOWS_READER=$(abspath $(WINDOWS_DIR))/qordox.exe
	cmake --build $(BUILD_DIR) -j $(JOBS)
	$(WINE_SESSION) $(WINE_CTEST) --test-dir $(BUILD_DIR) -L windows

# The side-by-side figures of the ARM64 reader under qemu-aarch64 (start-up, bytes and time
# per key, idle CPU), beside less running natively.
bench-arm64: arm64 configure-tests
	cmake --build $(BUILD_DIR) -j $(JOBS) --target bench_side_by_side
	$(BUILD_DIR)/bench/bench_side_by_side --qordox $(ARM64_DIR)/qordox

FORMATTED = $(shell git ls-files 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' \
    'tests/*.h' 'bench/*.cpp' 'bench/*.h')

format: setup-test
	@clang-format -i $(FORMATTED)

# Fails when a source differs from the layout of .clang-format (part of CI).
format-check: setup-test
	@clang-format --dry-run --Werror $(FORMATTED) && echo "format-check: every source is laid out as .clang-format says"

# The checks of .clang-tidy on every source of the native build's targets (part of CI).
tidy: build
	run-clang-tidy -p $(BUILD_DIR) -j $(JOBS) -quiet \
	    -extra-arg=-Wno-error -extra-arg=-Wno-unknown-warning-option '$(CURDIR)/(src|tools|tests|bench)/' \
	    >$(BUILD_DIR)/tidy.log 2>&1 || { sed 's/\x1b\[[0-9;]*m//g' $(BUILD_DIR)/tidy.log | \
	    grep -E -A3 '(warning|error): '; echo "tidy: the findings above ($(BUILD_DIR)/tidy.log)"; exit 1; }

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(OTHER_CONTENT_DIR) $(WEB_DIR) $(ARM64_DIR) $(WINDOWS_DIR)
