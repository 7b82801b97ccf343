# The gallery: every screen a player meets, drawn by the game itself from the scripted sessions
# in tools/gallery/*.txt into docs/gallery/ (an index page beside the pictures). The
# `layout_check` test of `make test` plays the same sessions and checks each pictured frame.
.PHONY: gallery

gallery:
	@command -v ninja >/dev/null 2>&1 || $(MAKE) -s bootstrap
	$(TOOL_ENV) cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	$(TOOL_ENV) cmake --build $(BUILD) -j $(JOBS) --target kg_gallery
	rm -f docs/gallery/*.png
	$(BUILD)/bin/kg_gallery --out docs/gallery --index docs/gallery/README.md tools/gallery/*.txt
