#!/usr/bin/env python3
"""Writes the seven balance tables, assets/tables/*.json, from the curves below.

Retune a curve here, run the script, rebuild: the tables are compiled into the game.
  scripts/make-tables.py            rewrite the tables
  scripts/make-tables.py --check    exit 1 if the committed tables differ from the curves
  scripts/make-tables.py --report   print what the curves mean in play (repetitions, seconds)

How the game uses the numbers:
  * A workout repetition lasts 3 / speed seconds (speed of the open panel's speed level) and pays
    the three parts' multiply x income at their weight levels. Row r serves level r + 1.
  * A weight or speed upgrade at level L costs that row's price; the panel stops at the last row.
  * Client c plays tournament rows 5c ... 5c + 4; a row's opponentLevel k reads opponent row
    k - 1, whose lock levels + 1 are the levels the client is asked to reach first.
  * The fight reads player-fight rows 0 (attackCD, healthPoint) and 2 (damage), opponent row 0.
Integers are written as plain integers: a whole-number member written as 12.0 reads 0.
"""

import argparse
import json
import math
import pathlib
import sys

LEVELS = 100          # idle rows: every level a body part can reach
CLIENTS = 10
MATCHES = 5           # per client; the tournament table has one row per match
OPPONENTS = CLIENTS * MATCHES
PLAYER_ROWS = 10

PARTS = ("Arm", "Leg", "Body")
INCOME_BASE = {"Arm": 3, "Leg": 4, "Body": 5}       # income per repetition at weight level 1
INCOME_GROWTH = 1.06                                 # per weight level
PRICE_FACTOR = {"Arm": 0.9, "Leg": 1.0, "Body": 1.1}
REPS_FIRST = 10.0      # repetitions of total income the first upgrade costs
REPS_GROWTH = 1.02     # each level's upgrade costs this many times more repetitions
SPEED_REPS = 1.25      # a speed upgrade costs this many times a weight upgrade
EXERCISE_REPS = 5.0    # an exercise costs this many weight upgrades of its level
SPEED_FIRST, SPEED_LAST = 1.0, 3.5
SPEED_BEND = 1.3       # above 1 the speed rises slowly at first, so no upgrade is quicker than the last
STAGE = 10             # weight levels per machine stage; each stage adds STAGE_BONUS to multiply
STAGE_BONUS = 0.1
LOCK_RATE = {"Arm": 2.0, "Leg": 1.9, "Body": 1.8}   # required level ~ rate x opponent level


def nice(x):
    """Rounds a price to two significant digits below 1000 and three above."""
    if x < 10:
        return max(1, int(round(x)))
    digits = 2 if x < 1000 else 3
    step = 10 ** (int(math.floor(math.log10(x))) - digits + 1)
    return int(round(x / step) * step)


def rising(values):
    """Makes a sequence of integers strictly increasing, keeping each value at least as given."""
    out = []
    for v in values:
        out.append(v if not out or v > out[-1] else out[-1] + 1)
    return out


