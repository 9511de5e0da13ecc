#!/usr/bin/python3
"""Checks isolation contours against copper built independently with Shapely.

Usage: isolation_shapely_check.py CASES_FILE

The file holds cases, each: "case NAME HALF LIMIT" (units: the least and the
most distance a contour point may have from the copper), then copper lines
"circle X Y R", "segment X1 Y1 X2 Y2 HALF_WIDTH", "box LEFT LOWER RIGHT UPPER",
"zone HALF_WIDTH X1 Y1 X2 Y2 ..." (filled, with its border), then contour
lines "contour X1 Y1 X2 Y2 ...". Prints one line per fault; exit status 1
when there is one, 77 when Shapely is missing.
"""
import sys

try:
    from shapely.geometry import LineString, LinearRing, Point, Polygon, box
    from shapely.ops import unary_union
except ImportError:
    print("Shapely is not installed")
    sys.exit(77)

# Fine enough that the buffers' own chords are far below the tolerance.
QUAD_SEGS = 512
TOLERANCE = 0.2  # units: 0.002 mm


def copper_of(words):
    kind, v = words[0], [float(t) for t in words[1:]]
    if kind == "circle":
        return Point(v[0], v[1]).buffer(v[2], resolution=QUAD_SEGS)
    if kind == "segment":
        return LineString([(v[0], v[1]), (v[2], v[3])]).buffer(v[4], resolution=QUAD_SEGS)
    if kind == "box":
        return box(v[0], v[1], v[2], v[3])
    if kind == "zone":
        corners = list(zip(v[1::2], v[2::2]))
        return Polygon(corners).union(LinearRing(corners).buffer(v[0], resolution=QUAD_SEGS))
    raise ValueError(kind)


def check(name, low, high, copper, contours):
    faults = []
    if not contours:
        return [f"{name}: no contour"]
    shape = unary_union(copper)
    for c in contours:
        ring = list(zip(c[0::2], c[1::2]))
        for i in range(len(ring)):
            a, b = ring[i], ring[(i + 1) % len(ring)]
            d = LineString([a, b]).distance(shape)
            if d < low - TOLERANCE:
                faults.append(f"{name}: segment {a}-{b} {d:.3f} from the copper, below {low}")
            far = Point(a).distance(shape)
            if far > high + TOLERANCE:
                faults.append(f"{name}: vertex {a} {far:.3f} from the copper, above {high}")
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    faults = []
    case = None
    with open(sys.argv[1]) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "case":
                if case:
                    faults += check(*case)
                case = (words[1], float(words[2]), float(words[3]), [], [])
            elif words[0] == "contour":
                case[4].append([float(t) for t in words[1:]])
            else:
                case[3].append(copper_of(words))
    if case:
        faults += check(*case)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
