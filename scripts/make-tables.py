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

LEVELS = 135           # idle rows: every level a body part can reach
CLIENTS = 10
MATCHES = 5           # per client; the tournament table has one row per match
OPPONENTS = CLIENTS * MATCHES
PLAYER_ROWS = 10

PARTS = ("Arm", "Leg", "Body")
INCOME_BASE = {"Arm": 20, "Leg": 25, "Body": 30}  # income per repetition of each part
# Few, large steps. Every weight level multiplies its part's income by its segment's multiply step
# (about +2 % of the whole early on), through the float `multiply` column that all parts share; a
# part's stage multiplies its integer income column by the segment's factor (+25 % of the whole or
# more while the factor is about 2). Each SEGMENTS row, from its first level on: the levels between
# two stages of a part, the stage factor, the multiply step, and the stagger (arm, leg, body): a
# part's stages come at first + offset + k x period, so that a greedy player's large steps come one
# at a time; the levels before the first row step by its multiply. A large step comes once the
# player has bought the small ones before it, so the time between two is about the payback times
# the growth of those small steps: as the paybacks grow over the first hour the stages come closer
# (every 10 levels of a part, then every 3, one part a level), and after it they thin out and
# shrink in steps towards a long tail without stages, whose small steps keep its prices within 32
# bits while its levels take days of a player's visits. Where the stages end, the multiply step
# tapers over three levels (58 to 60) instead of halving at once: prices never fall, so a level
# past a halved step would cost what the one before it did for half the gain, and its payback would
# double in one level; a player buying the cheapest first met that as a wall at about two hours.
SEGMENTS = [
    (11, 10, 2.0, 1.066, (0, 3, 6)), (38, 3, 2.075, 1.066, (1, 2, 3)),
    (50, 6, 1.526, 1.0448, (0, 2, 4)), (58, 10, 1.0, 1.0382, (0, 3, 6)),
    (59, 10, 1.0, 1.0325, (0, 3, 6)), (60, 10, 1.0, 1.0277, (0, 3, 6)),
    (61, 10, 1.0, 1.0236, (0, 3, 6)),
    (71, 10, 1.0, 1.0114, (0, 0, 0)),
]
# The workout's pace over the levels: each SPEED_STEPS row (first level, step) multiplies the
# pace by its step a level. Early steps are large, so that a player who buys speed works out (and
# levels up) clearly faster than one who waits; later ones add about what one part's weight level
# adds to the whole, so that a player who buys the cheapest first keeps speed and weight in step.
SPEED_STEPS = [(3, 1.0659), (15, 1.0316), (38, 1.0122), (50, 1.0069)]
SPEED_TUTORIAL_STEP = 1.03
# Prices are set from the payback a purchase should have: the seconds of play its added income
# takes to earn its price back, when the other tracks stand at the same level. ln(payback) is
# interpolated linearly between the PAYBACK knots (level, seconds): one ramp without a jump, so
# that the last levels take days of a player's visits. A new stage's multiply comes on top as a
# bargain.
PAYBACK = [
    (1, 386), (30, 836), (38, 1205), (44, 2663), (52, 2869), (58, 7215), (66, 10301),
    (74, 61739), (135, 87347),
]
PRICE_FACTOR = {"Arm": 0.95, "Leg": 1.0, "Body": 1.05}  # the parts a little apart, not in lockstep
SPEED_FACTOR = 0.781     # a speed upgrade's payback against a weight upgrade's of its level
TUTORIAL_WEIGHT_PRICE = 150
EXERCISE_FACTOR = 1.0  # the exercise members (read by nothing): this many weight upgrades
INT_MAX = 2**31 - 1    # integer members are 32-bit
LOCK_RATE = {"Arm": 1.2, "Leg": 1.15, "Body": 1.1}  # required level ~ rate x opponent level
CLAIM_FIRST = 15000    # what the first client's reward claim pays at least: ten minutes of a new gym
CLAIM_GROWTH = 4.0


def nice(x):
    """Rounds a price to two significant digits below 100 and three above."""
    if x < 10:
        return max(1, int(round(x)))
    digits = 2 if x < 100 else 3
    step = 10 ** (int(math.floor(math.log10(x))) - digits + 1)
    return int(round(x / step) * step)


