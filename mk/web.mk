# The game in a web browser: `make web` builds the page into build-web/site, `make web-serve`
# serves it on this machine, `make test-web` (part of `make test`) plays it in headless Chromium.
WEB_BUILD ?= build-web
WEB_PORT  ?= 8080
WEB_HOST  ?= 127.0.0.1
# Debian's emscripten runs its JavaScript parts on the machine's node, which must find
# Debian's node modules (acorn).
WEB_ENV   := NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

.PHONY: web web-serve test-web

web: bootstrap
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKG_WERROR=ON
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "web: the page is in $(WEB_BUILD)/site (make web-serve to play it)"

web-serve: web
	@echo "web: serving $(WEB_BUILD)/site at http://$(WEB_HOST):$(WEB_PORT)/ (Ctrl-C stops)"
	python3 -m http.server --bind $(WEB_HOST) --directory $(WEB_BUILD)/site $(WEB_PORT)
