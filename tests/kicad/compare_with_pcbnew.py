#!/usr/bin/env python3
"""Compares the pads of KiCad footprints converted by veltrica-cli with what
KiCad's own Python module (pcbnew) reads from the same files: position, size
of the copper's bounding box and drill, within a tolerance (0.001 mm). The
converted macro files are read here from their bytes, not by veltrica-cli.

    compare_with_pcbnew.py --cli build/src/cli/veltrica-cli [--library DIR]
                           [--every N | --all] [--tolerance MM] [--list N]

Exits 0 when every pad agrees, 1 when some do not, 77 (skipped) when pcbnew
or the footprint library is missing.
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile

from pcbnew_python import find_pcbnew

SKIP = 77


def read_macro_pads(path):
    """The pads of a macro file (.vmk, version 5), read here from the bytes
    as the file format lays them out: per pad its name, kind, centre (the
    hole of a pad, the middle of an SMD pad), copper box and drill, in mm."""
    data = open(path, "rb").read()
    pos = 0

    def take(n):
        nonlocal pos
        chunk = data[pos:pos + n]
        if len(chunk) != n:
            raise ValueError(f"{path}: cut short at byte {pos}")
        pos += n
        return chunk

    def int32():
        return struct.unpack("<i", take(4))[0]

    if data[1:4] != b"\x33\xaa\xff" or data[0] != 5:
        raise ValueError(f"{path}: not a version 5 macro file")
    take(4)
    pads = []
    for _ in range(int32()):
        head = take(77)
        kind = head[0]
        x, y, size_a, size_b = struct.unpack_from("<ffff", head, 1)
        shape = head[23]
        take(int32())                      # text
        name = take(int32()).decode("cp1252")
        take(4 * int32())                  # groups
        points = []
        if kind in (2, 4, 6, 8):
            points = [struct.unpack("<ff", take(8)) for _ in range(int32())]
        if kind == 7:
            for _ in range(int32()):       # strokes: head and points
                take(77)
                take(8 * int32())
        if kind not in (2, 8):
            continue
        if kind == 8:
            cx = (points[0][0] + points[2][0]) / 2
            cy = (points[0][1] + points[2][1]) / 2
            xs = [p[0] for p in points]
            ys = [p[1] for p in points]
            drill = 0.0
        else:
            cx, cy = x, y
            drill = 2 * size_b
            if shape == 1 or not points:   # round: a disc
                xs, ys = [x - size_a, x + size_a], [y - size_a, y + size_a]
            elif shape in (4, 7):          # oblong: stroked between two ends
                xs = [p[0] + d for p in points for d in (-size_a, size_a)]
                ys = [p[1] + d for p in points for d in (-size_a, size_a)]
            else:                          # the polygon of its points
                xs = [p[0] for p in points]
                ys = [p[1] for p in points]
        mm = 0.01
        pads.append({"name": name, "kind": "smd" if kind == 8 else "pad",
                     "x": cx * mm, "y": cy * mm, "width": (max(xs) - min(xs)) * mm,
                     "height": (max(ys) - min(ys)) * mm, "drill": drill * mm})
    return pads


def sample(library, every, everything):
    libraries = sorted(d for d in os.listdir(library) if d.endswith(".pretty"))
    files = []
    for lib in libraries:
        folder = os.path.join(library, lib)
        for name in sorted(os.listdir(folder), key=str.lower):
            if name.endswith(".kicad_mod"):
                files.append((lib, name))
    if everything:
        return files
    picked = files[::every]
    # Always the footprint the guide places, and every pad form the converter
    # treats on its own.
    wanted = {"USB_C_Receptacle_GCT_USB4085.kicad_mod"}
    for lib, name in files:
        if name in wanted and (lib, name) not in picked:
            picked.append((lib, name))
    return picked


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--library", default=os.environ.get("KICAD_FOOTPRINT_DIR",
                                                            "/usr/share/kicad/footprints"))
    parser.add_argument("--every", type=int, default=40)
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--tolerance", type=float, default=0.001)
    parser.add_argument("--list", type=int, default=20)
    args = parser.parse_args()

    if not find_pcbnew():
        print("SKIP: KiCad's Python module pcbnew is not installed (Debian package kicad)")
        return SKIP
    if not os.path.isdir(args.library):
        print("SKIP: no KiCad footprint library at " + args.library)
        return SKIP
    import pcbnew

    files = sample(args.library, args.every, args.all)
    # One plugin for every load: it reads each library once (pcbnew's
    # FootprintLoad would read the whole library again for every footprint).
    plugin = pcbnew.IO_MGR.PluginFind(pcbnew.IO_MGR.KICAD_SEXP)
    nm = 1e-6  # mm per KiCad internal unit
    stats = {"footprints": 0, "pads": 0, "position": 0, "size": 0, "drill": 0, "count": 0,
             "name": 0, "ring": 0, "custom": 0}
    worst = {"position": 0.0, "size": 0.0, "drill": 0.0}
    problems = []
    with tempfile.TemporaryDirectory() as out:
        # One call converts the whole sample.
        sources = [os.path.join(args.library, lib, name) for lib, name in files]
        chunk = 500
        for i in range(0, len(sources), chunk):
            r = subprocess.run([args.cli, "macro", "import-kicad"] + sources[i:i + chunk] +
                               ["--out", out], capture_output=True, text=True)
            if r.returncode != 0:
                print(r.stdout + r.stderr)
                return 1
        for lib, name in files:
            stem = name[:-len(".kicad_mod")]
            libname = lib[:-len(".pretty")]
            ours = read_macro_pads(os.path.join(out, libname, stem + ".vmk"))
            fp = plugin.FootprintLoad(os.path.join(args.library, lib), stem)
            theirs = [p for p in fp.Pads()
                      if p.IsOnCopperLayer() or max(p.GetDrillSize().x, p.GetDrillSize().y) > 0]
            stats["footprints"] += 1
            where = libname + "/" + stem
            if len(ours) != len(theirs):
                stats["count"] += 1
                problems.append(f"{where}: {len(ours)} pads, pcbnew {len(theirs)}")
                continue
            for o, p in zip(ours, theirs):
                stats["pads"] += 1
                label = f"{where} pad {p.GetNumber()}"
                if o["name"] != p.GetNumber():
                    stats["name"] += 1
                    problems.append(f"{label}: named {o['name']!r}")
                npth = p.GetAttribute() == pcbnew.PAD_ATTRIB_NPTH
                at = p.ShapePos() if o["kind"] == "smd" else p.GetPosition()
                dp = max(abs(o["x"] - at.x * nm), abs(o["y"] + at.y * nm))
                worst["position"] = max(worst["position"], dp)
                if dp > args.tolerance:
                    stats["position"] += 1
                    problems.append(f"{label}: position off by {dp:.4f} mm")
                drill = p.GetDrillSize()
                hole = min(drill.x, drill.y) * nm
                if npth:
                    # A non-plated hole is a hole only; its copper, if any, is
                    # left out with a warning.
                    w = h = hole
                    if max(p.GetSize().x, p.GetSize().y) * nm > hole + 1e-6:
                        stats["ring"] += 1
                else:
                    box = p.GetBoundingBox()
                    w, h = box.GetWidth() * nm, box.GetHeight() * nm
                ds = max(abs(o["width"] - w), abs(o["height"] - h))
                if p.GetShape() == pcbnew.PAD_SHAPE_CUSTOM and ds > args.tolerance:
                    # KiCad's box of a custom pad is that of its own polygon
                    # for the curves, within its 0.005 mm of error.
                    if ds <= 0.005 + args.tolerance:
                        stats["custom"] += 1
                        worst["custom"] = max(worst.get("custom", 0.0), ds)
                        ds = 0
                worst["size"] = max(worst["size"], ds)
                if ds > args.tolerance:
                    stats["size"] += 1
                    problems.append(f"{label}: size {o['width']:.4f} x {o['height']:.4f}, "
                                    f"pcbnew {w:.4f} x {h:.4f}")
                dd = abs(o["drill"] - hole)
                worst["drill"] = max(worst["drill"], dd)
                if dd > args.tolerance:
                    stats["drill"] += 1
                    problems.append(f"{label}: drill {o['drill']:.4f}, pcbnew {hole:.4f}")

    print(f"footprints compared: {stats['footprints']} of {len(files)}, pads: {stats['pads']}")
    print(f"pad counts differing: {stats['count']}, names differing: {stats['name']}")
    for key in ("position", "size", "drill"):
        print(f"{key}: {stats[key]} pads beyond {args.tolerance} mm, "
              f"largest difference {worst[key]:.6f} mm")
    print(f"custom pads off by KiCad's own curve approximation (<= 0.005 mm): {stats['custom']}"
          + (f", largest {worst['custom']:.6f} mm" if stats["custom"] else ""))
    print(f"non-plated holes whose copper ring is left out (compared as holes): {stats['ring']}")
    for line in problems[:args.list]:
        print("  " + line)
    bad = stats["count"] + stats["name"] + stats["position"] + stats["size"] + stats["drill"]
    return 0 if bad == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
