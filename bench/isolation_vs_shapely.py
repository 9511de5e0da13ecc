#!/usr/bin/python3
"""Times the isolation contours of bench/isolation_bench against Shapely (GEOS)
uniting and buffering the same copper shapes, in one run.

Usage: isolation_vs_shapely.py BUILD/bench/isolation_bench [ROUNDS]

Measures one and two passes at 20,000 elements, two passes at 200,000 and
Shapely alternately, ROUNDS times (default 2), and gives the best of each.
"""
import json
import subprocess
import sys
import tempfile
import time

from shapely.geometry import Polygon
from shapely.ops import unary_union


def signed_area(ring):
    s = 0.0
    for i in range(len(ring)):
        x1, y1 = ring[i]
        x2, y2 = ring[(i + 1) % len(ring)]
        s += x1 * y2 - x2 * y1
    return s / 2


def read_shapes(path):
    half = 0.0
    shapes = []
    rings = []

    def flush():
        if not rings:
            return
        outer = [Polygon(r) for r in rings if signed_area(r) > 0]
        holes = [Polygon(r) for r in rings if signed_area(r) < 0]
        shape = unary_union(outer)
        if holes:
            shape = shape.difference(unary_union(holes))
        shapes.append(shape)
        rings.clear()

    with open(path) as f:
        for line in f:
            if line.startswith("W "):
                half = float(line.split()[1])
            elif line.startswith("E"):
                flush()
            else:
                v = [int(t) for t in line.split()]
                if len(v) >= 6:
                    rings.append(list(zip(v[0::2], v[1::2])))
    flush()
    return half, shapes


def ours(bench, name):
    run = subprocess.run([bench, "--benchmark_format=json", f"--benchmark_filter={name}"],
                         check=True, capture_output=True, text=True)
    result = json.loads(run.stdout)["benchmarks"][0]
    return result["real_time"] / 1000.0, int(result.get("contours", 0))  # ms -> s


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    bench = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) == 3 else 2
    with tempfile.NamedTemporaryFile(suffix=".txt") as dump:
        subprocess.run([bench, "--dump-shapes", dump.name], check=True)
        half, shapes = read_shapes(dump.name)
    one, two, dense, theirs = [], [], [], []
    for _ in range(rounds):
        # Alternately, so a load on the machine falls on both alike.
        t, contours = ours(bench, "BM_IsolationContours/20000/")
        one.append(t)
        two.append(ours(bench, "BM_IsolationTwoPasses/20000/")[0])
        # Each shape grown, then all united: the faster of the two orders
        # for GEOS (uniting first and buffering the union takes ten times
        # longer).
        start = time.perf_counter()
        outlines = unary_union([s.buffer(half) for s in shapes])
        theirs.append(time.perf_counter() - start)
        dense.append(ours(bench, "BM_IsolationTwoPasses/200000/")[0])
    polygons = list(getattr(outlines, "geoms", [outlines]))
    rings = sum(1 + len(p.interiors) for p in polygons)
    one, two, dense, theirs = min(one), min(two), min(dense), min(theirs)
    print(f"elements {len(shapes)}, Shapely islands {len(polygons)} with {rings} rings, "
          f"Veltrica contours {contours}")
    print(f"Veltrica one pass {one:.3f} s, two passes {two:.3f} s, 200,000 elements two "
          f"passes {dense:.3f} s; Shapely {theirs:.3f} s")
    print(f"ratios: one pass / Shapely {one / theirs:.3f}, two passes / Shapely "
          f"{two / theirs:.3f}, two passes / 1 s {two:.2f}, 200k / 20k {dense / two:.1f}")
    return 0 if two <= 1.0 and one <= theirs / 10 else 1


if __name__ == "__main__":
    sys.exit(main())
