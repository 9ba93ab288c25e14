#!/usr/bin/env python3
"""What a key costs on a line of 10,000 characters beside the same key on a short line, in machine
instructions counted by valgrind's callgrind (figures that repeat exactly). The goal: at most
twice the instructions of the short line's key.

Usage: long_line_cost.py PROGRAM   (PROGRAM: build/bench/tarn_long_line_keys)

Each key runs COUNT times in a run of its own; only the key's own work is counted (callgrind
collects inside the program's function measured_key), and the figure is the count per key.
"""

import sys

from callgrind_count import instructions_per_key

COUNT = 100
# The key, what it is, and whether the goal applies. Two costs grow with the line and are shown
# beside the others: the first change of a line visit copies the line into the line buffer once
# (as leaving it writes it back once), and Down and Up step over the line by scanning it (the text
# has no index of its lines).
KEYS = [
    ("typed", "a typed key inside the window (overwrite)", True),
    ("typed-insert", "a typed key inside the window (insert)", True),
    ("typed-at-edge", "a typed key at the line's end, each scrolling the window", True),
    ("cursor", "Right and Left inside the window (per pair)", True),
    ("vertical", "Down off the line and Up onto it (per pair)", False),
    ("end", "End on a line not yet in the line buffer", True),
    ("typed-first", "the first typed key of a line visit (loads the line)", False),
]
GOAL = 2.0


def instructions(program, key, line):
    return instructions_per_key([program, key, line, str(COUNT)], ["*measured_key*"], COUNT)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    print(f"{'key':58} {'short line':>11} {'10,000 chars':>13} {'ratio':>6}")
    missed = False
    for key, description, has_goal in KEYS:
        short = instructions(program, key, "short")
        long = instructions(program, key, "long")
        ratio = long / short
        verdict = "ok" if ratio <= GOAL else f"over the goal of {GOAL:g}x"
        if not has_goal:
            verdict = "(no goal)"
        missed = missed or (has_goal and ratio > GOAL)
        print(f"{description:58} {short:11,.0f} {long:13,.0f} {ratio:6.2f} {verdict}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