def rising(values):
    """Makes a sequence of integers strictly increasing, keeping each value at least as given."""
    out = []
    for v in values:
        out.append(v if not out or v > out[-1] else out[-1] + 1)
    return out


def segment(level):
    return ([seg for seg in SEGMENTS if seg[0] <= level] or SEGMENTS[:1])[-1]


def growth(level):
    """The weight level's own step from the level below it (the stage's factor apart)."""
    return segment(level)[3]


def multiply(level):
    m = 1.0
    for l in range(2, level + 1):
        m *= growth(l)
    return float(f"{m:.6g}")


def is_stage(part, level):
    first, period, _, _, offsets = segment(level)
    k = level - first - offsets[PARTS.index(part)]
    return level >= first and k >= 0 and k % period == 0


def speed(level):
    # Level 2 is the tutorial's purchase, a small step that every player makes.
    if level == 1:
        return 1.0
    v = SPEED_TUTORIAL_STEP
    for l in range(3, level + 1):
        v *= [step for first, step in SPEED_STEPS if first <= l][-1]
    return round(v, 4)


def incomes():
    # A part's stage multiplies its whole income column from that level on; the multiply column
    # carries the small steps that all parts share.
    out = {}
    for p in PARTS:
        inc, col = float(INCOME_BASE[p]), []
        for l in range(1, LEVELS + 1):
            if is_stage(p, l):
                inc *= segment(l)[2]
            col.append(int(round(inc)))
        out[p] = col
    return out


def part_income(inc, part, level):
    return multiply(level) * inc[part][level - 1]


def total_income(inc, level):
    return sum(part_income(inc, p, level) for p in PARTS)


def payback(level):
    for (l0, p0), (l1, p1) in zip(PAYBACK, PAYBACK[1:]):
        if level <= l1 or (l1, p1) == PAYBACK[-1]:
            t = (level - l0) / (l1 - l0)
            return p0 * (p1 / p0) ** t
    return PAYBACK[0][1]


def idle_rows():
    for (l0, p0), (l1, p1) in zip(PAYBACK, PAYBACK[1:]):
        if l1 <= l0 or p1 < p0:
            raise SystemExit(f"PAYBACK knots must rise: ({l0}, {p0}) then ({l1}, {p1})")
    inc = incomes()
    price = {}
    last = LEVELS  # the last row's prices buy nothing (the panel stops there); kept in step
    for p in PARTS:
        weight, spd, exercise = [], [], []
        for l in range(1, LEVELS + 1):
            n = min(l + 1, last)
            pace = speed(l)
            # The level's own growth; a new stage's multiply comes on top as a bargain.
            gain_w = multiply(l) * inc[p][l - 1] * (growth(n) - 1) * pace / 3
            gain_s = total_income(inc, l) * max(speed(n) - pace, 0.001) / 3
            weight.append(payback(l) * gain_w * PRICE_FACTOR[p])
            spd.append(payback(l) * gain_s * SPEED_FACTOR * PRICE_FACTOR[p])
            if l == 1 and p == "Arm":
                # The tutorial's first purchase is made from the first start's money and the tap
                # bonus (160); its second within reach a few seconds after it.
                weight[-1] = min(weight[-1], TUTORIAL_WEIGHT_PRICE)
                spd[-1] = min(spd[-1], weight[-1] * 1.05)
            exercise.append(weight[-1] * EXERCISE_FACTOR)
        price["weight" + p] = rising(nice(x) for x in weight)
        price["speed" + p] = rising(nice(x) for x in spd)
        price["exercise" + p] = rising(nice(x) for x in exercise)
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
    for r in rows:
        for k, v in r.items():
            if isinstance(v, int) and v > INT_MAX:
                raise SystemExit(f"idle row {r['level']} {k} = {v} does not fit a 32-bit integer")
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
    # rewardMPS money per second of the wait, rewardCD seconds of wait: a claim pays their
    # product. The first client's claim is worth about three minutes of a new player's play; each
    # later client's is CLAIM_GROWTH times the one before, with a longer wait.
    return [{"rewardMPS": max(1, nice(CLAIM_FIRST * CLAIM_GROWTH ** c / (1800 + 900 * c))),
             "rewardCD": 1800 + 900 * c} for c in range(CLIENTS)]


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
    for l in (l for l in (1, 2, 5, 10, 20, 30, 50, 75, 100, LEVELS) if l <= LEVELS):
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
