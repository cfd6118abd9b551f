#!/usr/bin/python3
"""Runs bench_chart and the scikit-rf + matplotlib peer interleaved.

Each round runs the floor and heavy-redraw cases of bench_chart once, then
per device pixel ratio one peer drawing of the whole figure and a few
frames of a peer front end that only draws its existing figure again after
set_data, so all of them see the same machine load. Prints the medians over
the rounds and the ratios the benchmark goals are stated in.
Usage: bench/compare_peer.py [--rounds N] [--bench PATH]
"""
import argparse
import json
import pathlib
import re
import statistics
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
CASES = ["BM_Floor", "BM_MemoryFloor", "BM_HeavyRedraw", "BM_HeavyRedrawOneThread",
         "BM_CachedHeavyRedraw", "BM_MemoryFloorDefaultWindow", "BM_HeavyRedrawDefaultWindow",
         "BM_PreviewCycle", "BM_PreviewCycleOneThread", "BM_LinePreviewCycle",
         "BM_LinePreviewCycleOneThread"]


def run_bench(bench):
    out = subprocess.run(
        [bench, "--benchmark_filter=^(" + "|".join(CASES) + ")/", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
        times[b["name"]] = b["real_time"] * scale
    return times


def run_peer(dpr, *options):
    out = subprocess.run([str(HERE / "peer_smith.py"), "--dpr", str(dpr), *options],
                         check=True, capture_output=True, text=True).stdout
    return float(re.search(r"median_ms=([0-9.]+)", out).group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--bench", default=str(HERE.parent / "build/default/bench/bench_chart"))
    args = parser.parse_args()
    samples = {}
    for r in range(args.rounds):
        for name, ms in run_bench(args.bench).items():
            samples.setdefault(name, []).append(ms)
        for dpr in (1, 2):
            samples.setdefault(f"peer/{dpr}", []).append(run_peer(dpr, "--rounds", "1"))
            samples.setdefault(f"peerframe/{dpr}", []).append(
                run_peer(dpr, "--frame", "--rounds", "5"))
        print(f"round {r + 1} of {args.rounds} done", file=sys.stderr, flush=True)
    med = {name: statistics.median(v) for name, v in samples.items()}

    def row(label, key):
        cells = [f"{med[f'{key}/{d}']:.3g}" for d in (1, 2)]
        print(f"| {label} | {cells[0]} | {cells[1]} |")

    def ratio(case, floor, d):
        """Median over the rounds of the case's time over the floor's."""
        return statistics.median(
            c / f for c, f in zip(samples[f"{case}/{d}"], samples[f"{floor}/{d}"]))

    print(f"medians of {args.rounds} interleaved rounds, ms")
    print("| ms | dpr 1 | dpr 2 |\n|---|---|---|")
    row("memory floor: memset and memcpy of the picture's bytes", "BM_MemoryFloor")
    row("floor: clear and present", "BM_Floor")
    row("heavy full redraw (immittance grid + 32 sweeps of 800 steps + 16 circles)",
        "BM_HeavyRedraw")
    row("the same on one thread", "BM_HeavyRedrawOneThread")
    row("the same, grid from the cache", "BM_CachedHeavyRedraw")
    row("memory floor of the default 600 x 420 window", "BM_MemoryFloorDefaultWindow")
    row("heavy full redraw in the default window", "BM_HeavyRedrawDefaultWindow")
    row("preview cycle: one 800-step sweep in white, one in colour", "BM_PreviewCycle")
    row("the same on one thread", "BM_PreviewCycleOneThread")
    row("line-section preview step through the engine", "BM_LinePreviewCycle")
    row("the same on one thread", "BM_LinePreviewCycleOneThread")
    row("scikit-rf + matplotlib, same picture built and drawn", "peer")
    row("the same figure drawn again after set_data of one sweep (a front end's frame)",
        "peerframe")
    print()
    for d in (1, 2):
        print(f"dpr {d}: floor (clear and present) = "
              f"{ratio('BM_Floor', 'BM_MemoryFloor', d):.2f} memory floors (goal <= 1.3)")
    for d, goal in ((1, 4.0), (2, 1.5)):
        print(f"dpr {d}: heavy redraw = {ratio('BM_HeavyRedraw', 'BM_MemoryFloor', d):.2f} "
              f"memory floors (goal <= {goal}), "
              f"{ratio('BM_HeavyRedraw', 'BM_Floor', d):.2f} floors")
    for d in (1, 2):
        print(f"dpr {d}, default window: heavy redraw = "
              f"{ratio('BM_HeavyRedrawDefaultWindow', 'BM_MemoryFloorDefaultWindow', d):.1f} "
              "memory floors (goal <= 8)")
    for d in (1, 2):
        frame = med[f"peerframe/{d}"]
        print(f"dpr {d}: peer building its figure = "
              f"{med[f'peer/{d}'] / med[f'BM_HeavyRedraw/{d}']:.0f} x our heavy redraw; "
              f"its front end's frame = {frame / med[f'BM_HeavyRedraw/{d}']:.1f} x our heavy "
              f"redraw (goal >= 20), {frame / med[f'BM_PreviewCycle/{d}']:.0f} x our preview "
              "cycle")
    for name in ("BM_PreviewCycle", "BM_LinePreviewCycle"):
        twin = statistics.median(
            c / t for c, t in zip(samples[f"{name}/2"], samples[f"{name}OneThread/2"]))
        print(f"{name} at dpr 2: {ratio(name, 'BM_MemoryFloor', 2):.3f} memory floors "
              f"(goal <= 0.05), {twin:.2f} x its one-thread twin (goal <= 1)")

if __name__ == "__main__":
    main()
