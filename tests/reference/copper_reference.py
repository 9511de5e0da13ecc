#!/usr/bin/env python3
"""An independent copper clearance check, for the design rule check's tests.

Reads the copper of a board as JSON (every element's layers and parts, in
0.01 mm units: strokes with round ends, polygons and arcs, each grown by a
radius), then
  - with Shapely: which elements touch (one net per touching group) and which
    pairs of different nets come closer than the rule, with their gaps;
  - with KiCad's DRC (its Python module pcbnew), when asked and installed:
    the pairs it reports for the same copper, each element a net of its own,
    the clearance of the default net class set to the rule.
Prints the findings as JSON.

Usage: copper_reference.py BOARD.json [--kicad]
"""

import json
import math
import os
import re
import sys
import tempfile

from shapely.geometry import LineString, Point, Polygon

TOUCH = 1e-4  # units: copper closer than this touches
# Arcs are followed by chords whose middles lie this close to the circle.
ARC_SAGITTA = 1e-5


def arc_points(cx, cy, radius, start, sweep):
    sweep = min(sweep, 2 * math.pi)
    if radius <= 0:
        return [(cx, cy)]
    step = 2 * math.acos(max(-1.0, 1 - ARC_SAGITTA / radius))
    n = max(2, int(math.ceil(sweep / step)))
    return [(cx + radius * math.cos(start + sweep * k / n),
             cy + radius * math.sin(start + sweep * k / n)) for k in range(n + 1)]


def part_geometry(part):
    """The part's centre line or core area, and the radius it is grown by."""
    kind = part["kind"]
    if kind == "stroke":
        a, b = tuple(part["a"]), tuple(part["b"])
        return (Point(a) if a == b else LineString([a, b])), part["r"]
    if kind == "polygon":
        shape = None
        begin = 0
        for end in part["ends"]:
            contour = Polygon(part["points"][begin:end]).buffer(0)
            shape = contour if shape is None else shape.symmetric_difference(contour)
            begin = end
        return shape, part["r"]
    if kind == "arc":
        return LineString(arc_points(part["c"][0], part["c"][1], part["radius"], part["start"],
                                     part["sweep"])), part["r"]
    raise ValueError("unknown part " + kind)


def bounds(parts):
    boxes = [(g.bounds, r) for g, r in parts]
    return (min(b[0] - r for b, r in boxes), min(b[1] - r for b, r in boxes),
            max(b[2] + r for b, r in boxes), max(b[3] + r for b, r in boxes))


def gap(first, second):
    best = math.inf
    for g, r in first:
        for h, s in second:
            best = min(best, max(0.0, g.distance(h) - r - s))
            if best == 0:
                return 0.0
    return best


def candidate_pairs(boxes, reach):
    """Pairs whose boxes, grown by reach, overlap: a grid of buckets."""
    cell = 400.0
    buckets = {}
    for i, (x0, y0, x1, y1) in enumerate(boxes):
        for cx in range(int(math.floor((x0 - reach) / cell)), int(math.floor((x1 + reach) / cell)) + 1):
            for cy in range(int(math.floor((y0 - reach) / cell)),
                            int(math.floor((y1 + reach) / cell)) + 1):
                buckets.setdefault((cx, cy), []).append(i)
    pairs = set()
    for members in buckets.values():
        for a in range(len(members)):
            for b in range(a + 1, len(members)):
                i, j = members[a], members[b]
                bi, bj = boxes[i], boxes[j]
                if (bi[0] - reach <= bj[2] and bj[0] - reach <= bi[2] and bi[1] - reach <= bj[3]
                        and bj[1] - reach <= bi[3]):
                    pairs.add((min(i, j), max(i, j)))
    return sorted(pairs)


def shapely_check(board):
    rule = board["rule"]
    elements = board["elements"]
    parts = [[part_geometry(p) for p in e["parts"]] for e in elements]
    boxes = [bounds(p) if p else (0, 0, -1, -1) for p in parts]
    layers = [set(e["layers"]) for e in elements]
    measured = {}
    for i, j in candidate_pairs(boxes, rule):
        if not parts[i] or not parts[j] or not (layers[i] & layers[j]):
            continue
        measured[(i, j)] = gap(parts[i], parts[j])
    # One net per group of touching copper.
    net = list(range(len(elements)))

    def find(i):
        while net[i] != i:
            net[i] = net[net[i]]
            i = net[i]
        return i

    touching = [pair for pair, d in measured.items() if d <= TOUCH]
    for i, j in touching:
        net[find(i)] = find(j)
    close = [[i, j, d] for (i, j), d in sorted(measured.items())
             if find(i) != find(j) and d < rule + 0.2]
    return {"nets": [find(i) for i in range(len(elements))], "touching": sorted(touching),
            "close": close}


