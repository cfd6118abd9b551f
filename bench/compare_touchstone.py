#!/usr/bin/python3
"""Runs bench_touchstone's file read and scikit-rf's reader interleaved.

Writes one 100,001-frequency one-port file (Hz, S, RI, about 4 MB), hands
it to both, and in each round times the benchmark's BM_ReadS1pFile once
(Google Benchmark's mean over its iterations) and the peer's median of a
few reads, so both see the same machine load. Prints the medians over the
rounds, the ratio the goal is stated in, and the result's bytes per
frequency. Usage: bench/compare_touchstone.py [--rounds N] [--bench PATH]
"""
import argparse
import json
import math
import os
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
FREQUENCIES = 100_001
GOAL_MS = 30.0
GOAL_RATIO = 20.0


def write_sweep(path):
    """A series resonance at 2 GHz swept from 1 to 3 GHz, as bench_touchstone makes it."""
    lines = ["! generated sweep", "# Hz S RI R 50"]
    for k in range(FREQUENCIES):
        f = 1e9 + 2e9 * k / (FREQUENCIES - 1)
        x = 120.0 * (f / 2e9 - 2e9 / f)
        r = 35.0
        d = (r + 50) ** 2 + x * x
        lines.append(f"{f:.0f} {((r - 50) * (r + 50) + x * x) / d:.10f} {100 * x / d:.10f}")
    path.write_text("\n".join(lines) + "\n")


def run_bench(bench, path):
    out = subprocess.run([bench, "--benchmark_filter=^BM_ReadS1pFile/", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True,
                         env=dict(os.environ, TARQUIL_S1P=str(path))).stdout
    b = json.loads(out)["benchmarks"][0]
    if b.get("error_occurred"):
        sys.exit(f"bench_touchstone: {b.get('error_message')}")
    scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
    return b["real_time"] * scale, b["bytes_per_frequency"]


def run_peer(path):
    out = subprocess.run([str(HERE / "peer_touchstone.py"), str(path), "--rounds", "3"],
                         check=True, capture_output=True, text=True).stdout
    return float(re.search(r"median_ms=([0-9.]+)", out).group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--bench",
                        default=str(HERE.parent / "build/default/bench/bench_touchstone"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "sweep.s1p"
        write_sweep(path)
        size = path.stat().st_size
        ours, peer, ratios, per_frequency = [], [], [], math.nan
        for r in range(args.rounds):
            ms, per_frequency = run_bench(args.bench, path)
            peer_ms = run_peer(path)
            ours.append(ms)
            peer.append(peer_ms)
            ratios.append(peer_ms / ms)
            print(f"round {r + 1} of {args.rounds}: {ms:.2f} ms, peer {peer_ms:.1f} ms",
                  file=sys.stderr, flush=True)
    print(f"medians of {args.rounds} interleaved rounds, {FREQUENCIES} frequencies, "
          f"{size / 1e6:.2f} MB")
    print(f"tarquil_formats: {statistics.median(ours):.2f} ms (goal < {GOAL_MS:.0f} ms)")
    print(f"scikit-rf:       {statistics.median(peer):.1f} ms")
    print(f"ratio: {statistics.median(ratios):.1f} x (median of the rounds' ratios; "
          f"goal >= {GOAL_RATIO:.0f})")
    print(f"result: {per_frequency:.2f} bytes per frequency (8 for the frequency, 16 for S11)")


if __name__ == "__main__":
    main()
