#!/usr/bin/env python3
"""KiCad boards through veltrica-cli and back, checked by KiCad's own Python
module (pcbnew) and by gerbv:

  * every KiCad board imports (veltrica-cli convert) with its report;
  * every board exported (veltrica-cli kicad) loads in pcbnew, whose
    footprint, pad, track, via and net counts match the export's report;
  * the export imported again has the same copper: area per copper layer
    within 0.5 %, the same pads and holes;
  * with --gerber: pcbnew's Gerber plot of the exported copper and ours,
    both drawn by gerbv, agree in dark area per layer within 1 %; for an
    imported KiCad board, ours against pcbnew's plot of the original within
    2 % (3 % on a layer with texts, which this program draws in its own
    font). A non-plated hole that the import takes without its copper ring
    is counted as the hole's disc on both sides.

    boards_through_pcbnew.py --cli build/src/cli/veltrica-cli
        [--demos DIR] [--every N | --all] [--gerber] BOARD...

BOARD are project or KiCad board files checked always; the Debian demo
boards under --demos are added, every N-th of them (or --all). Exits 0 when
every check passes, 1 when some fail, 77 (skipped) when pcbnew is missing.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

from pcbnew_python import find_pcbnew

SKIP = 77
COPPER = [("C1", "F.Cu"), ("C2", "B.Cu"), ("I1", "In1.Cu"), ("I2", "In2.Cu")]


class Checker:
    def __init__(self, cli, work, gerber):
        self.cli = cli
        self.work = work
        self.gerber = gerber
        self.problems = []
        self.notes = []

    def run(self, *args):
        r = subprocess.run([self.cli, *args], capture_output=True, text=True,
                           env=dict(os.environ, LANG="C"))
        if r.returncode != 0:
            raise RuntimeError(f"veltrica-cli {' '.join(args)}: exit {r.returncode}\n{r.stderr}")
        return r.stdout

    def copper(self, project):
        """Area in mm² per copper layer, and the pad and hole counts."""
        areas = {}
        for ours, _ in COPPER:
            areas[ours] = json.loads(self.run("area", project, "--layer", ours,
                                              "--json"))["area_mm2"]
        info = json.loads(self.run("info", "--json", project))["boards"][0]
        return areas, info["kinds"]["pad"], info["kinds"]["smd"]

    def check(self, source):
        import pcbnew
        name = os.path.basename(source)
        base = os.path.join(self.work, re.sub(r"[^A-Za-z0-9_.-]", "_", name))
        kicad_source = source.endswith(".kicad_pcb")
        project = source
        if kicad_source:
            project = base + ".vel"
            report = self.run("convert", source, project)
            if "footprints" not in report:
                self.problems.append(f"{name}: no import report")
        exported = base + ".out.kicad_pcb"
        report = self.run("kicad", project, "--out", exported)
        m = re.search(r"(\d+) footprints, (\d+) pads, (\d+) tracks, (\d+) vias, (\d+) zones, "
                      r"(\d+) nets", report)
        if not m:
            self.problems.append(f"{name}: no export summary in {report!r}")
            return
        ours = dict(zip(["footprints", "pads", "tracks", "vias", "zones", "nets"],
                        map(int, m.groups())))
        board = pcbnew.LoadBoard(exported)
        tracks = list(board.GetTracks())
        vias = sum(1 for t in tracks if t.GetClass() == "PCB_VIA")
        theirs = {"footprints": len(board.GetFootprints()), "pads": len(board.GetPads()),
                  "tracks": len(tracks) - vias, "vias": vias, "nets": board.GetNetCount() - 1}
        for key, value in theirs.items():
            if ours[key] != value:
                self.problems.append(f"{name}: {key}: ours {ours[key]}, pcbnew {value}")

        # Import, export, import: the same copper.
        again = base + ".again.vel"
        self.run("convert", exported, again)
        first, pads, smds = self.copper(project)
        second, pads2, smds2 = self.copper(again)
        if (pads, smds) != (pads2, smds2):
            self.problems.append(f"{name}: round trip: pads {pads}+{smds} became {pads2}+{smds2}")
        for layer, area in first.items():
            if not within(area, second[layer], 0.005):
                self.problems.append(f"{name}: round trip: {layer} {area:.2f} mm² became "
                                     f"{second[layer]:.2f} mm²")

        if self.gerber:
            ours_plot = self.our_gerbers(project, base)
            kicad_plot, kicad_holes = plot_with_pcbnew(exported, base + ".kicad")
            # KiCad pours its own zones where our automatic ground plane was.
            planes = set(re.findall(r"ground plane of (\w+)", report))
            for layer, _ in COPPER:
                if layer in planes or layer not in kicad_plot:
                    continue
                a = dark_area(ours_plot.get(layer))
                b = dark_area(kicad_plot.get(layer)) + kicad_holes[layer]
                if not within(a, b, 0.01):
                    self.problems.append(f"{name}: exported {layer}: ours {a:.2f} mm², "
                                         f"pcbnew {b:.2f} mm²")
            if kicad_source:
                original, original_holes = plot_with_pcbnew(source, base + ".original")
                original_ids = {"C1": 0, "C2": 31, "I1": 1, "I2": 2}
                for layer, _ in COPPER:
                    if layer not in original:
                        continue
                    a = dark_area(ours_plot.get(layer))
                    b = dark_area(original.get(layer)) + original_holes[layer]
                    if a or b:
                        self.notes.append(f"{name}: {layer}: {relative(a, b) * 100:+.2f} % "
                                          f"against KiCad's plot of the original")
                    # Texts on copper are drawn in this program's vector
                    # font, whose strokes cover a little less than KiCad's.
                    texts = copper_texts(source, original_ids[layer])
                    if texts:
                        self.notes.append(f"{name}: {layer}: {texts} text(s) on copper")
                    if not within(a, b, 0.03 if texts else 0.02):
                        self.problems.append(f"{name}: imported {layer}: ours {a:.2f} mm², "
                                             f"KiCad's original {b:.2f} mm²")

    def our_gerbers(self, project, base):
        out = {}
        for layer, _ in COPPER:
            folder = f"{base}.ours.{layer}"
            os.makedirs(folder, exist_ok=True)
            self.run("gerber", project, "--out", folder, "--layer", layer)
            files = [f for f in os.listdir(folder) if f.upper().endswith(".GBR")]
            if files:
                out[layer] = os.path.join(folder, files[0])
        return out


def copper_texts(board_file, layer):
    """The texts KiCad shows on the copper layer (by number) of the board."""
    import pcbnew
    board = pcbnew.LoadBoard(board_file)
    # KiCad 6 names its text classes PTEXT and MTEXT, later ones PCB_TEXT
    # and FP_TEXT.
    count = sum(1 for d in board.GetDrawings()
                if d.GetClass() in ("PTEXT", "PCB_TEXT") and d.GetLayer() == layer)
    for fp in board.GetFootprints():
        for t in [fp.Reference(), fp.Value()] + [g for g in fp.GraphicalItems()
                                                 if g.GetClass() in ("MTEXT", "FP_TEXT")]:
            if t.GetLayer() == layer and t.IsVisible():
                count += 1
    return count


def plot_with_pcbnew(board_file, folder):
    import pcbnew
    board = pcbnew.LoadBoard(board_file)
    os.makedirs(folder, exist_ok=True)
    controller = pcbnew.PLOT_CONTROLLER(board)
    options = controller.GetPlotOptions()
    options.SetOutputDirectory(folder)
    options.SetPlotFrameRef(False)
    options.SetUseAuxOrigin(False)
    options.SetMirror(False)
    options.SetDrillMarksType(pcbnew.PCB_PLOT_PARAMS.NO_DRILL_SHAPE)
    options.SetSkipPlotNPTH_Pads(False)
    # gerbv draws KiCad's outline aperture macros of many vertices (custom
    # and rounded pads) with wedges beyond the board; as regions they read
    # right.
    options.SetDisableGerberMacros(True)
    options.SetUseGerberX2format(False)
    out = {}
    bare = {}
    ids = {"F.Cu": pcbnew.F_Cu, "B.Cu": pcbnew.B_Cu, "In1.Cu": pcbnew.In1_Cu,
           "In2.Cu": pcbnew.In2_Cu}
    for ours, kicad in COPPER:
        # By number: a board may give its layers names of its own ("Dessus").
        layer = ids[kicad]
        if not board.IsLayerEnabled(layer):
            continue
        controller.SetLayer(layer)
        controller.OpenPlotfile(kicad.replace(".", "_"), pcbnew.PLOT_FORMAT_GERBER, kicad)
        controller.PlotLayer()
        out[ours] = controller.GetPlotFileName()
        controller.ClosePlot()
        # A non-plated hole without copper around it KiCad leaves out of the
        # copper plot; ours draws the pad's disc, which the drill removes.
        # A copper ring around one the import leaves out (and reports), so
        # KiCad's plot is taken with the hole's disc in place of the pad.
        holes = 0.0
        for pad in board.GetPads():
            if pad.GetAttribute() != pcbnew.PAD_ATTRIB_NPTH or not pad.IsOnLayer(layer):
                continue
            size, drill = pad.GetSize(), pad.GetDrillSize()
            disc = 3.141592653589793 * min(drill.x, drill.y) ** 2 / 4e12
            if size.x <= drill.x and size.y <= drill.y:
                holes += disc
            else:
                round_pad = pad.GetShape() in (pcbnew.PAD_SHAPE_CIRCLE, pcbnew.PAD_SHAPE_OVAL)
                ring = (3.141592653589793 / 4 if round_pad else 1.0) * size.x * size.y / 1e12
                holes += disc - ring
        bare[ours] = holes
    return out, bare


def extent_inch(gerber):
    """The box of the coordinates the file names, in inches, with a margin
    wider than any pad: gerbv draws exactly this window, at the given dpi,
    so both pictures of a comparison have the same scale (fitted to its
    content, gerbv's scale differs by a per cent or two)."""
    text = open(gerber, errors="replace").read()
    fs = re.search(r"%FS[LT]?[AI]X(\d)(\d)Y(\d)(\d)", text)
    decimals = int(fs.group(2)) if fs else 4
    inch = "%MOIN" in text
    # Coordinates of the data blocks only: aperture definitions ("R,1.6X1")
    # and attributes hold X and Y too.
    xs, ys = [], []
    for m in re.finditer(r"^(?:G0?[123])?(?:X(-?\d+))?(?:Y(-?\d+))?(?:I-?\d+)?(?:J-?\d+)?D0?[123]\*",
                         text, re.M):
        if m.group(1):
            xs.append(int(m.group(1)))
        if m.group(2):
            ys.append(int(m.group(2)))
    if not xs or not ys:
        return None
    scale = 10.0 ** -decimals / (1.0 if inch else 25.4)
    margin = 0.4
    return (min(xs) * scale - margin, min(ys) * scale - margin,
            (max(xs) - min(xs)) * scale + 2 * margin, (max(ys) - min(ys)) * scale + 2 * margin)


def dark_area(gerber, dpi=1200):
    """gerbv's picture of the file: its dark area in mm²."""
    if not gerber or not os.path.exists(gerber):
        return 0.0
    box = extent_inch(gerber)
    if box is None:
        return 0.0
    from PIL import Image
    Image.MAX_IMAGE_PIXELS = None  # a board at 1200 dpi is a large picture, not a bomb
    png = gerber + ".png"
    x, y, w, h = box
    subprocess.run(["gerbv", "-x", "png", "-D", str(dpi), "-O", f"{x:.6f}x{y:.6f}",
                    "-W", f"{w:.6f}x{h:.6f}", "-B", "0", "-b", "#FFFFFF", "-f", "#000000FF",
                    "-o", png, gerber], capture_output=True, check=True)
    image = Image.open(png).convert("L")
    dark = sum(image.histogram()[:128])
    pixel = 25.4 / dpi
    return dark * pixel * pixel


def relative(a, b):
    return (a - b) / max(abs(b), 1e-9) if b else (0.0 if not a else 1.0)


def within(a, b, share):
    # Below 1 mm² a layer is as good as empty: pixels, not copper, differ.
    return abs(a - b) <= share * max(abs(a), abs(b)) or abs(a - b) < 1.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--demos", default="/usr/share/kicad/demos")
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--gerber", action="store_true")
    parser.add_argument("boards", nargs="*")
    args = parser.parse_args()
    if not find_pcbnew():
        print("SKIP: KiCad's Python module pcbnew is not installed (Debian package kicad)")
        return SKIP
    demos = []
    if os.path.isdir(args.demos):
        for root, _, files in os.walk(args.demos):
            demos += [os.path.join(root, f) for f in files if f.endswith(".kicad_pcb")]
    demos.sort()
    if not args.all:
        demos = demos[::max(1, args.every)]
    boards = args.boards + demos
    with tempfile.TemporaryDirectory() as work:
        checker = Checker(args.cli, work, args.gerber)
        for board in boards:
            try:
                checker.check(board)
            except Exception as e:  # a failed step is a finding, not a stop
                checker.problems.append(f"{os.path.basename(board)}: {e}")
    for note in checker.notes:
        print("note:", note)
    for problem in checker.problems:
        print("FAIL:", problem)
    print(f"{len(boards)} board(s), {len(checker.problems)} problem(s)")
    return 1 if checker.problems else 0


if __name__ == "__main__":
    sys.exit(main())
