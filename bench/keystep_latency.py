#!/usr/bin/python3
"""From the Return key to the new pixels in the X server, for a preview step.

Starts build/default/tarquil in a fresh directory on the display in $DISPLAY
(an Xvfb with a window manager, such as the one in the README), places a
marker as a user does (a click on the chart, Return to the question), opens
Rotate > serial > serial X and sets values in its window one after another.
Each step: the value is typed, then Return is pressed through XTest; the
step ends with the last change to the main window's contents the X server
reports (DAMAGE events, none for 50 ms after it). That is everything a user
waits for: the key reaching the program, the element window's Set, the old
locus erased and the new one drawn, the paint, and the pixels sent to the
server.

It then runs the same preview step in process (bench_chart's
BM_SeriesPreviewStepDefaultWindow, the engine's step on a surface of the
default window's size, flushed) and, with --bare, times Return in bench's
bare_widget the same way (it repaints a part of its picture in another
colour: what any key that changes a picture costs through the X server and
Qt). Prints the medians and the ratio of ours to the step:
"keystep steps=N end_to_end_ms=A first_pixels_ms=B step_ms=C ratio=A/C
[bare_ms=D]".
Usage: bench/keystep_latency.py [--steps N] [--program PATH] [--bench PATH]
                                [--bare PATH]
"""
import argparse
import json
import pathlib
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True
from xprobe import Program, Server, require_display, wait_for_windows, xdotool  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
STEP_CASE = "BM_SeriesPreviewStepDefaultWindow/1"


def in_process_step_ms(bench):
    out = subprocess.run([bench, f"--benchmark_filter=^{STEP_CASE}$", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    b = json.loads(out)["benchmarks"][0]
    return b["real_time"] * {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--steps", type=int, default=30)
    parser.add_argument("--program", default=str(HERE.parent / "build/default/tarquil"))
    parser.add_argument("--bench", default=str(HERE.parent / "build/default/bench/bench_chart"))
    parser.add_argument("--bare", help="also time Return in this bare_widget")
    args = parser.parse_args()
    require_display()
    server = Server()
    program = Program([args.program])
    try:
        _, _, width, height = program.geometry()
        xdotool("mousemove", "--window", program.window, str(width // 4), str(height // 3),
                "click", "1")
        question = wait_for_windows(program.window, 1)[0]
        xdotool("windowactivate", "--sync", question)
        xdotool("key", "Return")
        wait_for_windows(program.window, 0)
        # The menu bar's "Rotate", then its first submenu's first item.
        xdotool("mousemove", "--window", program.window, "151", "8", "click", "1")
        time.sleep(0.3)
        xdotool("key", "Down", "Right")
        time.sleep(0.2)
        xdotool("key", "Return")
        element = wait_for_windows(program.window, 1, name="^Rotate serial X$")[0]
        xdotool("windowactivate", "--sync", element)
        server.watch(program.window)
        ends, firsts = [], []
        for k in range(args.steps + 1):
            xdotool("key", "ctrl+a")
            xdotool("type", "--", ["40", "-70", "15", "90"][k % 4])
            first, last = return_to_pixels_ms(server, "the step changed nothing on the screen")
            if k > 0:  # the first step warms up
                firsts.append(first)
                ends.append(last)
    finally:
        program.close()
    step = in_process_step_ms(args.bench)
    end = statistics.median(ends)
    bare = f" bare_ms={bare_key_ms(server, args.bare, args.steps):.3f}" if args.bare else ""
    print(f"keystep steps={args.steps} end_to_end_ms={end:.3f} "
          f"first_pixels_ms={statistics.median(firsts):.3f} step_ms={step:.3f} "
          f"ratio={end / step:.2f}{bare}")


def return_to_pixels_ms(server, nothing_changed):
    """Presses Return once the screen is quiet; the milliseconds to its first
    and last new pixels."""
    time.sleep(0.15)
    server.drain()
    start = time.perf_counter()
    server.press("Return")
    times = server.damage_times(quiet=0.05)
    if not times:
        raise SystemExit(nothing_changed)
    return (times[0] - start) * 1000, (times[-1] - start) * 1000


def bare_key_ms(server, path, steps):
    """Median time from Return to the bare widget's last new pixels."""
    program = Program([path], name="^bare widget$", splash=False)
    try:
        xdotool("windowactivate", "--sync", program.window)
        server.watch(program.window)
        ends = []
        for k in range(steps + 1):
            _, last = return_to_pixels_ms(server, "Return changed nothing in the bare widget")
            if k > 0:
                ends.append(last)
    finally:
        program.close()
    return statistics.median(ends)


if __name__ == "__main__":
    main()
