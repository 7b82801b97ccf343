#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random moments and checks the save it leaves.

Each round plays a random session (new or returning player: purchases, level-up claims, pauses)
on a data directory of its own, kills it after a random real-time delay, then checks the store:
the SQLite integrity check, the power figure against the bought levels, the ranges of money and
levels, and that the next start on it plays and exits 0.

    tools/saves/kill_probe.py BINARY [--rounds N] [--seed S]
"""
import argparse
import os
import random
import signal
import sqlite3
import subprocess
import tempfile
import time

# Lines every player can play at any time (a fresh one has the intro and tutorial over the HUD).
ANY_TIME = ["wait 1", "wait 0.3", "screentap", "pause\nresume"]
# Episodes a returning player (past the tutorial, money and a level-up waiting) can play; each
# leaves the HUD as it found it, so any order of them plays without a failing line.
EPISODES = [
    "click MainCanvas/Bottom/ArmPage/SpeedButton",
    "click MainCanvas/Bottom/ArmPage/WeightButton",
    "click MainCanvas/Bottom/ArmPage/SpeedButton\nclick MainCanvas/Bottom/ArmPage/WeightButton",
]
ONCE = [
    "click MainCanvas/LevelPanel/LevelUpBtn\nclick MainCanvas/LevelUpPopup/Dialog/ClaimButton",
    "click MainCanvas/LevelPanel/LevelUpBtn\nclick MainCanvas/LevelUpPopup/Dialog/X2Button\n"
    "wait 1.5",
    "click MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1\nwait 1\n"
    "click MainCanvas/PopupUnlock/Dialog/BuyButton\nwait 0.5",
]
SCHEMA = ("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
          "CHECK(type IN ('int','float','string')), value NOT NULL)")


def seed_returning(path, rng):
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute(SCHEMA)
    rows = [("justNew", "int", 1), ("tutorialStep", "int", 99), ("firstTimePlayer", "int", 1),
            ("energyCurrent", "float", float(rng.choice([50012, 200000]))),
            ("playerExp", "float", 125.0)]
    db.executemany("INSERT INTO prefs VALUES(?,?,?)", rows)
    db.commit()
    db.close()


def check(path):
    """Returns None when the store is sound and consistent, else what is wrong."""
    # Read-write: a WAL left by the kill is recovered on open, as the game's next start does.
    db = sqlite3.connect(path)
    verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
    if verdict != "ok":
        return "corrupt: " + verdict
    # Killed before its first commit, a new store may hold no table yet: the next start makes it.
    tables = db.execute("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'").fetchone()[0]
    rows = {k: v for k, v in db.execute("SELECT key, value FROM prefs")} if tables else {}
    db.close()
    bought = sum(int(rows.get("level%s%s" % (p, k), 1)) - 1
                 for p in ("Arm", "Leg", "Body") for k in ("Speed", "Weight"))
    power = int(rows.get("playerPower", 50))
    if not 50 + 5 * bought <= power <= 50 + 7 * bought:
        return "inconsistent: power %d for %d bought levels" % (power, bought)
    if float(rows.get("energyCurrent", 0)) < 0:
        return "inconsistent: money %s" % rows.get("energyCurrent")
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--rounds", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    corrupt = inconsistent = refused = killed = 0
    kinds = {"new": 0, "returning": 0}
    for n in range(args.rounds):
        with tempfile.TemporaryDirectory(prefix="kg-probe-") as data:
            store = os.path.join(data, "prefs.sqlite3")
            returning = rng.random() < 0.5
            kinds["returning" if returning else "new"] += 1
            if returning:
                seed_returning(store, rng)
            script = os.path.join(data, "script.txt")
            with open(script, "w") as f:
                f.write("wait %.2f\n" % rng.uniform(3, 5))
                # One of the two level-up claims (there is one level-up), and the unlock.
                once = [rng.choice(ONCE[:2]), ONCE[2]] if returning else []
                rng.shuffle(once)
                for _ in range(rng.randint(10, 60)):
                    if returning and once and rng.random() < 0.1:
                        f.write(once.pop() + "\n")
                    elif returning and rng.random() < 0.5:
                        f.write(rng.choice(EPISODES) + "\n")
                    else:
                        f.write(rng.choice(ANY_TIME) + "\n")
            game = subprocess.Popen(
                [args.binary, "--headless", "--data-dir", data, "--seconds", "100000",
                 "--seed", str(rng.randint(1, 10**6)), "--script", script],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            time.sleep(rng.uniform(0.02, 0.6))
            game.send_signal(signal.SIGKILL)
            game.wait()
            # A run that ended before the kill (a line that could not be played) is reported.
            if game.returncode == -signal.SIGKILL:
                killed += 1
            else:
                print("round %d: the game ended with %d before the kill: %s"
                      % (n, game.returncode, game.stderr.read().strip()[-200:]))
            problem = check(store) if os.path.exists(store) else None
            if problem:
                print("round %d: %s" % (n, problem))
                if problem.startswith("corrupt"):
                    corrupt += 1
                else:
                    inconsistent += 1
            # Scripts that fail (exit 2) stop before the kill; a next start must still work.
            nxt = subprocess.run([args.binary, "--headless", "--data-dir", data, "--seconds", "1"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if nxt.returncode != 0:
                refused += 1
                print("round %d: next start exit %d: %s" % (n, nxt.returncode, nxt.stderr[:200]))
    print("rounds %d (new %d, returning %d), killed %d: corrupt %d, inconsistent %d, "
          "refused next starts %d" % (args.rounds, kinds["new"], kinds["returning"], killed,
                                      corrupt, inconsistent, refused))
    return 1 if corrupt or inconsistent or refused else 0


if __name__ == "__main__":
    raise SystemExit(main())
