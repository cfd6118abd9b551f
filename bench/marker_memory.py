#!/usr/bin/python3
"""Memory of the running program as markers are placed, at a scale factor.

Starts build/default/tarquil in a fresh directory on the display in
$DISPLAY (an Xvfb with a window manager, such as the one in the README),
optionally resizes its window in steps as a drag of its corner does, places
markers by clicking the chart and answering the question with Return, as a
user does, and prints the resident set (VmRSS) and its peak (VmHWM) from
/proc after the start and after the markers:
"scale=S markers=N start_rss_mb=A rss_mb=B hwm_mb=C".
Usage: bench/marker_memory.py [--scale S] [--markers N] [--size WxH [--steps K]]
                              [--program PATH] [--shot PNG]
"""
import argparse
import math
import os
import pathlib
import subprocess
import sys

sys.dont_write_bytecode = True
from xprobe import Program, require_display, settle, wait_for_windows, xdotool  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent


def memory_mb(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                fields[key] = int(value.split()[0]) / 1024.0
    return fields


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scale", default="1")
    parser.add_argument("--markers", type=int, default=32)
    parser.add_argument("--program", default=str(HERE.parent / "build/default/tarquil"))
    parser.add_argument("--size", help="resize the window to WxH screen pixels first")
    parser.add_argument("--steps", type=int, default=1, help="resize in this many steps")
    parser.add_argument("--shot", help="save a screenshot of the screen at the end here")
    args = parser.parse_args()
    require_display()
    program = Program([args.program], env=dict(os.environ, QT_SCALE_FACTOR=args.scale))
    pid = program.process.pid
    try:
        if args.size:
            width, height = (int(v) for v in args.size.split("x"))
            for k in range(1, args.steps + 1):
                xdotool("windowsize", program.window, str(width * k // args.steps),
                        str(height * k // args.steps))
                settle(pid, 0.1)
        settle(pid)
        start = memory_mb(pid)
        _, _, width, height = program.geometry()
        # The chart's centre and rim radius as fractions of the window,
        # which the layout keeps at every scale factor.
        cx, cy, radius = 0.317 * width, 0.52 * height, 0.45 * height
        for k in range(args.markers):
            r = radius * 0.15 + radius * 0.6 * k / max(1, args.markers - 1)
            x, y = cx + r * math.cos(2.4 * k), cy + r * math.sin(2.4 * k)
            xdotool("mousemove", "--window", program.window, str(int(x)), str(int(y)),
                    "click", "1")
            question = wait_for_windows(program.window, 1)[0]
            xdotool("windowactivate", "--sync", question)
            xdotool("key", "Return")
            wait_for_windows(program.window, 0)
        settle(pid)
        end = memory_mb(pid)
        if args.shot:
            subprocess.run(["import", "-window", "root", args.shot], check=True)
    finally:
        program.close()
    print(f"scale={args.scale} markers={args.markers} start_rss_mb={start['VmRSS']:.1f} "
          f"rss_mb={end['VmRSS']:.1f} hwm_mb={end['VmHWM']:.1f}")


if __name__ == "__main__":
    main()
