#!/usr/bin/python3
"""Times the design rule check of bench/drc_bench's 20,000-element board
against KiCad's DRC (its Python module pcbnew) on the same copper, and
against a second drc_bench (say, of an earlier commit), alternately in one
run: each round runs every contestant once.

Usage: drc_vs_kicad.py BUILD/bench/drc_bench [OTHER/bench/drc_bench] [--rounds N]
Pin it to two cores: taskset -c 12,13 drc_vs_kicad.py ...
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from bench_runs import benchmark_ms, programs_and_rounds

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "reference"))
import copper_reference  # noqa: E402


def main():
    args, rounds = programs_and_rounds(3)
    if not args:
        print(__doc__)
        return 2
    bench = args[0]
    other = args[1] if len(args) > 1 else None
    with tempfile.NamedTemporaryFile(suffix=".json") as dump:
        subprocess.run([bench, "--dump-copper", dump.name], check=True)
        board = json.load(open(dump.name, encoding="utf-8"))
    try:
        import pcbnew  # noqa: F401
        pcb = copper_reference.kicad_board(board)
    except ImportError:
        pcb = None
        print("KiCad's Python module pcbnew is not installed: no KiCad figure")
    times = {"complete": [], "copper": [], "other complete": [], "other copper": [], "kicad": []}
    for _ in range(rounds):
        times["complete"].append(benchmark_ms(bench, "BM_DesignRuleCheck"))
        times["copper"].append(benchmark_ms(bench, "BM_CopperClearance"))
        if other:
            times["other complete"].append(benchmark_ms(other, "BM_DesignRuleCheck"))
            try:
                times["other copper"].append(benchmark_ms(other, "BM_CopperClearance"))
            except (subprocess.CalledProcessError, IndexError, ValueError):
                pass  # an earlier benchmark without the copper check alone
        if pcb is not None:
            start = time.perf_counter()
            copper_reference.kicad_drc(pcb)
            times["kicad"].append((time.perf_counter() - start) * 1000)
    median = {k: statistics.median(v) for k, v in times.items() if v}
    for k, v in median.items():
        print(f"{k:16s} {v:9.1f} ms  ({', '.join(f'{t:.1f}' for t in times[k])})")
    if "kicad" in median:
        print(f"complete / KiCad {median['complete'] / median['kicad']:.3f}, "
              f"copper / KiCad {median['copper'] / median['kicad']:.3f}")
    if "other complete" in median:
        print(f"complete / other {median['complete'] / median['other complete']:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
