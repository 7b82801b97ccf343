#!/usr/bin/env python3
"""The mastering check: measures every clip of assets/sounds/ as the game hears it (decoded) and
holds each to the house rules.

  measure.py [--sounds DIR] [--doc docs/sound.md] [--write]

For every clip: peak (dBFS), integrated loudness (LUFS), length, sample rate, channels, and for
the loops (NAME_music) the seam: the step from the last sample to the first against the loop's own
steps. Prints the table; with --write puts it into the doc between its table markers, keeping each
row's "plays when" text. Exit status 1 when a rule is broken, listing each broken rule:

  - no clip peaks above -1 dBFS;
  - each effect is within 4 LU of the effects' loudness (their median);
  - a loop's seam step is no larger than its typical step (the 95th percentile of |x[n+1]-x[n]|
    over the loop, per channel), and the level change between the 50 ms either side of the seam
    no larger than the loop's typical change between neighbouring 50-ms windows (its 99th
    percentile: a cut-off tail is continuous but still heard);
  - a loop lasts at least 45 s; every clip is 44.1 kHz; music is stereo;
  - all clips together stay under 2.5 MB (they are all in the browser's download);
  - every clip has a row in the doc saying what plays it.

Needs python3 and oggdec (vorbis-tools) for .ogg clips."""

import argparse
import concurrent.futures
import math
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from loudness import loudness, read_wav  # noqa: E402

PEAK_LIMIT_DB = -1.0
FAMILY_SPREAD_LU = 4.0
MIN_LOOP_SECONDS = 45.0
BUDGET_BYTES = 2_500_000
BEGIN, END = "<!-- clips: begin -->", "<!-- clips: end -->"


def family(name):
    if name.endswith("_music"):
        return "music"
    if name.startswith("voice_"):
        return "voice"
    return "effect"


def db(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(p * (len(s) - 1)))] if s else 0.0


def seam(channels, rate):
    """(worst seam step / typical step, worst seam level jump / typical jump) over the channels.
    The level jump compares 50-ms windows either side of the seam with the jumps between every
    two neighbouring 50-ms windows of the loop (its 99th percentile): a downbeat after the seam
    is as loud as any other downbeat, a cut-off tail is not."""
    ratio, jump = 0.0, 0.0
    w = int(0.05 * rate)
    for ch in channels:
        steps = [abs(ch[i + 1] - ch[i]) for i in range(len(ch) - 1)]
        typical = percentile(steps, 0.95)
        step = abs(ch[0] - ch[-1])
        ratio = max(ratio, step / typical if typical > 0 else (0.0 if step == 0 else math.inf))
        levels = [db(math.sqrt(sum(v * v for v in ch[i:i + w]) / w) + 1e-9)
                  for i in range(0, len(ch) - w + 1, w)]
        jumps = [abs(b - a) for a, b in zip(levels, levels[1:])]
        across = abs(levels[0] - db(math.sqrt(sum(v * v for v in ch[-w:]) / w) + 1e-9))
        typical_jump = percentile(jumps, 0.99)
        jump = max(jump, across / typical_jump if typical_jump > 0 else 0.0)
    return ratio, jump


