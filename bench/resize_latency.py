#!/usr/bin/python3
"""A resize to 1600 x 1000 until its final picture is in the X server.

Starts build/default/tarquil in a fresh directory and bench's bare_widget
(a bare Qt widget that repaints a QImage of its size) on the display in
$DISPLAY (an Xvfb with a window manager, such as the one in the README).
Each round resizes each window from 600 x 420 to 1600 x 1000 through the
window manager, as a user's resize does, and times until the last change to
its contents the X server reports (DAMAGE events, then none for 150 ms),
then puts it back. The rounds alternate between the two programs. Prints
the medians and their ratio:
"resize rounds=N tarquil_ms=A bare_ms=B ratio=A/B".
Usage: bench/resize_latency.py [--rounds N] [--program PATH] [--bare PATH]
"""
import argparse
import pathlib
import statistics
import sys
import time

sys.dont_write_bytecode = True
from xprobe import Program, Server, require_display, settle  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
SMALL = (600, 420)
LARGE = (1600, 1000)


def timed_resize(server, program, size, changes=True):
    server.drain()
    start = time.perf_counter()
    server.resize(program.window, *size)
    times = server.damage_times(quiet=0.15, timeout=5.0 if changes else 0.5)
    if not times:
        if changes:
            raise SystemExit(f"{program.window} showed nothing new after a resize")
        return None
    return (times[-1] - start) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--program", default=str(HERE.parent / "build/default/tarquil"))
    parser.add_argument("--bare", default=str(HERE.parent / "build/default/bench/bare_widget"))
    args = parser.parse_args()
    require_display()
    server = Server()
    programs = {"tarquil": Program([args.program]),
                "bare": Program([args.bare], name="^bare widget$", splash=False)}
    times = {name: [] for name in programs}
    try:
        for program in programs.values():
            server.watch(program.window)
            timed_resize(server, program, SMALL, changes=False)
        for r in range(args.rounds + 1):
            for name, program in programs.items():
                ms = timed_resize(server, program, LARGE)
                if r > 0:  # the first round warms up
                    times[name].append(ms)
                timed_resize(server, program, SMALL)
                settle(program.process.pid, 0.1)
    finally:
        for program in programs.values():
            program.close()
    ours, bare = (statistics.median(times[n]) for n in ("tarquil", "bare"))
    print(f"resize rounds={args.rounds} tarquil_ms={ours:.2f} bare_ms={bare:.2f} "
          f"ratio={ours / bare:.2f}")


if __name__ == "__main__":
    main()
