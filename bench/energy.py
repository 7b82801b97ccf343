#!/usr/bin/env python3
"""What the window game costs the machine: CPU time per second of wall time, in the gym, in a
fight, unfocused, hidden and covered, for one or more builds side by side.

    bench/energy.py [--seconds 60] [--fight-seconds 20] [--runs 3] [--cpu 12,13] NAME=BINARY ...

Each run starts the game as `make play` does (scripts/play, the renderer left to the game) on a
virtual 1080 x 1920 display of its own, for a returning player (past the intro and the
tutorial) on a fresh save, and drives it with real X events (xdotool): clicks for the fight,
the input focus moved to the root window for "unfocused", the window unmapped for "hidden",
another window (xmessage) mapped over the whole screen for "covered", the game keeping the focus.
The game is pinned to two cores (--cpu; a CPU rasteriser uses more than one) and the builds take turns, round after round, so the
machine's load falls on all of them alike. A fight ends on its own after about half a minute,
so it is measured from the bell for --fight-seconds. Prints, per build and state, the medians
of the game's CPU share, the X server's, and the game's own --stats line of the last run;
--shots DIR keeps a picture of each state from the middle of its measurement.
Needs Xvfb, xdotool and, for "covered", xmessage (x11-utils).
"""
import argparse
import os
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PLAY = os.path.join(HERE, "..", "scripts", "play")
TICK = os.sysconf("SC_CLK_TCK")
WIDTH, HEIGHT = 1080, 1920
# Where the gym's MATCH and the match panel's FIGHT! sit, in window pixels at 1080 x 1920.
MATCH = (887, 212)
FIGHT = (539, 1583)
STATES = ("gym", "fight", "unfocused", "hidden", "covered")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def seed(directory):
    db = sqlite3.connect(os.path.join(directory, "prefs.sqlite3"))
    db.executescript(
        "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
        "CHECK(type IN ('int','float','string')), value NOT NULL);"
        "INSERT INTO prefs VALUES('justNew','int',1),('tutorialStep','int',99);")
    db.close()


def xdo(env, *args):
    return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True,
                          text=True, timeout=20).stdout.strip()


def click(env, window, point):
    xdo(env, "mousemove", "--window", window, str(point[0]), str(point[1]))
    xdo(env, "click", "1")


def measure(binary, state, args, env, xvfb_pid):
    data = tempfile.mkdtemp(prefix="kg-energy-")
    seed(data)
    game_env = {k: v for k, v in env.items() if not k.startswith("SDL_RENDER")}
    command = [PLAY, binary, "--data-dir", data, "--stats"]
    if args.shots:
        # A picture half way through the measured stretch, to see the state was the one meant.
        middle = 6 + (11.5 + args.fight_seconds / 2 if state == "fight" else 1 + args.seconds / 2)
        command += ["--screenshot", os.path.join(args.shots, f"{os.path.basename(binary)}-"
                                                 f"{state}.png"), "--at", f"{middle:.1f}"]
    game = subprocess.Popen(
        ["taskset", "-c", str(args.cpu), *command],
        env=game_env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    cover = None
    try:
        window = None
        for _ in range(100):  # the window shows within a few seconds
            found = subprocess.run(["xdotool", "search", "--pid", str(game.pid), "--name",
                                    "Knockout Gym"], env=env, capture_output=True, text=True)
            if found.returncode == 0 and found.stdout.split():
                window = found.stdout.split()[0]
                break
            if game.poll() is not None:
                raise RuntimeError(f"{binary} ended before its window showed")
            time.sleep(0.2)
        if window is None:
            raise RuntimeError(f"{binary}: no window after 20 s")
        xdo(env, "windowfocus", "--sync", window)
        time.sleep(6)  # the loading scene, then the gym settles
        seconds = args.seconds
        if state == "fight":
            click(env, window, MATCH)
            time.sleep(1.5)
            click(env, window, FIGHT)
            time.sleep(10)  # the arena, the countdown, the bell and both fighters released
            seconds = args.fight_seconds
        elif state == "unfocused":
            root = xdo(env, "search", "--maxdepth", "0", "--name", "")
            xdo(env, "windowfocus", root.split()[0])
            time.sleep(1)
        elif state == "hidden":
            xdo(env, "windowunmap", "--sync", window)
            time.sleep(1)
        elif state == "covered":
            # No window manager here: the newest window is mapped on top of the game's.
            cover = subprocess.Popen(["xmessage", "-geometry", f"{WIDTH}x{HEIGHT}+0+0",
                                      "covering the game"], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            xdo(env, "search", "--sync", "--classname", "xmessage")
            time.sleep(1)
        c0, x0, w0 = cpu_seconds(game.pid), cpu_seconds(xvfb_pid), time.monotonic()
        time.sleep(seconds)
        c1, x1, w1 = cpu_seconds(game.pid), cpu_seconds(xvfb_pid), time.monotonic()
    finally:
        if cover:
            cover.terminate()
            cover.wait()
        game.send_signal(signal.SIGTERM)  # SDL turns it into the player's quit
        out = game.communicate(timeout=30)[0]
        shutil.rmtree(data, ignore_errors=True)
    stats = next((l for l in out.splitlines() if l.startswith("stats:")), "(no stats)")
    return 100 * (c1 - c0) / (w1 - w0), 100 * (x1 - x0) / (w1 - w0), stats


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--fight-seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cpu", default="12,13", help="the cores the game may use (taskset)")
    parser.add_argument("--states", default=",".join(STATES))
    parser.add_argument("--shots", help="a directory for one picture of each state")
    parser.add_argument("builds", nargs="+", help="NAME=BINARY")
    args = parser.parse_args()
    builds = [b.split("=", 1) for b in args.builds]
    states = args.states.split(",")
    tools = ["Xvfb", "xdotool", "taskset"] + (["xmessage"] if "covered" in states else [])
    for tool in tools:
        if not shutil.which(tool):
            sys.exit(f"energy: {tool} is not installed")

    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                             f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    display = os.read(read, 16).decode().strip()
    os.close(read)
    env = dict(os.environ, DISPLAY=f":{display}")
    env.pop("WAYLAND_DISPLAY", None)
    results = {}
    try:
        for round_ in range(args.runs):
            for state in states:
                for name, binary in builds:
                    game, server, stats = measure(binary, state, args, env, xvfb.pid)
                    cell = results.setdefault((name, state), {"game": [], "x": []})
                    cell["game"].append(game)
                    cell["x"].append(server)
                    cell["stats"] = stats
                    print(f"round {round_ + 1} {name} {state}: game {game:.1f} %, "
                          f"X {server:.1f} %", file=sys.stderr, flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()

    print("| state | build | game, % of a core | X server, % | the game's --stats (last run) |")
    print("|---|---|---|---|---|")
    for state in states:
        for name, _ in builds:
            cell = results[(name, state)]
            game = statistics.median(cell["game"])
            spread = f"{min(cell['game']):.1f}–{max(cell['game']):.1f}"
            print(f"| {state} | {name} | {game:.1f} ({spread}) | "
                  f"{statistics.median(cell['x']):.1f} | {cell['stats']} |")


if __name__ == "__main__":
    main()
