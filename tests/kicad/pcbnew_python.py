"""Finds KiCad's Python module pcbnew for the scripts that compare with KiCad."""

import os
import subprocess
import sys


def find_pcbnew():
    """True when `import pcbnew` works here; otherwise runs this script again
    under the system Python when that one has the module, else False."""
    try:
        import pcbnew  # noqa: F401
        return True
    except ImportError:
        pass
    # Debian puts the module beside its own Python, which a python3 found
    # first on PATH (pyenv, a venv) does not see.
    system = "/usr/bin/python3"
    if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system) \
            and not os.environ.get("VELTRICA_PCBNEW_REEXEC"):
        probe = subprocess.run([system, "-c", "import pcbnew"], capture_output=True)
        if probe.returncode == 0:
            env = dict(os.environ, VELTRICA_PCBNEW_REEXEC="1")
            os.execve(system, [system] + sys.argv, env)
    return False
