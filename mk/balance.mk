# The balance simulator: `make balance` plays the real game with simulated players and draws
# docs/balance/*.png from the CSVs (build/balance/); `make test` runs the table check.
BALANCE_OUT    ?= $(BUILD)/balance
BALANCE_TABLES ?=
BALANCE_BIN    := $(BUILD)/bin/kg-balance
BALANCE_FLAGS  := $(if $(BALANCE_TABLES),--tables $(BALANCE_TABLES))
BALANCE_DAYS   ?= 60

.PHONY: balance balance-runs balance-check-tables

balance: balance-runs
	gnuplot -e "dir='$(BALANCE_OUT)'; before='docs/balance/before'; out='docs/balance'" tools/balance/plots.gp
	python3 tools/balance/report.py $(BALANCE_OUT) docs/balance

balance-runs: build
	mkdir -p $(BALANCE_OUT)
	# The coarse step against 60 fps over the first hour; the runs with the flying bonus spend
	# nearly all their time boosted and play at 60 fps throughout (--fine).
	for s in idle greedy mixed; do $(BALANCE_BIN) --step-check --style $$s $(BALANCE_FLAGS) || exit 1; done
	for s in idle greedy mixed; do \
	  $(BALANCE_BIN) --style $$s --minutes 480 --sample 30 --out $(BALANCE_OUT) --name $$s $(BALANCE_FLAGS) || exit 1; \
	  $(BALANCE_BIN) --style $$s --minutes 480 --sample 30 --bonus --x2 --claims --fights 0.6 --fine \
	    --out $(BALANCE_OUT) --name $$s-all $(BALANCE_FLAGS) || exit 1; \
	  $(BALANCE_BIN) --style $$s --sessions 30 --days $(BALANCE_DAYS) --sample 60 --claims \
	    --out $(BALANCE_OUT) --name sessions-$$s $(BALANCE_FLAGS) || exit 1; \
	done
	# The player who never switches pages: only the open panel's speed sets his pace.
	$(BALANCE_BIN) --style mixed --page-bound --minutes 480 --sample 30 --out $(BALANCE_OUT) --name pagebound $(BALANCE_FLAGS)
	$(BALANCE_BIN) --style mixed --page-bound --sessions 30 --days $(BALANCE_DAYS) --sample 60 --claims \
	  --out $(BALANCE_OUT) --name sessions-pagebound $(BALANCE_FLAGS)

# The committed tables are what scripts/make-tables.py writes.
balance-check-tables:
	python3 scripts/make-tables.py --check

test: balance-check-tables