def multiply(level):
    return round(1.0 + STAGE_BONUS * ((level - 1) // STAGE), 2)


def speed(level):
    t = (level - 1) / (LEVELS - 1)
    return round(SPEED_FIRST + (SPEED_LAST - SPEED_FIRST) * t ** SPEED_BEND, 2)


def incomes():
    return {p: rising(int(round(INCOME_BASE[p] * INCOME_GROWTH ** (l - 1)))
                      for l in range(1, LEVELS + 1)) for p in PARTS}


def total_income(inc, level):
    return sum(multiply(level) * inc[p][level - 1] for p in PARTS)


def reps(level):
    return REPS_FIRST * REPS_GROWTH ** (level - 1)


def idle_rows():
    inc = incomes()
    price = {}
    for p in PARTS:
        base = [reps(l) * total_income(inc, l) * PRICE_FACTOR[p] for l in range(1, LEVELS + 1)]
        price["weight" + p] = rising(nice(b) for b in base)
        price["speed" + p] = rising(nice(b * SPEED_REPS) for b in base)
        price["exercise" + p] = rising(nice(b * EXERCISE_REPS) for b in base)
    rows = []
    for l in range(1, LEVELS + 1):
        i = l - 1
        rows.append({
            "level": l,
            "weightCostArm": price["weightArm"][i], "weightCostLeg": price["weightLeg"][i],
            "weightCostBody": price["weightBody"][i],
            "incomeArm": inc["Arm"][i], "incomeLeg": inc["Leg"][i], "incomeBody": inc["Body"][i],
            "speedCostArm": price["speedArm"][i], "speedCostLeg": price["speedLeg"][i],
            "speedCostBody": price["speedBody"][i],
            "speed": speed(l),
            "exerciseCostArm": price["exerciseArm"][i], "exerciseCostLeg": price["exerciseLeg"][i],
            "exerciseCostBody": price["exerciseBody"][i],
            "multiply": multiply(l),
        })
    return rows


def player_rows():
    # Row 0 is the client at the bell (attackCD, healthPoint) and row 2 his blow (damage): with
    # the opponent's row 0 a tapping client wins in about 9 blows and takes about a fifth of his
    # health in return; a client left alone loses.
    return [{
        "punchDamage": float(10 + 2 * i), "punchCD": round(0.8 - 0.02 * i, 2),
        "damage": float(8 + 2 * i), "kickDamage": float(15 + 3 * i),
        "kickCD": round(1.2 - 0.03 * i, 2), "attackCD": round(0.8 - 0.02 * i, 2),
        "healthPoint": float(150 + 25 * i),
    } for i in range(PLAYER_ROWS)]


def lock(part, k):
    return max(0, int(round(LOCK_RATE[part] * k)) - 1)


def opponent_rows():
    rows = []
    for k in range(1, OPPONENTS + 1):
        low = round(4 * 1.05 ** (k - 1), 1)
        rows.append({
            "damageMin": low, "damageMax": round(low * 1.5, 1),
            "attackCD": round(max(0.9, 1.4 - 0.01 * (k - 1)), 2),
            "healthPoint": float(round(100 * 1.06 ** (k - 1))),
            "lockLevelArm": lock("Arm", k), "lockLevelLeg": lock("Leg", k),
            "lockLevelBody": lock("Body", k),
        })
    return rows


def tournament_rows():
    return [{"tournamentID": m // MATCHES, "matchID": m % MATCHES, "opponentLevel": m + 1,
             "reward": 500 * (m // MATCHES + 1)} for m in range(CLIENTS * MATCHES)]


def reward_rows():
    # rewardMPS money, rewardCD seconds of wait.
    return [{"rewardMPS": nice(5 * 1.8 ** c), "rewardCD": 1800 + 900 * c}
            for c in range(CLIENTS)]


def costume_char_rows():
    return [{"idPlayer": c, "hair": c % 6, "beard": (2 * c) % 4, "clothes": c % 8,
             "hairColor": (3 * c) % 5, "headBand": c % 3, "eyes": c % 4, "gloves": c % 5}
            for c in range(CLIENTS)]


def costume_enemy_rows():
    # One look per opponent level.
    return [{"idEnemy": k, "hair": (5 * k) % 6, "beard": k % 4, "clothes": (3 * k) % 8,
             "hairColor": k % 5, "headBand": (2 * k) % 3, "eyes": (k + 1) % 4,
             "gloves": (2 * k) % 5, "skin": k % 4} for k in range(OPPONENTS)]


TABLES = {
    "idle": idle_rows,
    "player": player_rows,
    "opponent": opponent_rows,
    "dataCostumeChar": costume_char_rows,
    "dataCostumeEnemy": costume_enemy_rows,
    "dataTournament": tournament_rows,
    "dataReward": reward_rows,
}


def text(rows):
    lines = ",\n".join("  " + json.dumps(r, separators=(", ", ": ")) for r in rows)
    return '{"data": [\n' + lines + "\n]}\n"


def report():
    inc = incomes()
    rows = idle_rows()
    print("level  speed  income/rep  weightArm  reps  seconds")
    for l in (1, 2, 5, 10, 20, 30, 50, 75, 100):
        r = rows[l - 1]
        per_rep = total_income(inc, l)
        period = 3 / r["speed"]
        n = r["weightCostArm"] / per_rep
        print(f"{l:5}  {r['speed']:5.2f}  {per_rep:10.1f}  {r['weightCostArm']:9}  "
              f"{n:4.1f}  {n * period:7.1f}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=pathlib.Path,
                    default=pathlib.Path(__file__).resolve().parent.parent / "assets" / "tables")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--report", action="store_true")
    args = ap.parse_args()
    if args.report:
        report()
        return 0
    stale = []
    for name, rows in TABLES.items():
        path = args.out / (name + ".json")
        body = text(rows())
        if args.check:
            if not path.exists() or path.read_text() != body:
                stale.append(str(path))
        else:
            args.out.mkdir(parents=True, exist_ok=True)
            path.write_text(body)
    if stale:
        print("tables differ from scripts/make-tables.py: " + ", ".join(stale) +
              "; run the script and commit the result", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
