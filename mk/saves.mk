# The save's crash probe: `make kill-probe` kills the headless game at random moments of a
# buying session and checks every save it leaves (integrity, money against what was bought,
# the next start). KILL_ROUNDS sets how many rounds (about a second each).
KILL_ROUNDS ?= 100

.PHONY: kill-probe

kill-probe: build
	python3 tools/saves/kill_probe.py $(BUILD)/bin/knockout-gym --rounds $(KILL_ROUNDS)
