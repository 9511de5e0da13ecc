"""What the scripts that time our benchmarks against another program share:
their command line and one run of one benchmark at 20,000 elements."""

import json
import subprocess
import sys


def benchmark_ms(bench, name):
    """Milliseconds of one run of the benchmark `name` at 20,000 elements."""
    run = subprocess.run([bench, "--benchmark_filter=^" + name + "/20000$",
                          "--benchmark_format=json"],
                         check=True, capture_output=True, text=True)
    return json.loads(run.stdout)["benchmarks"][0]["real_time"]


def programs_and_rounds(default_rounds):
    """The positional arguments and the number of rounds (--rounds N)."""
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    rounds = default_rounds
    if "--rounds" in sys.argv:
        rounds = int(sys.argv[sys.argv.index("--rounds") + 1])
        args = [a for a in args if a != str(rounds)]
    return args, rounds
