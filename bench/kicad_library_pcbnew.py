#!/usr/bin/env python3
"""Times KiCad's own reading of the whole footprint library (the KiCad
file plugin of pcbnew, one FootprintLoad per footprint; the plugin reads a
library once and hands out its footprints), the reference for kicad_bench's
BM_ConvertWholeLibrary. Run with the Python that has pcbnew (Debian's
/usr/bin/python3 with the kicad package):

    taskset -c 12,13 /usr/bin/python3 bench/kicad_library_pcbnew.py [FOLDER]
"""
import os
import sys
import time

import pcbnew

folder = sys.argv[1] if len(sys.argv) > 1 else os.environ.get(
    "KICAD_FOOTPRINT_DIR", "/usr/share/kicad/footprints")
libraries = sorted(d for d in os.listdir(folder) if d.endswith(".pretty"))
start = time.perf_counter()
count = 0
# pcbnew.FootprintLoad would make a new plugin, and read the library anew,
# for every footprint.
plugin = pcbnew.IO_MGR.PluginFind(pcbnew.IO_MGR.KICAD_SEXP)
for lib in libraries:
    path = os.path.join(folder, lib)
    for name in sorted(os.listdir(path)):
        if name.endswith(".kicad_mod"):
            plugin.FootprintLoad(path, name[:-len(".kicad_mod")])
            count += 1
seconds = time.perf_counter() - start
print(f"pcbnew FootprintLoad: {count} footprints in {seconds * 1000:.0f} ms, "
      f"{count / seconds:.0f} footprints/s")
