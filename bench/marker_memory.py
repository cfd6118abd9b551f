#!/usr/bin/python3
"""Memory of the running program as markers are placed, at a scale factor.

Starts build/default/tarquil in a fresh directory on the display in
$DISPLAY (an Xvfb with a window manager, such as the one in the README),
places markers by clicking the chart and answering the question with
Return, as a user does, and prints the resident set (VmRSS) and its peak
(VmHWM) from /proc after the start and after the markers:
"scale=S markers=N start_rss_mb=A rss_mb=B hwm_mb=C".
Usage: bench/marker_memory.py [--scale S] [--markers N] [--size WxH] [--program PATH]
"""
import argparse
import math
import os
import pathlib
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True,
                          text=True).stdout


def memory_mb(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                fields[key] = int(value.split()[0]) / 1024.0
    return fields


def settle(pid, seconds=0.3):
    """Waits until the program has used no processor time for a moment."""
    def ticks():
        with open(f"/proc/{pid}/stat") as stat:
            parts = stat.read().rsplit(")", 1)[1].split()
            return int(parts[11]) + int(parts[12])
    last = ticks()
    while True:
        time.sleep(seconds)
        now = ticks()
        if now == last:
            return
        last = now


def wait_for_windows(main_window, count, timeout=10.0):
    """Waits until `count` windows besides the main one are shown; gives them."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tarquil$"],
                               capture_output=True, text=True).stdout.split()
        others = [w for w in shown if w != main_window]
        if len(others) == count:
            return others
        time.sleep(0.02)
    sys.exit(f"expected {count} windows besides {main_window}, saw {shown}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scale", default="1")
    parser.add_argument("--markers", type=int, default=32)
    parser.add_argument("--program", default=str(HERE.parent / "build/default/tarquil"))
    parser.add_argument("--size", help="resize the window to WxH screen pixels first")
    parser.add_argument("--steps", type=int, default=1, help="resize in this many steps")
    parser.add_argument("--shot", help="save a screenshot of the screen at the end here")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("needs DISPLAY: an X server with a window manager")
    env = dict(os.environ, QT_SCALE_FACTOR=args.scale)
    with tempfile.TemporaryDirectory() as scratch:
        program = subprocess.Popen([args.program], cwd=scratch, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            splash = xdotool("search", "--sync", "--onlyvisible", "--name", "^Tarquil$").split()
            # The splash shows for a second before the main window.
            deadline = time.monotonic() + 10.0
            while True:
                shown = wait_for_windows(None, 1)
                if shown != splash or time.monotonic() > deadline:
                    break
                time.sleep(0.05)
            window = shown[0]
            if args.size:
                # In steps, as a drag of the window's corner goes.
                width, height = (int(v) for v in args.size.split("x"))
                for k in range(1, args.steps + 1):
                    xdotool("windowsize", window, str(width * k // args.steps),
                            str(height * k // args.steps))
                    settle(program.pid, 0.1)
            settle(program.pid)
            start = memory_mb(program.pid)
            geometry = dict(line.split("=") for line in
                            xdotool("getwindowgeometry", "--shell", window).split())
            left, top = int(geometry["X"]), int(geometry["Y"])
            width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
            # The chart's centre and rim radius as fractions of the window,
            # which the layout keeps at every scale factor.
            cx, cy, radius = left + 0.317 * width, top + 0.52 * height, 0.45 * height
            for k in range(args.markers):
                r = radius * 0.15 + radius * 0.6 * k / max(1, args.markers - 1)
                angle = 2.4 * k
                x, y = cx + r * math.cos(angle), cy + r * math.sin(angle)
                xdotool("mousemove", str(int(x)), str(int(y)), "click", "1")
                question = wait_for_windows(window, 1)[0]
                xdotool("windowactivate", "--sync", question)
                xdotool("key", "Return")
                wait_for_windows(window, 0)
            settle(program.pid)
            end = memory_mb(program.pid)
            if args.shot:
                subprocess.run(["import", "-window", "root", args.shot], check=True)
        finally:
            program.terminate()
            program.wait()
    print(f"scale={args.scale} markers={args.markers} start_rss_mb={start['VmRSS']:.1f} "
          f"rss_mb={end['VmRSS']:.1f} hwm_mb={end['VmHWM']:.1f}")


if __name__ == "__main__":
    main()