def kicad_board(board):
    """The copper as a KiCad board: tracks and arcs (exact in KiCad's DRC),
    round pads for discs and custom polygon pads for polygons, every element
    a net of its own (or the net it names), the default net class's clearance
    the rule and no minimum track width."""
    import pcbnew
    nm = 10000  # nanometres per unit
    layer_of = {1: pcbnew.F_Cu, 3: pcbnew.B_Cu, 5: pcbnew.In1_Cu, 6: pcbnew.In2_Cu}
    pcb = pcbnew.BOARD()
    pcb.SetCopperLayerCount(4)
    settings = pcb.GetDesignSettings()
    rule = int(round(board["rule"] * nm))
    settings.GetNetClasses().GetDefault().SetClearance(rule)
    settings.GetNetClasses().GetDefault().SetTrackWidth(0)
    settings.m_MinClearance = rule
    settings.m_TrackMinWidth = 0

    def at(p):
        return pcbnew.wxPoint(int(round(p[0] * nm)), int(round(-p[1] * nm)))

    def track(net, layer, a, b, r):
        t = pcbnew.PCB_TRACK(pcb)
        t.SetStart(at(a))
        t.SetEnd(at(b))
        t.SetWidth(int(round(2 * r * nm)))
        t.SetLayer(layer)
        t.SetNet(net)
        pcb.Add(t)

    nets = {}
    for index, element in enumerate(board["elements"]):
        name = "N%d" % element["net"] if "net" in element else "E%d" % index
        if name not in nets:
            nets[name] = pcbnew.NETINFO_ITEM(pcb, name)
            pcb.Add(nets[name])
        net = nets[name]
        footprint = None
        for l in element["layers"]:
            layer = layer_of[l]
            for part in element["parts"]:
                kind = part["kind"]
                r = part["r"]
                if kind == "stroke" and part["a"] != part["b"]:
                    if r > 0:
                        track(net, layer, part["a"], part["b"], r)
                    continue
                if kind == "arc":
                    if r <= 0:
                        continue
                    c, radius = part["c"], part["radius"]
                    sweep = min(part["sweep"], 2 * math.pi)
                    pieces = 2 if sweep > math.pi else 1
                    for k in range(pieces):
                        s = part["start"] + sweep * k / pieces
                        e = part["start"] + sweep * (k + 1) / pieces
                        m = (s + e) / 2
                        a = pcbnew.PCB_ARC(pcb)
                        a.SetStart(at((c[0] + radius * math.cos(s), c[1] + radius * math.sin(s))))
                        a.SetMid(at((c[0] + radius * math.cos(m), c[1] + radius * math.sin(m))))
                        a.SetEnd(at((c[0] + radius * math.cos(e), c[1] + radius * math.sin(e))))
                        a.SetWidth(int(round(2 * r * nm)))
                        a.SetLayer(layer)
                        a.SetNet(net)
                        pcb.Add(a)
                    continue
                if footprint is None:
                    footprint = pcbnew.FOOTPRINT(pcb)
                    footprint.SetReference("E%d" % index)
                    # No silkscreen texts: only copper is compared.
                    footprint.Reference().SetVisible(False)
                    footprint.Value().SetVisible(False)
                    pcb.Add(footprint)
                pad = pcbnew.PAD(footprint)
                pad.SetAttribute(pcbnew.PAD_ATTRIB_SMD)
                layers = pcbnew.LSET()
                layers.AddLayer(layer)
                pad.SetLayerSet(layers)
                if kind == "stroke":  # a disc
                    pad.SetShape(pcbnew.PAD_SHAPE_CIRCLE)
                    pad.SetSize(pcbnew.wxSize(int(round(2 * r * nm)), int(round(2 * r * nm))))
                    pad.SetPosition(at(part["a"]))
                else:
                    points = part["points"][:part["ends"][0]]
                    if len(part["ends"]) != 1:
                        raise ValueError("polygons with holes are not drawn for KiCad")
                    # The anchor, a dot inside the first corner's triangle.
                    inside = (sum(p[0] for p in points[:3]) / 3, sum(p[1] for p in points[:3]) / 3)
                    pad.SetShape(pcbnew.PAD_SHAPE_CUSTOM)
                    pad.SetAnchorPadShape(pcbnew.PAD_SHAPE_CIRCLE)
                    pad.SetSize(pcbnew.wxSize(2, 2))
                    pad.SetPosition(at(inside))
                    origin = at(inside)
                    corners = pcbnew.wxPoint_Vector()
                    for p in points:
                        q = at(p)
                        corners.append(pcbnew.wxPoint(q.x - origin.x, q.y - origin.y))
                    pad.AddPrimitivePoly(corners, 0, True)
                    if r > 0:
                        for k in range(len(points)):
                            track(net, layer, points[k], points[(k + 1) % len(points)], r)
                pad.SetNet(net)
                footprint.Add(pad)
    return pcb


def kicad_drc(pcb):
    """KiCad's DRC of the board: its report."""
    import pcbnew
    report = tempfile.NamedTemporaryFile(suffix=".rpt", delete=False)
    report.close()
    pcbnew.WriteDRCReport(pcb, report.name, pcbnew.EDA_UNITS_MILLIMETRES, True)
    with open(report.name, encoding="utf-8") as f:
        text = f.read()
    os.unlink(report.name)
    return text


def kicad_check(board):
    try:
        import pcbnew  # noqa: F401
    except ImportError:
        return {"skipped": "KiCad's Python module pcbnew is not installed"}
    text = kicad_drc(kicad_board(board))
    pairs = set()
    for block in re.split(r"\n(?=\[)", text):
        if not (block.startswith("[clearance]") or block.startswith("[shorting_items]")):
            continue
        found = [int(m) for m in re.findall(r"\[E(\d+)\]", block)]
        if len(found) >= 2 and found[0] != found[1]:
            pairs.add((min(found[0], found[1]), max(found[0], found[1])))
    return {"close": sorted([list(p) for p in pairs])}


def main():
    board = json.load(open(sys.argv[1], encoding="utf-8"))
    result = {"shapely": shapely_check(board)}
    if "--kicad" in sys.argv[2:]:
        result["kicad"] = kicad_check(board)
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
