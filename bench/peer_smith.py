#!/usr/bin/python3
"""The heavy picture of bench_chart drawn by scikit-rf and matplotlib.

The same figures as the heavy full redraw: the immittance grid (scikit-rf's
own Smith chart, chart type "zy"), 32 sweeps of 800 steps and 16 circles,
rendered with Agg at 1920 x 1080 pixels (dpi 100 for a device pixel ratio
of 1, dpi 200 for 2). Prints one line per ratio: "peer dpr=N median_ms=M".
Timed: building the figure, drawing it and reading its pixels.

With --frame it times what an interactive matplotlib front end pays per
frame instead: the figure is built once, and each frame moves one sweep
to new data with set_data, draws the existing figure again and reads its
pixels ("peer-frame dpr=N median_ms=M").
"""
import argparse
import statistics
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
import skrf  # noqa: E402

ZO = 50.0
FREQUENCY = 1e9
STEPS = 800
PALETTE = [
    "#000000", "#000080", "#008000", "#008080", "#800000", "#800080", "#808000", "#c0c0c0",
    "#808080", "#0000ff", "#00ff00", "#00ffff", "#ff0000", "#ff00ff", "#ffff00", "#404040",
]


def gamma_of_z(z):
    return (z - ZO) / (z + ZO)


def sweeps():
    """The 32 sweeps, as reflection coefficients, with their colours."""
    out = []
    for k in range(32):
        colour = PALETTE[k % 16]
        if k % 3 == 0:
            x = np.linspace(-500.0, 500.0, STEPS + 1)
            z = (5.0 + 10.0 * k) + 1j * x
        elif k % 3 == 1:
            b = np.linspace(-0.1, 0.1, STEPS + 1)
            z = 1.0 / (0.002 * (k + 1) + 1j * b)
        else:
            load = (10.0 + 5.0 * k) + 20j
            beta = 2.0 * np.pi * FREQUENCY / 299792458.0
            t = np.tan(beta * np.linspace(0.0, 0.15, STEPS + 1))
            z = ZO * (load + 1j * ZO * t) / (ZO + 1j * load * t)
        out.append((gamma_of_z(z), colour))
    return out


def build(dpi, curves):
    """The figure with every artist, not yet drawn; and its sweep lines."""
    fig = plt.figure(figsize=(19.2, 10.8), dpi=dpi)
    ax = fig.add_axes([0, 0, 1, 1])
    skrf.plotting.smith(ax=ax, chart_type="zy")
    lines = [ax.plot(gamma.real, gamma.imag, color=colour, linewidth=1)[0]
             for gamma, colour in curves]
    for k in range(16):
        ax.add_patch(plt.Circle((0, 0), 0.05 + 0.06 * k, fill=False, color="#c0c0c0"))
    ax.set_xlim(-1.9, 1.9)
    ax.set_ylim(-1.07, 1.07)
    return fig, lines


def render(fig):
    fig.canvas.draw()
    return np.asarray(fig.canvas.buffer_rgba())


def draw(dpi, curves):
    fig, _ = build(dpi, curves)
    pixels = render(fig)
    plt.close(fig)
    return pixels


def frames(dpi, curves, rounds):
    """Per-frame times of an existing figure whose first sweep moves."""
    fig, lines = build(dpi, curves)
    render(fig)  # the figure as it stands before the first frame
    moved = [curves[0][0], curves[0][0] * 0.9]  # two loci, as two preview steps
    times = []
    for k in range(rounds + 1):
        start = time.perf_counter()
        lines[0].set_data(moved[k % 2].real, moved[k % 2].imag)
        pixels = render(fig)
        times.append(time.perf_counter() - start)
    plt.close(fig)
    return times[1:], pixels  # the first frame warms up


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--dpr", type=int, action="append", choices=[1, 2])
    parser.add_argument("--save", help="write the dpr 1 picture to this PNG file")
    parser.add_argument("--frame", action="store_true",
                        help="time one frame of an existing figure after set_data")
    args = parser.parse_args()
    curves = sweeps()
    if args.frame:
        for dpr in args.dpr or [1, 2]:
            times, pixels = frames(100 * dpr, curves, args.rounds)
            assert pixels.shape[:2] == (1080 * dpr, 1920 * dpr), pixels.shape
            print(f"peer-frame dpr={dpr} median_ms={statistics.median(times) * 1000:.1f}",
                  flush=True)
        return
    for dpr in args.dpr or [1, 2]:
        draw(100 * dpr, curves)  # warm up: fonts, caches
        times = []
        for _ in range(args.rounds):
            start = time.perf_counter()
            pixels = draw(100 * dpr, curves)
            times.append(time.perf_counter() - start)
        assert pixels.shape[:2] == (1080 * dpr, 1920 * dpr), pixels.shape
        print(f"peer dpr={dpr} median_ms={statistics.median(times) * 1000:.1f}", flush=True)
    if args.save:
        fig_pixels = draw(100, curves)
        plt.imsave(args.save, fig_pixels)


if __name__ == "__main__":
    main()
