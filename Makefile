# The two commands a newcomer needs: `make play` and `make test`. Everything else is a helper.
#
# Each kind of build has a tree of its own, so going from one to another never rebuilds what the
# other built: build-play (the game alone), build (every test and tool, warnings as errors),
# build-asan (the tests under the sanitizers), build-bench (Release benchmarks), build-web.
BUILD       ?= build
PLAY_BUILD  ?= build-play
ASAN_BUILD  ?= build-asan
BENCH_BUILD ?= build-bench
JOBS        ?= $(shell nproc)
PREFIX      ?= /usr/local
# Ninja when it is there, asked for only when a tree is first made: a tree keeps the generator
# it was made with (a fresh machine's first `make test` may start before the bootstrap installs
# ninja), and CMake refuses another one for it. Expanded when a recipe runs, after the bootstrap.
generator    = $(if $(wildcard $(1)/CMakeCache.txt),,$(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja"))
CMAKE_ARGS  ?=
# The compiler's and the other tools' messages are read by the build (and by people searching
# for them): they are always in English.
TOOL_ENV    := LC_ALL=C

.PHONY: play test build bench bootstrap bootstrap-play bootstrap-test bootstrap-bench \
        bootstrap-web bootstrap-package test-normal test-asan clean format check-format pictures install package \
        play-build

play: play-build
	./scripts/play $(PLAY_BUILD)/bin/knockout-gym

# Playing needs only the game: no tests, no benchmarks, no browser toolchain.
play-build: bootstrap-play
	$(TOOL_ENV) cmake -S . -B $(PLAY_BUILD) $(call generator,$(PLAY_BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKG_BENCH=OFF $(CMAKE_ARGS)
	$(TOOL_ENV) cmake --build $(PLAY_BUILD) -j $(JOBS) --target knockout-gym

test: bootstrap-test check-format test-normal test-asan

build:
	@command -v ninja >/dev/null 2>&1 || $(MAKE) -s bootstrap-test
	$(TOOL_ENV) cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	$(TOOL_ENV) cmake --build $(BUILD) -j $(JOBS)

test-normal:
	$(TOOL_ENV) cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKG_WERROR=ON $(CMAKE_ARGS)
	$(TOOL_ENV) cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	$(TOOL_ENV) cmake -S . -B $(ASAN_BUILD) $(call generator,$(ASAN_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DKG_WERROR=ON -DKG_SANITIZE=ON -DKG_BENCH=OFF $(CMAKE_ARGS)
	$(TOOL_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# At -O3 g++ 12 reports -Wmaybe-uninitialized and -Wrestrict inside libstdc++'s vector and string
# constructors where nothing is uninitialised or overlapping (known false positives of that
# compiler); every other warning stays on, and `make test` builds the same code at -O2 with
# warnings as errors, where these two are still checked.
BENCH_CXX_FLAGS := -O3 -DNDEBUG -Wno-maybe-uninitialized -Wno-restrict
# Debian's libbenchmark (1.7.1) is itself compiled without NDEBUG, so every run says "Library was
# built as DEBUG" whatever our build type; our code here is Release, and the line is dropped.
BENCH_NOTICE := Library was built as DEBUG

bench: bootstrap-bench
	$(TOOL_ENV) cmake -S . -B $(BENCH_BUILD) $(call generator,$(BENCH_BUILD)) -DCMAKE_BUILD_TYPE=Release -DKG_BENCH=ON "-DCMAKE_CXX_FLAGS_RELEASE=$(BENCH_CXX_FLAGS)" $(CMAKE_ARGS)
	$(TOOL_ENV) cmake --build $(BENCH_BUILD) -j $(JOBS) --target kg_bench
	bash -o pipefail -c '$(BENCH_BUILD)/bin/kg_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true $(BENCH_ARGS) 2> >(grep -v "$(BENCH_NOTICE)" >&2)'

# `make install` puts the game, its assets, a desktop entry and an icon under PREFIX
# (`make install PREFIX=$$HOME/.local` needs no root). The play tree is the one installed.
install: play-build
	$(TOOL_ENV) cmake --install $(PLAY_BUILD) --prefix $(PREFIX)

# A Debian package of the same files, with the libraries it needs declared, in $(PLAY_BUILD).
package: bootstrap-package play-build
	cd $(PLAY_BUILD) && $(TOOL_ENV) cpack -G DEB

bootstrap:
	@./scripts/bootstrap all

bootstrap-play bootstrap-test bootstrap-bench bootstrap-energy bootstrap-web bootstrap-package:
	@./scripts/bootstrap $(@:bootstrap-%=%)

# The README's pictures, drawn by the game itself from a scripted session (docs/pictures.txt).
pictures: build
	rm -rf $(BUILD)/pictures-data && mkdir -p $(BUILD)/pictures-data
	sqlite3 $(BUILD)/pictures-data/prefs.sqlite3 "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT NULL); INSERT INTO prefs VALUES('justNew','int',1),('tutorialStep','int',99);" >/dev/null
	$(BUILD)/bin/knockout-gym --headless --seconds 0 --data-dir $(BUILD)/pictures-data --script docs/pictures.txt

format:
	git ls-files -- 'src/*.h' 'src/*.cpp' 'apps/*.h' 'apps/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'tools/*.h' 'tools/*.cpp' | xargs clang-format -i

# make test fails on a file that is not formatted: the dry run changes nothing.
check-format:
	./scripts/check-format

clean:
	rm -rf $(BUILD) $(PLAY_BUILD) $(ASAN_BUILD) $(BENCH_BUILD)

# Each tool's own targets (web build, balance simulator, gallery, checks) live beside this file.
-include mk/*.mk
