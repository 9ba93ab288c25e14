"""Machine instructions counted by valgrind's callgrind inside the functions of a program that
match the given patterns only, per repetition: figures that repeat exactly."""

import os
import re
import subprocess
import tempfile


def instructions_per_key(command, functions, count):
    """Runs command (whose work is repeated count times) under callgrind, collecting inside the
    functions named by the patterns, and returns the instructions per repetition."""
    with tempfile.TemporaryDirectory() as directory:
        out = os.path.join(directory, "callgrind.out")
        toggles = [f"--toggle-collect={pattern}" for pattern in functions]
        subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
             "--collect-atstart=no", *toggles, *command],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out) as f:
            for row in f:
                match = re.match(r"(?:summary|totals): (\d+)", row)
                if match:
                    return int(match.group(1)) / count
    raise RuntimeError("no totals in the callgrind output")
