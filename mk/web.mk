# The game in a web browser: `make web` builds the page into build-web/site, `make web-serve`
# serves it on this machine, `make test-web` (part of `make test`) plays it in headless Chromium.
WEB_BUILD ?= build-web
WEB_PORT  ?= 8080
WEB_HOST  ?= 127.0.0.1
# Debian's emscripten runs its JavaScript parts on the machine's node, which must find
# Debian's node modules (acorn).
WEB_ENV   := $(TOOL_ENV) NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

.PHONY: web web-serve test-web

# No -Werror here: the web compiler (clang) warns where the native one does not, and a warning in
# a file being edited must not stop everyone's `make test`; the warnings are printed.

web: bootstrap-web
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) $(call generator,$(WEB_BUILD)) -DCMAKE_BUILD_TYPE=Release
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "web: the page is in $(WEB_BUILD)/site (make web-serve to play it)"

web-serve: web
	@echo "web: serving $(WEB_BUILD)/site at http://$(WEB_HOST):$(WEB_PORT)/ (Ctrl-C stops)"
	python3 -m http.server --bind $(WEB_HOST) --directory $(WEB_BUILD)/site $(WEB_PORT)

# The browser test: the page in the system's headless Chromium, driven over the DevTools
# protocol by puppeteer-core (pinned in web/test/package-lock.json, installed into the build
# directory, never downloading a browser), and its picture held to the native host's.
test: test-web

WEB_NODE := $(WEB_BUILD)/node

test-web:
	@if ! command -v chromium >/dev/null 2>&1 && ! command -v chromium-browser >/dev/null 2>&1; then \
	  echo "test-web: skipped (no chromium; scripts/bootstrap test installs it)"; exit 0; fi; \
	if ! command -v npm >/dev/null 2>&1; then \
	  echo "test-web: npm is not installed (scripts/bootstrap test installs it)" >&2; exit 1; fi; \
	$(MAKE) --no-print-directory web && \
	$(TOOL_ENV) cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKG_WERROR=ON $(CMAKE_ARGS) >/dev/null && \
	$(TOOL_ENV) cmake --build $(BUILD) -j $(JOBS) --target knockout-gym && \
	mkdir -p $(WEB_NODE) && \
	cp web/test/package.json web/test/package-lock.json web/test/*.mjs $(WEB_NODE)/ && \
	if ! cmp -s web/test/package-lock.json $(WEB_NODE)/node_modules/.package-lock.json.installed; then \
	  (cd $(WEB_NODE) && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund) && \
	  cp web/test/package-lock.json $(WEB_NODE)/node_modules/.package-lock.json.installed; fi && \
	cd $(WEB_NODE) && KG_SITE=$(abspath $(WEB_BUILD))/site KG_NATIVE=$(abspath $(BUILD))/bin/knockout-gym \
	  node --test play.test.mjs save.test.mjs

# The figures of docs/performance.md's web section (about WEB_MINUTES + 2 minutes).
WEB_MINUTES ?= 10
.PHONY: web-figures
web-figures: web
	mkdir -p $(WEB_NODE)
	cp web/test/package.json web/test/package-lock.json web/test/*.mjs $(WEB_NODE)/
	cd $(WEB_NODE) && (test -d node_modules || PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
	cd $(WEB_NODE) && KG_SITE=$(abspath $(WEB_BUILD))/site KG_MINUTES=$(WEB_MINUTES) node figures.mjs
