#!/usr/bin/env python3
"""Measures the economy's targets from the simulator's CSVs and prints them as a Markdown table.

  tools/balance/targets.py DIR [--tables TABLES] [--label NAME]

DIR holds the runs of `make balance-runs` (idle, greedy, mixed and pagebound over 480 minutes,
greedy-all with fights and claims, sessions-* over days of 30 minutes); TABLES the reward table
the claims are read from (the committed tables by default). Each line: the target, its goal, and
what the runs measured. --fixed-claims and --no-credit measure the rules of the game before
claims paid minutes of income and the result screen paid the gym's time.
"""

import argparse
import csv
import json
import math
import pathlib
import statistics
import sys

MATCH_SECONDS = 45  # a match with its preview, countdown, result screen and ad


def rows(path):
    if not path.exists():
        return []
    with path.open() as f:
        return [{k: (float(v) if v not in ("",) and _num(v) else v) for k, v in r.items()}
                for r in csv.DictReader(f)]


def _num(v):
    try:
        float(v)
        return True
    except ValueError:
        return False


def income_at(samples, minute):
    best = None
    for s in samples:
        if s["played_min"] <= minute + 1e-9:
            best = s
    return best["income_per_s"] if best else 0


def payback_rise(purchases, window=10, span=480):
    """Largest rise of the (rolling-median) payback within any `window` minutes."""
    pts = [(p["played_min"], p["payback_min"]) for p in purchases
           if p["payback_min"] > 0 and p["played_min"] <= span]
    if len(pts) < 3:
        return 0, 0
    k = 4
    smooth = []
    for i in range(len(pts)):
        lo, hi = max(0, i - k), min(len(pts), i + k + 1)
        smooth.append((pts[i][0], statistics.median(v for _, v in pts[lo:hi])))
    worst, at = 1.0, 0.0
    j = 0
    for i, (t, p) in enumerate(smooth):
        for j2 in range(i + 1, len(smooth)):
            t2, p2 = smooth[j2]
            if t2 > t + window:
                break
            if p > 0 and p2 / p > worst:
                worst, at = p2 / p, t
    return worst, at


def doubling(samples, a=70, b=80):
    ia, ib = income_at(samples, a), income_at(samples, b)
    if ia <= 0 or ib <= ia:
        return math.inf
    return (b - a) * math.log(2) / math.log(ib / ia)


def first_hour(purchases):
    hour = [p for p in purchases if p["played_min"] < 60]
    if not hour:
        return {}
    per_min = len(hour) / 60
    busiest = max(sum(1 for p in hour if int(p["played_min"]) == m) for m in range(60))
    gains = [p["income_after"] / p["income_before"] - 1 for p in hour if p["income_before"] > 0]
    jumps = [p["played_min"] for p in hour
             if p["income_before"] > 0 and p["income_after"] / p["income_before"] >= 1.25]
    marks = [0.0] + jumps + [60.0]
    gap = max(b - a for a, b in zip(marks, marks[1:]))
    return {"per_min": per_min, "busiest": busiest, "median_gain": statistics.median(gains),
            "jumps": len(jumps), "jump_gap": gap, "count": len(hour)}


def last_purchase_day(milestones, session_minutes=30):
    for m in milestones:
        if m["milestone"] == "last purchase" and m["played_min"] != "":
            return m["played_min"] / session_minutes
    return None


def milestone(ms, name):
    for m in ms:
        if m["milestone"] == name and m["played_min"] != "":
            return m["played_min"]
    return None


