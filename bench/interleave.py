#!/usr/bin/env python3
"""Runs benchmark binaries in turn, one repetition of each at a time, and prints the medians.

    bench/interleave.py --runs 5 --filter 'Reload|Tween' NAME=BINARY [NAME=BINARY ...]

On a shared machine the load changes from minute to minute; running the builds one after the
other, round after round, lets each round's load fall on all of them alike, so their rows can be
read side by side. Each cell is the median over the rounds of a benchmark's real time (or of a
counter such as allocs_per_frame, median_us, ratio); a benchmark one binary lacks shows "-".
"""
import argparse
import json
import statistics
import subprocess
import sys


def run_once(binary, pattern):
    out = subprocess.run(
        [binary, f"--benchmark_filter={pattern}", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    return json.loads(out)["benchmarks"]


SKIP = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
        "iterations", "real_time", "cpu_time", "time_unit", "family_index",
        "per_family_instance_index", "aggregate_name", "bytes_per_second", "items_per_second"}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--filter", default=".")
    ap.add_argument("builds", nargs="+", metavar="NAME=BINARY")
    args = ap.parse_args()
    builds = [b.split("=", 1) for b in args.builds]
    if any(len(b) != 2 for b in builds):
        sys.exit("each build is NAME=BINARY")

    samples = {}  # (benchmark, figure) -> build -> [values]
    order = []
    for rnd in range(args.runs):
        for name, binary in builds:
            print(f"round {rnd + 1}/{args.runs}: {name}", file=sys.stderr)
            for b in run_once(binary, args.filter):
                figures = {f"time ({b['time_unit']})": b["real_time"]}
                figures.update({k: v for k, v in b.items()
                                if k not in SKIP and isinstance(v, (int, float))})
                for fig, value in figures.items():
                    key = (b["name"], fig)
                    if key not in samples:
                        samples[key] = {}
                        order.append(key)
                    samples[key].setdefault(name, []).append(value)

    names = [n for n, _ in builds]
    print("| Benchmark | Figure | " + " | ".join(names) + " |")
    print("|---|---|" + "---|" * len(names))
    for key in order:
        cells = []
        for n in names:
            v = samples[key].get(n)
            cells.append(f"{statistics.median(v):.4g}" if v else "-")
        print(f"| `{key[0]}` | {key[1]} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
