#!/usr/bin/env python3
"""Milestone tables and the economy's targets from the simulator's CSVs.

  report.py CSV_DIR DOC_DIR [TABLES_DIR]   writes DOC_DIR/milestones.md and DOC_DIR/targets.md
CSV_DIR holds the runs on the current tables; DOC_DIR/before the same runs on the tables before
the retuning (kept from that time).
"""
import csv
import json
import pathlib
import subprocess
import sys

PLAYERS = ("idle", "greedy", "mixed", "pagebound")


def rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def summary(d, name):
    p = d / f"{name}-summary.csv"
    return {r["key"]: float(r["value"]) for r in rows(p)} if p.exists() else {}


def milestones(d, name):
    p = d / f"{name}-milestones.csv"
    if not p.exists():
        return None
    return {r["milestone"]: (float(r["played_min"]) if r["played_min"] else None) for r in rows(p)}


def fmt(minutes):
    if minutes is None:
        return "–"
    if minutes < 60:
        return f"{minutes:.1f} m"
    return f"{minutes / 60:.1f} h"


def table(d, before, pattern, title):
    names = None
    lines = []
    for tag, base in (("before", before), ("after", d)):
        if base is None:
            continue
        for p in PLAYERS:
            m = milestones(base, pattern.format(p))
            if m is None:
                continue
            if names is None:
                names = list(m)
                lines.append("| player | " + " | ".join(names) + " |")
                lines.append("|---" * (len(names) + 1) + "|")
            lines.append(f"| {p} ({tag}) | " + " | ".join(fmt(m[n]) for n in names) + " |")
    return f"### {title}\n\nMinutes (m) or hours (h) of play; – not reached.\n\n" + "\n".join(lines) + "\n"


def earned_by(d, name, minutes):
    """Money earned in the first `minutes` of play: held, plus every price paid."""
    held = 0.0
    for r in rows(d / f"{name}-samples.csv"):
        if float(r["played_min"]) <= minutes + 1e-9:
            held = float(r["money"])
    spent = sum(float(r["cost"]) for r in rows(d / f"{name}-purchases.csv")
                if float(r["played_min"]) <= minutes)
    return held + spent


def targets(d, tables):
    out = ["| target | goal | measured |", "|---|---|---|"]
    g = summary(d, "greedy")
    out.append(f"| first purchase affordable after the tutorial | ≤ 30 s | "
               f"{g.get('first_affordable_s', -1):.1f} s |")
    buys = rows(d / "greedy-purchases.csv")
    hour = [float(r["payback_min"]) for r in buys
            if float(r["played_min"]) <= 60 and float(r["payback_min"]) > 0]
    out.append(f"| greedy purchases of the first hour pay back within | ≤ 10 min | "
               f"max {max(hour):.1f} min ({len(hour)} purchases) |")
    pairs = rows(d / "greedy-paybacks.csv")
    ratio = max(float(r["speed_payback_min"]) / float(r["weight_payback_min"]) for r in pairs)
    out.append(f"| speed payback / weight payback at the same moment (8 h) | ≤ 3 | max {ratio:.2f} |")
    useful = [float(r["payback_min"]) for r in buys if float(r["payback_min"]) > 0]
    best = [min(float(r["speed_payback_min"]), float(r["weight_payback_min"])) for r in pairs]
    jump = max((b / a for a, b in zip(best, best[1:]) if a > 0), default=0)
    out.append(f"| payback grows smoothly: largest step between two looks of the greedy player | "
               f"no jumps | × {jump:.2f} (paybacks {min(useful):.1f} … {max(useful):.0f} min) |")
    mg, mi = milestones(d, "greedy"), milestones(d, "idle")
    if mg["level 10"] and mi["level 10"]:
        out.append(f"| idle time to level 10 / greedy time | ≥ 1.5 | "
                   f"{mi['level 10'] / mg['level 10']:.2f} ({fmt(mi['level 10'])} / "
                   f"{fmt(mg['level 10'])}) |")
    worst = None
    for name in ("greedy", "mixed", "greedy-all", "mixed-all"):
        p = d / f"{name}-purchases.csv"
        if not p.exists():
            continue
        for r in rows(p):
            if r["item"].startswith("exercise"):
                delta = float(r["income_after"]) - float(r["income_before"])
                worst = delta if worst is None else min(worst, delta)
    out.append(f"| an exercise never lowers income per second | change ≥ 0 | "
               f"lowest change {worst if worst is not None else 0:+.2f}/s |")
    reward = json.loads((tables / "dataReward.json").read_text())["data"]
    claims = [r["rewardMPS"] * r["rewardCD"] for r in reward]
    five = earned_by(d, "greedy", 5)
    out.append(f"| fresh client claim / money of the first 5 minutes (greedy) | ≤ 1 | "
               f"{claims[0] / five:.2f} ({claims[0]:,} / {five:,.0f}) |")
    grows = all(b > a for a, b in zip(claims, claims[1:]))
    out.append(f"| client claim grows with the clients | rising | "
               f"{'rising' if grows else 'NOT rising'}: " + ", ".join(f"{c:,}" for c in claims) + " |")
    for p in PLAYERS:
        s = summary(d, f"sessions-{p}")
        m = milestones(d, f"sessions-{p}")
        if not s:
            continue
        if p != "idle":
            out.append(f"| {p}, 30 min a day: longest play without an affordable purchase | "
                       f"≤ 15 min | {s['longest_wait_min']:.1f} min |")
        last = m["last purchase"]
        out.append(f"| {p}, 30 min a day: last purchase | ≥ 14 days (420 min of play) | "
                   + (f"{last:.0f} min of play, in day {int(last // 30) + 1}" if last
                      else "not within the run") + " |")
    return "\n".join(out) + "\n"


def main():
    d = pathlib.Path(sys.argv[1])
    doc = pathlib.Path(sys.argv[2])
    tables = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else pathlib.Path("assets/tables")
    before = doc / "before" if (doc / "before").exists() else None
    text = "# Milestones\n\nWritten by `make balance` (tools/balance/report.py).\n\n"
    text += table(d, before, "{}", "Claims level-ups plainly, no videos, fights or client claims (8 h)")
    text += "\n" + table(d, before, "{}-all", "With the flying bonus, doubled level-ups, client claims and a fight every 10 minutes won 6 times in 10 (8 h)")
    text += "\n" + table(d, before, "sessions-{}", "Thirty minutes a day, the welcome-back popup collected (60 days)")
    economy = subprocess.run([sys.executable, str(pathlib.Path(__file__).with_name("targets.py")),
                              str(d), "--tables", str(tables)],
                             check=True, capture_output=True, text=True).stdout
    kept = doc / "before" / "economy-targets.md"
    text += ("\n## The economy's targets\n\nFrom tools/balance/targets.py: the greedy, mixed and "
             "page-bound players over 8 hours, the greedy player with fights and claims, and "
             "30 minutes a day.\n\n")
    if kept.exists():
        text += "### Before (the tables and rules before this retuning)\n\n" + kept.read_text() + "\n"
    text += "### Now\n\n" + economy
    (doc / "milestones.md").write_text(text)
    (doc / "targets.md").write_text("# Targets\n\nWritten by `make balance` from the runs on the "
                                    "current tables.\n\n" + targets(d, tables))


if __name__ == "__main__":
    main()
