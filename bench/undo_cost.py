#!/usr/bin/env python3
"""Undo and redo beside the changes they take back and make again, in machine instructions counted
by valgrind's callgrind (figures that repeat exactly), on a text of 30 lines of 60 characters.
The goals: the undo and the redo of a step cost no more than the change did, and at most 1.2 times
a typed key's instructions for each typed character of the step; keeping the history (the step
that the main loop opens and closes around each key) adds at most 10% to a typed key. Shown beside
them, without a goal: the undo of a step of one typed character against the one key (the undo
writes the line into the text and draws its row, as the line's write when the cursor leaves it
does), and the record of a line's change when the line is written, against that write.

Usage: undo_cost.py PROGRAM   (PROGRAM: build/bench/tarn_undo_keys)

Each key runs COUNT times in a run of its own; only the measured work is counted (callgrind
collects inside the program's functions measured_key, measured_prepare and measured_keep), and the
figure is the count per key.
"""

import sys

from callgrind_count import instructions_per_key

COUNT = 100


def instructions(program, key):
    return instructions_per_key(
        [program, key, str(COUNT)], ["*measured_key*", "*measured_prepare*", "*measured_keep*"],
        COUNT)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    names = ["typed", "typed-steps", "typed-change", "undo-typed", "redo-typed", "typed-word",
             "undo-word", "record", "delete-line", "undo-delete-line", "redo-delete-line"]
    cost = {name: instructions(program, name) for name in names}
    # What is compared, the figure, the figure it is held against and the goal's ratio.
    rows = [
        ("undo of a word of 8 typed letters / its 8 keys", "undo-word", "typed-word", 1.2),
        ("undo of a typed character / the typed key", "undo-typed", "typed", None),
        ("redo of a typed character / the typed key", "redo-typed", "typed", None),
        ("undo of a typed character / its change (key and write)", "undo-typed",
         "typed-change", 1.0),
        ("redo of a typed character / its change (key and write)", "redo-typed",
         "typed-change", 1.0),
        ("undo of Ctrl+F4 / Ctrl+F4", "undo-delete-line", "delete-line", 1.0),
        ("redo of Ctrl+F4 / Ctrl+F4", "redo-delete-line", "delete-line", 1.0),
    ]
    print(f"{'':58} {'instructions':>12} {'against':>10} {'ratio':>6}")
    missed = False
    for description, key, base, goal in rows:
        ratio = cost[key] / cost[base]
        if goal is None:
            verdict = "(no goal)"
        else:
            verdict = "ok" if ratio <= goal else f"over the goal of {goal:g}x"
            missed = missed or ratio > goal
        print(f"{description:58} {cost[key]:12,.0f} {cost[base]:10,.0f} {ratio:6.2f} {verdict}")
    # The history's share of a typed key: the step around the key; and the record of a line's
    # change beside the write of the line, which the cursor's leaving the line makes.
    steps = cost["typed-steps"] - cost["typed"]
    share = steps / cost["typed"]
    verdict = "ok" if share <= 0.10 else "over the goal of 10%"
    missed = missed or share > 0.10
    print(f"{'the step around a typed key / the typed key':58} {steps:12,.0f} "
          f"{cost['typed']:10,.0f} {share * 100:5.1f}% {verdict}")
    write = cost["typed-change"] - cost["typed"] - cost["record"]
    description = "the record of a line of one typed key / the line's write"
    print(f"{description:58} {cost['record']:12,.0f} {write:10,.0f} "
          f"{cost['record'] / write * 100:5.1f}% (no goal)")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
