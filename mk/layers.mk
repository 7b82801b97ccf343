# The folder order of src/layers.txt: `make layers` checks every include against it (the tests
# run the same check) and prints the figures; `make layers-picture` redraws docs/layers.png.
.PHONY: layers layers-picture

layers:
	./scripts/check-layers
	./scripts/check-layers --stats

layers-picture:
	@command -v dot >/dev/null 2>&1 || $(MAKE) -s bootstrap
	./scripts/check-layers --dot | dot -Tpng -Gdpi=100 -o docs/layers.png
