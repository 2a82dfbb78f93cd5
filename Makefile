# make run · make test · make bench — each installs what is missing first.
# BUILD names the build folder, so that further configurations can sit beside build/.
BUILD ?= build
# make test builds and runs the tests with AddressSanitizer and UndefinedBehaviorSanitizer, in a
# folder of its own; make run and make bench use the plain build.
TEST_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
JOBS ?= $(shell nproc)
# WERROR=ON turns compiler warnings into errors (the continuous integration run does).
WERROR ?= OFF
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench load fuzz clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DDEPOT_WERROR=$(WERROR) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/app && ./depot

test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja $(CMAKE_FLAGS) -DDEPOT_WERROR=$(WERROR) \
		-DDEPOT_SANITIZE=ON > /dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) \
		ctest --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) --target depot-bench -j $(JOBS)
	$(BUILD)/bench/depot-bench

# make load: 2, 5 and 10 workstations (processes) saving receipts and deliveries on one file for
# LOAD_SECONDS each, with LOAD_THINK milliseconds between a clerk's saves (0: as fast as they go).
LOAD_SECONDS ?= 20
LOAD_THINK ?= 0
load: build
	cmake --build $(BUILD) --target depot-load -j $(JOBS)
	$(BUILD)/bench/load/depot-load --seconds $(LOAD_SECONDS) --think $(LOAD_THINK)

# make fuzz: the libFuzzer targets of both workbook readers, built with clang in build-fuzz/, each
# run for FUZZ_SECONDS from the sample workbooks and the seeds in fuzz/corpus/. FreeXL's known
# fault, contained in the .xls reader's child process, is suppressed in fuzz/freexl.supp.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# The readers keep a workbook read within about 150 MB; under the fuzzer's sanitizer (padding,
# quarantine) a run must stay within these, or it counts as out of memory.
FUZZ_LIMITS = -rss_limit_mb=1024 -malloc_limit_mb=256
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja $(CMAKE_FLAGS) -DDEPOT_FUZZ=ON \
		-DDEPOT_UNITY=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzz_xls fuzz_xlsx -j $(JOBS)
	mkdir -p $(FUZZ_BUILD)/corpus-xls $(FUZZ_BUILD)/corpus-xlsx
	ASAN_OPTIONS=suppressions=fuzz/freexl.supp $(FUZZ_BUILD)/fuzz/fuzz_xls -max_total_time=$(FUZZ_SECONDS) -timeout=10 $(FUZZ_LIMITS) \
		$(FUZZ_BUILD)/corpus-xls samples fuzz/corpus/xls
	$(FUZZ_BUILD)/fuzz/fuzz_xlsx -max_total_time=$(FUZZ_SECONDS) -timeout=10 $(FUZZ_LIMITS) \
		$(FUZZ_BUILD)/corpus-xlsx fuzz/corpus/xlsx

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD)
