# The two commands a new user needs: `make run` builds and starts TARN, `make test` builds it and
# runs every test. The other targets are for developers and CI.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
CMAKE ?= cmake
FUZZ_SECONDS ?= 20
# The fuzz targets to run, by name; empty: every target that was built.
FUZZ_TARGETS ?=
ARGS ?=
# Where `make install` puts the programs and their manual pages; DESTDIR is put in front of it
# for a staged install.
PREFIX ?= /usr/local
DESTDIR ?=
BINDIR = $(DESTDIR)$(PREFIX)/bin
MAN1DIR = $(DESTDIR)$(PREFIX)/share/man/man1
PROGRAMS = tarn paintout paintin
MAN_PAGES = $(PROGRAMS:%=man/%.1)
# The programs are installed without their debugging information (a few hundred KB instead of
# megabytes); INSTALL_PROGRAM="install -m 755" keeps it.
INSTALL_PROGRAM ?= install -m 755 -s

.PHONY: all build run test test-sanitize test-clang test-release tidy fuzz bench install \
	uninstall deb format format-check clean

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

# Everything built and tested with clang as well, in a Release build of its own (optimised,
# without debugging information or assertions).
test-clang:
	scripts/install-deps
	$(CMAKE) -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build build-clang -j $(JOBS)
	ctest --test-dir build-clang --output-on-failure -j $(JOBS)

# A Release build with g++ too, and its tests (the clang build above is one already).
test-release:
	scripts/install-deps
	$(CMAKE) -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTARN_BENCH=OFF
	$(CMAKE) --build build-release -j $(JOBS)
	ctest --test-dir build-release --output-on-failure -j $(JOBS)

# clang-tidy's bugprone and performance checks (.clang-tidy says which are left out, and why)
# over the sources, the tests and the benchmarks, with the compile commands of the clang build;
# every finding fails. It needs the build configured only, not built.
tidy:
	scripts/install-deps
	$(CMAKE) -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release
	run-clang-tidy -p build-clang -j $(JOBS) -quiet '/(src|tests|bench)/'

# The libFuzzer targets, built with clang and run for a bounded time each, starting from their
# seeds in fuzz/seeds/NAME (where there are any). An input that takes more than a second counts
# as a hang; what a target finds is written to build-fuzz/findings.
fuzz:
	scripts/install-deps
	$(CMAKE) -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTARN_FUZZ=ON -DTARN_TESTS=OFF -DTARN_BENCH=OFF
	$(CMAKE) --build build-fuzz -j $(JOBS) --target tarn_fuzzers
	mkdir -p build-fuzz/findings
	for f in $(if $(FUZZ_TARGETS),$(FUZZ_TARGETS:%=build-fuzz/fuzz/%),build-fuzz/fuzz/*_fuzzer); do \
	    name=$$(basename $$f); echo "== $$name"; mkdir -p build-fuzz/corpus/$$name; \
	    seeds=; [ -d fuzz/seeds/$$name ] && seeds=fuzz/seeds/$$name; \
	    $$f -max_total_time=$(FUZZ_SECONDS) -timeout=1 -rss_limit_mb=1024 \
	        -artifact_prefix=build-fuzz/findings/$$name- build-fuzz/corpus/$$name $$seeds \
	        || exit 1; \
	done

# The programs and their manual pages; `make uninstall` removes exactly these files again.
install: build
	install -d $(BINDIR) $(MAN1DIR)
	$(INSTALL_PROGRAM) $(PROGRAMS:%=$(BUILD)/%) $(BINDIR)
	install -m 644 $(MAN_PAGES) $(MAN1DIR)

uninstall:
	rm -f $(PROGRAMS:%=$(BINDIR)/%) $(MAN_PAGES:man/%=$(MAN1DIR)/%)

# The Debian package, built afresh with Debian's build flags: ../tarn_VERSION_ARCH.deb (and its
# debugging symbols, .buildinfo and .changes beside it). The tree is cleaned afterwards.
deb:
	scripts/install-deps
	dpkg-buildpackage -us -uc -b -tc

bench: build
	./$(BUILD)/bench/tarn_bench
	python3 bench/terminal_bench.py ./$(BUILD)/tarn --text-kb 63 --paste-kb 60
	python3 bench/cost_bench.py ./$(BUILD)/tarn
	python3 bench/scroll_cost.py ./$(BUILD)/tarn $(if $(shell command -v nano),--beside nano) $(if $(shell command -v vim),--beside vim)
	python3 bench/program_relay_bench.py ./$(BUILD)/tarn
	python3 bench/long_line_cost.py ./$(BUILD)/bench/tarn_long_line_keys
	python3 bench/undo_cost.py ./$(BUILD)/bench/tarn_undo_keys

format:
	find src tests fuzz bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check:
	find src tests fuzz bench -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) build-sanitize build-clang build-release build-fuzz
