# The two commands a new user needs: `make run` builds and starts TARN, `make test` builds it and
# runs every test. The other targets are for developers and CI.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
CMAKE ?= cmake
FUZZ_SECONDS ?= 20
ARGS ?=

.PHONY: all build run test test-sanitize fuzz bench format format-check clean

all: build

# A fresh machine gets the packages it lacks before the first configure.
$(BUILD)/CMakeCache.txt:
	scripts/install-deps
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tarn $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
test-sanitize:
	scripts/install-deps
	$(CMAKE) -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTARN_SANITIZE=ON -DTARN_BENCH=OFF
	$(CMAKE) --build build-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

# The libFuzzer targets, built with clang and run for a bounded time each.
fuzz:
	scripts/install-deps
	$(CMAKE) -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTARN_FUZZ=ON -DTARN_TESTS=OFF -DTARN_BENCH=OFF
	$(CMAKE) --build build-fuzz -j $(JOBS) --target tarn_fuzzers
	for f in build-fuzz/fuzz/*_fuzzer; do \
	    echo "== $$f"; mkdir -p build-fuzz/corpus/$$(basename $$f); \
	    $$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=1024 build-fuzz/corpus/$$(basename $$f) \
	        fuzz/seeds/$$(basename $$f) || exit 1; \
	done

bench: build
	./$(BUILD)/bench/tarn_bench
	python3 bench/terminal_bench.py ./$(BUILD)/tarn --text-kb 63
	python3 bench/long_line_cost.py ./$(BUILD)/bench/tarn_long_line_keys

format:
	find src tests fuzz bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check:
	find src tests fuzz bench -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