def decode(path, tmp):
    if path.suffix == ".wav":
        return read_wav(path)
    out = Path(tmp) / (path.stem + ".wav")
    r = subprocess.run(["oggdec", "-Q", "-o", str(out), str(path)], capture_output=True,
                       text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{path}: oggdec cannot decode it: {r.stderr.strip()}")
    return read_wav(out)


def measure(path):
    with tempfile.TemporaryDirectory() as tmp:
        channels, rate = decode(path, tmp)
    m = {
        "name": path.stem, "file": path.name, "family": family(path.stem),
        "bytes": path.stat().st_size, "rate": rate, "channels": len(channels),
        "length": len(channels[0]) / rate if channels else 0.0,
        "peak": db(max((abs(v) for ch in channels for v in ch), default=0.0)),
        "lufs": loudness(channels, rate),
    }
    if m["family"] == "music":
        m["seam"], m["jump"] = seam(channels, rate)
    return m


def check(rows, described, min_loop=MIN_LOOP_SECONDS, budget=BUDGET_BYTES):
    faults = []
    effects = sorted(r["lufs"] for r in rows if r["family"] == "effect")
    centre = effects[len(effects) // 2] if effects else 0.0
    total = sum(r["bytes"] for r in rows)
    for r in rows:
        n = r["file"]
        if r["peak"] > PEAK_LIMIT_DB:
            faults.append(f"{n}: peaks at {r['peak']:.2f} dBFS, over {PEAK_LIMIT_DB:g} dBFS")
        if r["rate"] != 44100:
            faults.append(f"{n}: {r['rate']} Hz, not 44100 Hz")
        if r["family"] == "effect" and abs(r["lufs"] - centre) > FAMILY_SPREAD_LU:
            faults.append(f"{n}: {r['lufs']:.1f} LUFS, {r['lufs'] - centre:+.1f} LU from the "
                          f"effects' {centre:.1f} LUFS (allowed {FAMILY_SPREAD_LU:g})")
        if r["family"] == "music":
            if r["channels"] != 2:
                faults.append(f"{n}: {r['channels']} channel(s); music is stereo")
            if r["length"] < min_loop:
                faults.append(f"{n}: a {r['length']:.1f}-s loop; loops last at least "
                              f"{min_loop:g} s")
            if r["seam"] > 1.0:
                faults.append(f"{n}: the loop's seam steps {r['seam']:.2f} times its typical "
                              "step (a click)")
            if r["jump"] > 1.0:
                faults.append(f"{n}: the level across the loop's seam jumps {r['jump']:.2f} "
                              "times its typical jump (a cut)")
        if r["name"] not in described:
            faults.append(f"{n}: no row in the doc says what plays it")
    if total > budget:
        faults.append(f"the clips take {total} bytes, over the {budget}-byte budget")
    return faults, centre, total


def descriptions(doc):
    """name -> what plays it, from the doc's table rows (| `name` | what | ...)."""
    out = {}
    if doc and doc.exists():
        for line in doc.read_text().splitlines():
            m = re.match(r"\|\s*`([^`]+)`\s*\|([^|]*)\|", line)
            if m:
                out[m.group(1)] = m.group(2).strip()
    return out


def table(rows, described):
    lines = ["| Clip | Plays when | Length (s) | Peak (dBFS) | Loudness (LUFS) | Rate, ch | Seam |",
             "|---|---|---:|---:|---:|---|---|"]
    for r in rows:
        seam_text = f"step {r['seam']:.2f}, level {r['jump']:.2f}" if r["family"] == "music" else ""
        lines.append(f"| `{r['name']}` | {described.get(r['name'], '?')} | {r['length']:.2f} | "
                     f"{r['peak']:.1f} | {r['lufs']:.1f} | {r['rate'] // 1000}.{r['rate'] % 1000 // 100}"
                     f" kHz, {r['channels']} | {seam_text} |")
    return "\n".join(lines)


def main(argv):
    root = Path(__file__).resolve().parents[2]
    ap = argparse.ArgumentParser(description="the mastering check of the game's clips")
    ap.add_argument("--sounds", type=Path, default=root / "assets" / "sounds")
    ap.add_argument("--doc", type=Path, default=root / "docs" / "sound.md")
    ap.add_argument("--write", action="store_true", help="put the table into the doc")
    ap.add_argument("--min-loop", type=float, default=MIN_LOOP_SECONDS, help=argparse.SUPPRESS)
    ap.add_argument("--budget", type=int, default=BUDGET_BYTES, help=argparse.SUPPRESS)
    args = ap.parse_args(argv)
    files = sorted(p for p in args.sounds.iterdir() if p.suffix in (".ogg", ".wav"))
    if not files:
        print(f"measure: no clips in {args.sounds}", file=sys.stderr)
        return 1
    if any(p.suffix == ".ogg" for p in files) and not shutil.which("oggdec"):
        print("measure: needs oggdec to read the clips (apt-get install vorbis-tools; "
              "scripts/bootstrap installs it)", file=sys.stderr)
        return 1
    with concurrent.futures.ProcessPoolExecutor(max_workers=4) as pool:
        try:
            rows = list(pool.map(measure, files))
        except (RuntimeError, ValueError) as e:
            print(f"measure: {e}", file=sys.stderr)
            return 1
    order = {"music": 0, "voice": 1, "effect": 2}
    rows.sort(key=lambda r: (order[r["family"]], r["name"]))
    described = descriptions(args.doc)
    faults, centre, total = check(rows, described, args.min_loop, args.budget)
    text = table(rows, described)
    print(text)
    print(f"\neffects' loudness {centre:.1f} LUFS; {len(rows)} clips, {total} bytes")
    if args.write:
        doc = args.doc.read_text()
        if BEGIN not in doc or END not in doc:
            print(f"measure: {args.doc} has no {BEGIN} ... {END} markers", file=sys.stderr)
            return 1
        head, rest = doc.split(BEGIN, 1)
        _, tail = rest.split(END, 1)
        args.doc.write_text(f"{head}{BEGIN}\n{text}\n{END}{tail}")
    for f in faults:
        print(f"measure: {f}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
