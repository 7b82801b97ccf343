# What the game costs a player's machine: `make bench-energy` measures the window game's CPU per
# wall second in the gym, a fight, unfocused, hidden and covered (a virtual display, real X
# events: needs xvfb, xdotool and x11-utils); `make web-frames` the browser page's whole frame
# from a trace, and with WEB_BEFORE=DIR (another build's page, such as a main tree's
# build-web/site) the two pages in turn, WEB_RUNS rounds, their medians side by side.
WEB_RUNS ?= 1
.PHONY: bench-energy web-frames

bench-energy: bootstrap-energy play-build
	python3 bench/energy.py after=$(PLAY_BUILD)/bin/knockout-gym

web-frames: web
	mkdir -p $(WEB_NODE)
	cp web/test/package.json web/test/package-lock.json web/test/*.mjs bench/web-frames.mjs $(WEB_NODE)/
	cd $(WEB_NODE) && (test -d node_modules || PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
	cd $(WEB_NODE) && KG_SITE=$(abspath $(WEB_BUILD))/site \
	  $(if $(WEB_BEFORE),KG_BEFORE=$(abspath $(WEB_BEFORE))) KG_RUNS=$(WEB_RUNS) node web-frames.mjs
