#!/usr/bin/env python3
"""What scrolling costs, beside other editors: machine instructions counted by valgrind's
cachegrind and bytes sent to the terminal per key, in a pseudo-terminal of 80 x 25
(TERM=xterm-256color, the 16 ANSI colours), each key one update, as cost_bench.py drives them.

Usage: scroll_cost.py PROGRAM [--beside OTHER]...

  one-line scroll   Down with the cursor on the window's last row, each key scrolling the text by
                    a line (and Ctrl+PgDn, TARN's scroll by a line, on its own)
  PgDn              paging down the C-like text of cost_bench.py and a text of numbered lines of
                    varied words
  sideways          a letter typed past column 80 of a file of 150-column lines, each key
                    scrolling the window by a column: in an xterm (XTERM_VERSION set, which has
                    SL and SR) and in a terminal of xterm's name without them
  Change            Enter at each occurrence of a Change, each replaced where the window stands
                    (TARN only)

The goals: a one-line scroll in at most 100 bytes and at most vim's instructions; PgDn in at most
nano's bytes on each text; a sideways scroll in at most 10 times nano's bytes where the terminal
has SL and SR; Change in at most 50,000 instructions per occurrence. A goal beside another editor
is checked where that editor is given with --beside.
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cost_bench import PAGE_DOWN, RIGHT, Program, c_like_text, generated_text  # noqa: E402

DOWN = b"\x1b[B"
CTRL_PAGE_DOWN = b"\x1b[6;5~"
F4, F10, ENTER = b"\x1bOS", b"\x1b[21~", b"\r"
XTERM = {"XTERM_VERSION": "XTerm(390)"}

WORDS = ["alpha", "beta", "gamma", "delta", "epsilon", "x", "yy", "omega", "kappa", "lambda",
         "sigma", "tau", "upsilon", "phi", "chi", "psi", "zeta", "eta", "theta", "iota"]


def numbered_text(size_bytes):
    """A fixed text of numbered lines of varied words, of varied lengths, now and then empty."""
    number = 0

    def next_lines(pick, depth):
        nonlocal number
        number += 1
        line = f"{number} "
        for _ in range(pick(range(14))):
            line += pick(WORDS) + " "
        return [line.rstrip()], depth

    return generated_text(size_bytes, 29, next_lines)


def wide_text(lines):
    """Numbered lines of words, every one 150 columns long."""
    out = []
    for number in range(lines):
        line = f"{number:04} "
        index = number
        while len(line) < 150:
            index = (index * 7 + 3) % len(WORDS)
            line += WORDS[index] + " "
        out.append(line[:150])
    return ("\n".join(out) + "\n").encode()


def change_text():
    """A line of 39 occurrences of the word that Change replaces, and lines without: the
    occurrences of one line leave the window where it stands (one on another line brings that
    line to the window's top)."""
    lines = [("x " * 39).rstrip()] + [f"{n:02} one fish two fish red fish blue" for n in range(200)]
    return ("\n".join(lines) + "\n").encode()


def measure(path, files, tarn):
    """The figures of one program: name -> (instructions, bytes) per key."""
    program = Program(path, os.path.dirname(files["c"]))
    profile = program.profile
    letter = lambda i: bytes([ord("a") + i % 26])
    figures = {}
    figures["one-line scroll (Down)"] = program.per_key(
        "", [DOWN] * 30, lambda i: DOWN, 10, 30, profile["quit"], file=files["c"])
    if tarn:
        figures["one-line scroll (Ctrl+PgDn)"] = program.per_key(
            "", [], lambda i: CTRL_PAGE_DOWN, 10, 30, profile["quit"], file=files["c"])
    for name in ("c", "numbered"):
        figures[f"PgDn ({name} text)"] = program.per_key(
            "", [], lambda i: PAGE_DOWN, 4, 24, profile["quit"], file=files[name])
    typed_prefix = ([profile["insert"]] if profile["insert"] else []) + [RIGHT] * 79
    for terminal, extra in (("xterm, SL and SR", XTERM), ("no SL and SR", None)):
        if not tarn and extra:
            continue
        figures[f"sideways ({terminal})"] = program.per_key(
            "", typed_prefix, letter, 10, 30, profile["quit_changed"], file=files["wide"],
            extra=extra)
    if tarn:
        figures["Change, per occurrence"] = program.per_key(
            "", [F4, b"c", ENTER, b"x", ENTER, b"y", F10], lambda i: ENTER, 10, 30,
            profile["quit_changed"], file=files["change"], suffix=[b"\x1b"])
    return figures


def verdict(ok):
    return "ok" if ok else "MISSED"


def report(name, figures, goals):
    print(f"== {name}, 80 x 25")
    for what, (instructions, per_key_bytes) in figures.items():
        goal = goals.get(what, "")
        print(f"  {what:<36} {instructions:>12,.0f} instructions {per_key_bytes:>9.1f} bytes"
              f"{'   ' + goal if goal else ''}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--beside", action="append", default=[],
                        help="another editor to run through the same keys (nano, vim)")
    options = parser.parse_args()
    if not shutil.which("valgrind"):
        print("scroll_cost: valgrind is not installed (apt-get install valgrind)", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as work:
        files = {}
        for name, text in (("c", c_like_text(60 * 1024)), ("numbered", numbered_text(60 * 1024)),
                           ("wide", wide_text(200)), ("change", change_text())):
            files[name] = os.path.join(work, f"{name}.txt")
            with open(files[name], "wb") as f:
                f.write(text)
        tarn = measure(os.path.abspath(options.program), files, True)
        others = {}
        for other in options.beside:
            path = shutil.which(other) or other
            others[os.path.basename(path)] = measure(path, files, False)
        goals = {}
        for what in ("one-line scroll (Down)", "one-line scroll (Ctrl+PgDn)"):
            instructions, per_key_bytes = tarn[what]
            goal = f"goal <= 100 bytes {verdict(per_key_bytes <= 100)}"
            if "vim" in others:
                vim = others["vim"]["one-line scroll (Down)"][0]
                goal += f", <= vim's {vim:,.0f} instructions {verdict(instructions <= vim)}"
            goals[what] = goal
        if "nano" in others:
            nano = others["nano"]
            for what in ("PgDn (c text)", "PgDn (numbered text)"):
                goals[what] = (f"goal <= nano's {nano[what][1]:.1f} bytes "
                               f"{verdict(tarn[what][1] <= nano[what][1])}")
            limit = 10 * nano["sideways (no SL and SR)"][1]
            goals["sideways (xterm, SL and SR)"] = (
                f"goal <= 10 x nano's = {limit:.0f} bytes "
                f"{verdict(tarn['sideways (xterm, SL and SR)'][1] <= limit)}")
        goals["Change, per occurrence"] = (
            f"goal <= 50,000 instructions "
            f"{verdict(tarn['Change, per occurrence'][0] <= 50_000)}")
        report(os.path.basename(options.program), tarn, goals)
        for name, figures in others.items():
            report(name, figures, {})
    return 0


if __name__ == "__main__":
    sys.exit(main())