def claims(d, reward):
    """Each client's claim when the greedy player unlocks him: seconds of income, share of the
    hourly income it adds when claimed as often as it is ready."""
    samples = rows(d / "greedy-all-samples.csv")
    ms = rows(d / "greedy-all-milestones.csv")
    out = []
    for c, r in enumerate(reward):
        at = 1 if c == 0 else milestone(ms, f"client {c + 1}")
        if at is None:
            continue
        inc = income_at(samples, at)
        fixed = r["rewardMPS"] * r["rewardCD"]
        out.append((c, fixed, inc, r["rewardCD"]))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("dir", type=pathlib.Path)
    ap.add_argument("--tables", type=pathlib.Path,
                    default=pathlib.Path(__file__).resolve().parents[2] / "assets" / "tables")
    ap.add_argument("--fixed-claims", action="store_true",
                    help="claims pay only their row (the game before claims paid minutes)")
    ap.add_argument("--no-credit", action="store_true",
                    help="a match pays only its reward (the game before the gym's credit)")
    args = ap.parse_args()
    d = args.dir
    reward = json.loads((args.tables / "dataReward.json").read_text())["data"]
    out = []

    def line(target, goal, value):
        out.append(f"| {target} | {goal} | {value} |")

    for style in ("greedy", "mixed", "pagebound", "idle"):
        samples = rows(d / f"{style}-samples.csv")
        purchases = rows(d / f"{style}-purchases.csv")
        if not samples:
            continue
        if style != "idle":
            rise, at = payback_rise(purchases)
            line(f"{style}: largest payback rise within 10 min (8 h)", "≤ ×2",
                 f"×{rise:.2f} (at {at:.0f} min)")
        dt = doubling(samples)
        line(f"{style}: income doubling time at 70–80 min", "≤ 30 min",
             "no growth" if math.isinf(dt) else f"{dt:.1f} min")
        line(f"{style}: income per second at 1 h / 8 h", "—",
             f"{income_at(samples, 60):,.0f} / {income_at(samples, 480):,.0f}")
        if style in ("greedy", "pagebound", "mixed"):
            fh = first_hour(purchases)
            if fh:
                if style == "greedy":
                    line("greedy, first hour: purchases a minute (busiest minute)", "≤ 5",
                         f"{fh['per_min']:.1f} ({fh['busiest']}; {fh['count']} in all)")
                    line("greedy, first hour: median income gain of a purchase", "≥ +2 %",
                         f"+{fh['median_gain'] * 100:.1f} %")
                    line("greedy, first hour: longest stretch without a +25 % purchase",
                         "≤ 5 min", f"{fh['jump_gap']:.1f} min ({fh['jumps']} such purchases)")
                elif style == "mixed":
                    line("mixed, first hour: median income gain of a purchase", "—",
                         f"+{fh['median_gain'] * 100:.1f} %")
    for style in ("idle", "greedy", "mixed", "pagebound"):
        ms = rows(d / f"sessions-{style}-milestones.csv")
        if not ms:
            continue
        day = last_purchase_day(ms)
        line(f"{style}, 30 min a day: last purchase", "≥ day 14",
             f"day {day:.1f}" if day else "not within the run")
    for c, fixed, inc, wait in claims(d, reward):
        if c > 4:
            break
        pay = fixed if args.fixed_claims else max(fixed, max(300, wait / 6) * inc)
        secs = pay / inc if inc > 0 else math.inf
        share = pay / wait / inc if inc > 0 else math.inf
        line(f"client {c + 1}'s claim when unlocked (greedy with fights)",
             "≥ 300 s of income; ≥ +10 %/h",
             f"{pay:,.0f} = {secs:,.0f} s of income; +{share * 100:.1f} % of hourly earnings")
    samples = rows(d / "greedy-samples.csv")
    if samples:
        if args.no_credit:
            lost = next((s["played_min"] for s in samples
                         if s["income_per_s"] * MATCH_SECONDS > 1000), None)
            line("a won match (1,000) against the gym's pay over its time (greedy)",
                 "never poorer", f"poorer from minute {lost:.1f}" if lost else "never poorer")
        else:
            line("a won match against the gym's pay over its time", "never poorer",
                 "never poorer: the result screen pays the gym's pay for the match's time")
    print("| target | goal | measured |\n|---|---|---|")
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
