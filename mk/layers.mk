# The folder order of src/layers.txt: `make layers` checks every include against it (the tests
# run the same check) and prints the figures; `make layers-picture` redraws docs/layers.png.
.PHONY: layers layers-picture

layers:
	./scripts/check-layers
	./scripts/check-layers --stats

layers-picture:
	@command -v dot >/dev/null 2>&1 || $(MAKE) -s bootstrap
	./scripts/check-layers --dot | dot -Tpng -Gdpi=100 -o docs/layers.png

# Warnings are errors wherever a developer builds: `make build` (and what builds through it), as
# `make test` already does. `make play` does not ask for it, so a player's newer compiler with a
# new warning still starts the game; after a `make build` the build directory keeps it on.
build: CMAKE_ARGS += -DKG_WERROR=ON
# Not for the benchmarks: their -O3 build is where a newer compiler's false positive would show
# first (the two g++ 12 reports there are switched off in the Makefile), and a benchmark run
# should not stop on one. It has a tree of its own, so the switch rebuilds nothing else.
bench: CMAKE_ARGS += -DKG_WERROR=OFF
