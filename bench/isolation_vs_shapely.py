#!/usr/bin/python3
"""Times the isolation contours of bench/isolation_bench against Shapely (GEOS)
uniting and buffering the same copper shapes, in one run.

Usage: isolation_vs_shapely.py BUILD/bench/isolation_bench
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


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    bench = sys.argv[1]
    run = subprocess.run([bench, "--benchmark_format=json"], check=True,
                         capture_output=True, text=True)
    result = json.loads(run.stdout)["benchmarks"][0]
    ours = result["real_time"] / 1000.0  # milliseconds -> seconds
    with tempfile.NamedTemporaryFile(suffix=".txt") as dump:
        subprocess.run([bench, "--dump-shapes", dump.name], check=True)
        half, shapes = read_shapes(dump.name)
    # Each shape grown, then all united: the faster of the two orders for
    # GEOS (uniting first and buffering the union takes ten times longer).
    start = time.perf_counter()
    outlines = unary_union([s.buffer(half) for s in shapes])
    theirs = time.perf_counter() - start
    polygons = list(getattr(outlines, "geoms", [outlines]))
    rings = sum(1 + len(p.interiors) for p in polygons)
    print(f"elements {len(shapes)}, Shapely islands {len(polygons)} with {rings} rings, "
          f"Veltrica contours {int(result.get('contours', 0))}")
    print(f"Veltrica {ours:.3f} s, Shapely {theirs:.3f} s, ratio {ours / theirs:.2f}")
    return 0 if ours <= 1.0 and ours <= theirs / 3 else 1


if __name__ == "__main__":
    sys.exit(main())
