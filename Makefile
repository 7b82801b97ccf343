# The two commands a newcomer needs: `make play` and `make test`. Everything else is a helper.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CMAKE_ARGS ?=

.PHONY: play test build bench bootstrap test-normal test-asan clean format check-format pictures

# Playing needs only the game: the tests and benchmarks are left for `make build` and `make test`.
play: bootstrap
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target knockout-gym
	./scripts/play $(BUILD)/bin/knockout-gym

test: bootstrap check-format test-normal test-asan

build:
	@command -v ninja >/dev/null 2>&1 || $(MAKE) -s bootstrap
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

test-normal:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKG_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKG_WERROR=ON -DKG_SANITIZE=ON -DKG_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: bootstrap
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKG_BENCH=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target kg_bench
	$(BUILD)/bin/kg_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

bootstrap:
	@./scripts/bootstrap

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
	rm -rf $(BUILD) $(ASAN_BUILD)

# Each tool's own targets (web build, balance simulator, gallery, checks) live beside this file.
-include mk/*.mk
