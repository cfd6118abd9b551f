#!/usr/bin/python3
"""The same one-port file read by scikit-rf's Touchstone reader.

Times skrf.Network(path), which reads the file and builds the network (the
frequencies and the complex S array), after one untimed read that warms
the imports and the file cache. Prints "peer median_ms=M".
Usage: bench/peer_touchstone.py FILE [--rounds N]
"""
import argparse
import statistics
import time
import warnings

warnings.filterwarnings("ignore")
import skrf  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    skrf.Network(args.file)
    times = []
    for _ in range(args.rounds):
        start = time.perf_counter()
        network = skrf.Network(args.file)
        times.append(time.perf_counter() - start)
    assert network.s.shape[1:] == (1, 1), network.s.shape
    print(f"peer frequencies={network.s.shape[0]} median_ms={statistics.median(times) * 1000:.2f}",
          flush=True)


if __name__ == "__main__":
    main()
