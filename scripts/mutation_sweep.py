#!/usr/bin/env python3
"""Seeded sweep of damaged project files through veltrica-cli.

Each sample project is mutated a number of times (bytes flipped, counts and
coordinates overwritten with extreme integers and floats, cuts and repeats),
and every mutant goes through info, convert, drc, gerber and render at a low
resolution, each run under an address-space limit of 2 GB and a time limit of
10 s. A run that aborts, is killed, takes longer or exits with anything but
0, 1, 2 or 3 is a finding; its input is kept in the findings folder.

usage: mutation_sweep.py CLI SEED MUTANTS_PER_SAMPLE FINDINGS_DIR SAMPLE.vel...
"""
import concurrent.futures
import os
import random
import resource
import shutil
import struct
import subprocess
import sys
import tempfile

ADDRESS_SPACE = 2 << 30
TIME_LIMIT = 10
EXIT_CODES = {0, 1, 2, 3}

INTS = [0, 1, -1, 2, 0x7FFFFFFF, -0x80000000, 0x40000000, 1000000000, -1000000000, 65535]
FLOATS = [float("nan"), float("inf"), -float("inf"), 1e9, -1e9, 1e30, -1e38, 3.4e38, 1e-40, 0.0]


def mutate(data, rng):
    b = bytearray(data)
    for _ in range(rng.randint(1, 4)):
        if not b:
            break
        kind = rng.randrange(6)
        at = rng.randrange(len(b))
        if kind == 0:
            b[at] ^= 1 << rng.randrange(8)
        elif kind == 1:
            b[at] = rng.randrange(256)
        elif kind == 2 and at + 4 <= len(b):
            b[at:at + 4] = struct.pack("<i", rng.choice(INTS))
        elif kind == 3 and at + 4 <= len(b):
            b[at:at + 4] = struct.pack("<f", rng.choice(FLOATS))
        elif kind == 4:
            del b[at:]
        else:
            n = rng.randint(1, 64)
            b[at:at] = b[at:at + n]
    return bytes(b)


def limit():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))


def run(cli, path, work):
    commands = [
        ["info", path],
        ["convert", path, os.path.join(work, "out.vel")],
        ["drc", path],
        ["gerber", path, "--out", work],
        ["render", path, "--out", os.path.join(work, "out.png"), "--zoom", "0.005"],
    ]
    problems = []
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for args in commands:
        try:
            r = subprocess.run([cli] + args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, timeout=TIME_LIMIT, preexec_fn=limit,
                               env=env)
        except subprocess.TimeoutExpired:
            problems.append(f"{args[0]}: no answer within {TIME_LIMIT} s")
            continue
        if r.returncode not in EXIT_CODES:
            tail = r.stderr.decode(errors="replace").strip().splitlines()[-1:]
            problems.append(f"{args[0]}: exit {r.returncode} {tail}")
    return problems


def main():
    if len(sys.argv) < 6:
        print(__doc__, file=sys.stderr)
        return 2
    cli, seed, count, findings = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    samples = sys.argv[5:]
    jobs = []
    for s, sample in enumerate(samples):
        with open(sample, "rb") as f:
            data = f.read()
        rng = random.Random(seed * 1000 + s)
        for i in range(count):
            jobs.append((os.path.basename(sample), i, mutate(data, rng)))

    def one(job):
        name, i, data = job
        with tempfile.TemporaryDirectory(prefix="veltrica-sweep.") as work:
            path = os.path.join(work, "mutant.vel")
            with open(path, "wb") as f:
                f.write(data)
            problems = run(cli, path, work)
            if problems:
                os.makedirs(findings, exist_ok=True)
                kept = os.path.join(findings, f"{name}-{seed}-{i}.vel")
                shutil.copyfile(path, kept)
                return [f"{kept}: {p}" for p in problems]
        return []

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for problems in pool.map(one, jobs):
            if problems:
                failed += 1
                for p in problems:
                    print(p)
    print(f"sweep: {len(jobs) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
