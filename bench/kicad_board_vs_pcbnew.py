#!/usr/bin/python3
"""Times the KiCad board import and export of bench/kicad_board_bench (the
20,000-element benchmark board) against KiCad's own load and save of the
same file (its Python module pcbnew), alternately in one run: each round
runs every contestant once. Prints the medians and the ratios.

Usage: kicad_board_vs_pcbnew.py BUILD/bench/kicad_board_bench [--rounds N]
Pin it to two cores: taskset -c 12,13 kicad_board_vs_pcbnew.py ...
"""
import statistics
import subprocess
import sys
import tempfile

from bench_runs import benchmark_ms, programs_and_rounds

KICAD = r"""
import sys, time, pcbnew
board_file, out = sys.argv[1], sys.argv[2]
t0 = time.perf_counter()
board = pcbnew.LoadBoard(board_file)
t1 = time.perf_counter()
pcbnew.SaveBoard(out, board)
t2 = time.perf_counter()
print((t1 - t0) * 1000, (t2 - t1) * 1000)
"""


def main():
    args, rounds = programs_and_rounds(5)
    if not args:
        print(__doc__)
        return 2
    bench = args[0]
    times = {"import": [], "export": [], "export without plane": [], "kicad load": [],
             "kicad save": []}
    with tempfile.TemporaryDirectory() as work:
        board = work + "/bench.kicad_pcb"
        subprocess.run([bench, "--write", board], check=True)
        for _ in range(rounds):
            times["import"].append(benchmark_ms(bench, "BM_KicadBoardImport"))
            times["export"].append(benchmark_ms(bench, "BM_KicadBoardExport"))
            times["export without plane"].append(benchmark_ms(bench, "BM_KicadBoardExportWithoutPlane"))
            run = subprocess.run(["/usr/bin/python3", "-c", KICAD, board, work + "/saved.kicad_pcb"],
                                 check=True, capture_output=True, text=True)
            load, save = map(float, run.stdout.split()[-2:])
            times["kicad load"].append(load)
            times["kicad save"].append(save)
    median = {k: statistics.median(v) for k, v in times.items()}
    for k, v in median.items():
        print(f"{k:20s} {v:8.1f} ms   ({', '.join(f'{t:.0f}' for t in times[k])})")
    print(f"import / KiCad load: {median['import'] / median['kicad load']:.2f}")
    print(f"export / KiCad save: {median['export'] / median['kicad save']:.2f}")
    print(f"export without plane / KiCad save: "
          f"{median['export without plane'] / median['kicad save']:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
