#!/usr/bin/env python3
"""What the editor's work costs, in figures that repeat exactly: machine instructions counted by
valgrind's cachegrind, bytes sent to the terminal and peak memory, each beside its goal; and the
latency of a typed key beside that of a raw echo, timed side by side in the same run.

Usage: cost_bench.py PROGRAM [--beside OTHER]...

The program runs in a pseudo-terminal of 80 x 25 (TERM=xterm-256color), once with the 16 ANSI
colours and once with COLORTERM=truecolor, and then in one of 200 x 60, where TARN's screen takes
the whole terminal. Every key is written on its own once the program waits
for input again (it sleeps in poll, select or read with its input consumed), so each key is one
update, as when a person types. A figure per key is the difference between two runs that differ
only in the number of keys, divided by that number: start-up, the first key and the ending cancel
out.

  start-up + quit   the program started without a file and ended at once (TARN: F2 Q)
  typed key         a letter typed into a line
  cursor key        Left and Right in turn inside that line
  PgDn              paging down a fixed text of 60 KB of varied C-like lines (named .txt, so
                    that it shows without colours for code); per changed cell, the bytes divided
                    by the cells of the text window that a page changes
  peak RSS          the most memory the program held while paging through that text (no valgrind)
  key latency       from writing a letter to the last byte of its update, the median, divided by
                    the same for a program that only echoes what it reads (stty raw; cat): the
                    two take turns key by key on one processor, this script on another (so that
                    neither gains from where the scheduler puts it), and the ratio is printed
                    with the interval that holds it in 95 of 100 resamplings of the pairs

Colours for code (TARN only): a 60 KB C file and a 60 KB Python file of the same kind, each with
colours on against the same keys with colours off, in the same run: a typed key, PgDn and its
bytes with Ctrl+F5 pressed first for off, and the opening and first screen against the same text
under a name of no language.

At 200 x 60 a typed key and a cursor key must cost what they cost at 80 x 25 (within 1.1 times,
instructions and bytes), and a page no more bytes per changed cell; the latency and the peak
memory are measured at 80 x 25 only.

Texts of any size, on generated files of varied C-like lines of 1 MB, 10 MB and 100 MB (the last
line of each holds a word found nowhere else) and one 10 MB file of a single line, under names of
no language (colours for code off):

  open + PgDn + quit   the whole run of the program on the file, its instructions per byte
  typed key, cursor key, PgDn
                       as above, in the big file (in its first line, the one line of the file of
                       one line), beside the same in the 60 KB text: the ratio of the two
  Ctrl+End + Ctrl+Home the two keys in turn, instructions per pair
  Find                 the search for the word on the last line (the run with it less the run
                       without it), instructions per byte of the file
  save                 the save of the unchanged file, likewise per byte
  peak RSS             the most memory held after PgDn (no valgrind), beside the file's size

Characters beyond code page 437, on a generated 1 MB UTF-8 text of lines full of them (Greek,
Cyrillic, dashes and quotes, arrows, CJK, emoji; its last line holds a word found nowhere else)
beside a 1 MB text of C-like ASCII lines, under names of no language:

  typed key            as above, in each text's first line: goal <= 18,000 in the ASCII text and
                       <= 27,000 (1.5 times) in the other
  PgDn                 as above, instructions and bytes: goal <= 1.5 times the ASCII text's
  Find                 the search for the last line's word (in the UTF-8 text a word of Cyrillic
                       letters, typed into the Find field as UTF-8), per byte: goal <= 4 in the
                       ASCII text and <= 6 (1.5 times) in the other

--beside runs another editor through the same keys for a comparison by hand (nano and vim are
known: their ways to end, to type text, to find and to save), at both sizes; its figures are
printed, no goals checked. Its big-text figures stop at 10 MB (under valgrind the others take
minutes there) but for open + PgDn + quit and the peak memory.
"""

import argparse
import fcntl
import os
import random
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

STANDARD, LARGE = (25, 80), (60, 200)  # rows, columns
WAITING_SYSCALLS = {0, 7, 23, 232, 270, 271, 281}  # read, poll, select, epoll_wait, pselect6, ppoll, epoll_pwait
PAGE_DOWN = b"\x1b[6~"
CTRL_END, CTRL_HOME = b"\x1b[1;5F", b"\x1b[1;5H"
MIB = 1024 * 1024
# The word on the last line of each big file, and the line it stands on.
LAST_WORD = b"final_checksum"
LAST_LINE = b"    return final_checksum;\n"
LEFT, RIGHT = b"\x1b[D", b"\x1b[C"

# How each program is driven: the keys before typing text, the keys that end it with the text
# unchanged or changed, and the keys that find a word (and leave the place found) and that save
# the file unchanged.
PROFILES = {
    "tarn": {"arguments": [], "insert": b"", "quit": b"\x1bOQq", "quit_changed": b"\x1bOQqn",
             "find": lambda word: [b"\x1bOS", b"f", b"\r", word, b"\x1b[21~", b"\r"],
             "save": [b"\x1bOQ", b"s", b"\r"]},
    "nano": {"arguments": ["--ignorercfiles"], "insert": b"", "quit": b"\x18",
             "quit_changed": b"\x18n", "find": lambda word: [b"\x17", word + b"\r"],
             "save": [b"\x0f", b"\r"]},
    "vim": {"arguments": ["--clean"], "insert": b"i", "quit": b"\x1b:q!\r",
            "quit_changed": b"\x1b:q!\r", "find": lambda word: [b"/" + word + b"\r"],
            "save": [b":w\r"]},
}


# The names of the generated texts, and a fixed generator that picks among them.
NAMES = ["count", "buffer", "index", "length", "offset", "result", "window", "line_end",
         "cursor_row", "text_size", "first", "limit", "status", "next_entry", "attribute"]


def generated_text(size_bytes, seed, next_lines):
    """Lines of at most 76 characters until the text holds size_bytes: next_lines(pick, depth)
    gives the next lines and the depth of indentation after them, pick choosing from a list with
    a generator of its own, so that every run gets the same bytes."""
    state = seed

    def pick(items):
        nonlocal state
        state = (state * 1103515245 + 12345) % 2**31
        return items[(state >> 8) % len(items)]

    lines = []
    total = 0
    depth = 1
    while total < size_bytes:
        made, depth = next_lines(pick, depth)
        for line in made:
            lines.append(line[:76])
            total += len(lines[-1]) + 1
    return ("\n".join(lines) + "\n").encode()


def python_like_text(size_bytes):
    """A fixed text of varied Python-like lines: definitions, conditions, loops, calls, strings,
    comments and docstrings."""
    calls = ["len", "print", "draw_text", "commit_line", "find_entry", "sorted", "read_key",
             "scroll_window", "min", "update_status"]

    def next_lines(pick, depth):
        kind = pick(range(12))
        indent = "    " * depth
        a, b, c = pick(NAMES), pick(NAMES), pick(NAMES)
        if kind == 0:
            return [""], depth
        if kind == 1:
            return [f"{indent}# {pick(calls)} keeps the {a} and the {b} in step"], depth
        if kind == 2 and depth < 4:
            return [f"{indent}if {a} {pick(['<', '>=', '!=', '=='])} {b}:"], depth + 1
        if kind == 3 and depth > 1:
            return [f"{'    ' * (depth - 1)}return {a}"], depth - 1
        if kind == 4:
            return [f"{indent}{a} = {pick(calls)}({b}, {c})"], depth
        if kind == 5 and depth < 4:
            return [f"{indent}for {a} in range({b}):"], depth + 1
        if kind == 6:
            return [f"def {a}_{b}({c}, {pick(NAMES)}=None):",
                    f'    """Gives the {a} of the {b}."""'], 1
        if kind == 7:
            return [f"{indent}{a} += {b} * {pick(['2', '16', '80', '0x1F', '1.5'])}"], depth
        if kind == 8:
            return [f"{indent}{a} = '{pick(calls)}: ' + str({b})"], depth
        return [f"{indent}{pick(calls)}({a}, {b} + {pick(['1', '2', c])})"], depth

    return generated_text(size_bytes, 23, next_lines)


def c_like_text(size_bytes):
    """A fixed text of varied C-like lines: indented statements, calls, comments and blank lines."""
    types = ["int", "unsigned", "char *", "size_t", "uint16_t", "struct record *", "long"]
    calls = ["memcpy", "strlen", "draw_text", "commit_line", "find_entry", "printf", "read_key",
             "scroll_window", "free", "update_status"]

    def next_lines(pick, depth):
        kind = pick(range(12))
        indent = "    " * depth
        a, b, c = pick(NAMES), pick(NAMES), pick(NAMES)
        if kind == 0:
            return [""], depth
        if kind == 1:
            return [f"{indent}/* {pick(calls)} keeps the {a} and the {b} in step */"], depth
        if kind == 2 and depth < 4:
            return [f"{indent}if ({a} {pick(['<', '>=', '!=', '=='])} {b}) {{"], depth + 1
        if kind == 3 and depth > 1:
            return ["    " * (depth - 1) + "}"], depth - 1
        if kind == 4:
            return [f"{indent}{pick(types)} {a} = {pick(calls)}({b}, {c});"], depth
        if kind == 5:
            return [f"{indent}for ({a} = 0; {a} < {b}; ++{a})"], depth
        if kind == 6:
            return [f"{indent}return {a};"], depth
        if kind == 7:
            return [f"{indent}{a} += {b} * {pick(['2', '16', '80', '160', 'sizeof(long)'])};"], \
                depth
        return [f"{indent}{pick(calls)}({a}, {b} + {pick(['1', '2', c])});"], depth

    return generated_text(size_bytes, 19, next_lines)


def big_texts(work):
    """The big files of C-like lines (1, 10, 100 MB) and the 10 MB file of one line, written in
    the work directory: [(name, path, is the one-line file)]."""
    text = c_like_text(100 * MIB - len(LAST_LINE))
    files = []
    for mib in (1, 10, 100):
        part = text[:text.rindex(b"\n", 0, mib * MIB - len(LAST_LINE)) + 1] + LAST_LINE
        path = os.path.join(work, f"text_{mib}mb.txt")
        with open(path, "wb") as f:
            f.write(part)
        files.append((f"{mib} MB", path, False))
    one_line = text[:10 * MIB].replace(b"\n", b" ") + b"\n"
    path = os.path.join(work, "one_line_10mb.txt")
    with open(path, "wb") as f:
        f.write(one_line)
    files.append(("10 MB, one line", path, True))
    return files


class Session:
    """A program in a pseudo-terminal of its own, optionally under cachegrind."""

    def __init__(self, command, colorterm, valgrind_out=None, size=STANDARD, extra=None):
        environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
        for name in ("NO_COLOR", "COLORTERM", "TARN_MEMORY", "TARN_SCREEN", "XTERM_VERSION",
                     "VTE_VERSION"):
            environment.pop(name, None)
        environment.update(extra or {})
        if colorterm:
            environment["COLORTERM"] = colorterm
        if valgrind_out:
            command = ["valgrind", "--tool=cachegrind", "--cache-sim=no",
                       f"--cachegrind-out-file={valgrind_out}", *command]
            command[0] = shutil.which("valgrind")
        self.fd, self.terminal = os.openpty()
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", size[0], size[1], 0, 0))
        self.pid = os.posix_spawn(command[0], command, environment, setsid=True,
                                  file_actions=[(os.POSIX_SPAWN_DUP2, self.terminal, n)
                                                for n in (0, 1, 2)])
        # The terminal side stays open here too: its input queue tells whether the program has
        # read a key yet. A big file under valgrind takes its time to load.
        self.settle(timeout_s=900.0)

    def read_ready(self, timeout_s):
        if select.select([self.fd], [], [], timeout_s)[0]:
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                chunk = b""
            return chunk
        return None

    def waiting(self):
        """Whether the program sleeps on its input with every byte of it read."""
        try:
            with open(f"/proc/{self.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{self.pid}/syscall") as f:
                syscall = f.read().split()[0]
        except (OSError, IndexError):
            return True
        if fields[0] == "Z":
            return True
        unread = struct.unpack("i", fcntl.ioctl(self.terminal, termios.FIONREAD, b"\0" * 4))[0]
        return fields[0] == "S" and syscall.isdigit() and int(syscall) in WAITING_SYSCALLS \
            and unread == 0

    def switches(self):
        try:
            with open(f"/proc/{self.pid}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        return int(line.split()[1])
        except OSError:
            pass
        return -1

    def settle(self, since_switches=None, timeout_s=900.0):
        """Reads the output until the program waits for input again; returns (bytes, time of
        the last byte)."""
        data = b""
        last = time.perf_counter()
        deadline = last + timeout_s
        while time.perf_counter() < deadline:
            chunk = self.read_ready(0.001)
            if chunk:
                data += chunk
                last = time.perf_counter()
                continue
            if self.waiting() and (since_switches is None or self.switches() != since_switches):
                # Once more, in case output was on its way as the program went to sleep.
                chunk = self.read_ready(0.002)
                if chunk:
                    data += chunk
                    last = time.perf_counter()
                    continue
                break
        return data, last

    def key(self, data):
        """Writes one key; returns (bytes of the update, milliseconds to its last byte)."""
        switches = self.switches()
        sent = time.perf_counter()
        os.write(self.fd, data)
        update, last = self.settle(since_switches=switches)
        return update, (last - sent) * 1000

    def timed_key(self, data):
        """Writes one key; returns the milliseconds to the last byte of its update. The answer
        is waited for without looking at the program in between, so that the time is the
        program's and the terminal's alone; then the program is let settle."""
        switches = self.switches()
        sent = time.perf_counter()
        os.write(self.fd, data)
        last = sent
        if select.select([self.fd], [], [], 10)[0] and os.read(self.fd, 65536):
            last = time.perf_counter()
            while select.select([self.fd], [], [], 0)[0] and os.read(self.fd, 65536):
                last = time.perf_counter()
        more, settled = self.settle(since_switches=switches)
        if more:
            last = settled
        return (last - sent) * 1000

    def peak_rss_kib(self):
        """The most memory the program has held so far (VmHWM of its own image, not of the
        process that started it)."""
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def finish(self, quit_bytes):
        """Ends the program with its keys, or at once without them."""
        if quit_bytes is None:
            os.kill(self.pid, 9)
        else:
            os.write(self.fd, quit_bytes)
        deadline = time.perf_counter() + 900
        while time.perf_counter() < deadline:
            if os.waitpid(self.pid, os.WNOHANG)[0]:
                break
            self.read_ready(0.01)
        else:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        os.close(self.fd)
        os.close(self.terminal)


def instructions(path):
    with open(path) as f:
        for line in f:
            if line.startswith("summary:"):
                return int(line.split()[1])
    raise RuntimeError(f"no summary in {path}")


class Program:
    def __init__(self, path, work):
        self.path = path
        self.profile = PROFILES.get(os.path.basename(path), PROFILES["tarn"])
        self.work = work

    def session(self, colorterm, keys, quit_bytes, file=None, counted=False, size=STANDARD,
                extra=None):
        """Runs the keys; returns (instructions or None, updates of the keys, peak RSS in KiB).
        extra: variables added to the environment."""
        out = os.path.join(self.work, "cachegrind.out") if counted else None
        command = [self.path, *self.profile["arguments"], *([file] if file else [])]
        session = Session(command, colorterm, out, size, extra)
        updates = [session.key(k) for k in keys]
        if keys and keys[-1] == b"\x1b":
            time.sleep(0.2)  # a lone Esc is told from the keys after it by a pause
        peak_kib = session.peak_rss_kib()
        session.finish(quit_bytes)
        return (instructions(out) if counted else None), updates, peak_kib

    def per_key(self, colorterm, prefix, key_at, few, many, quit_bytes, file=None, size=STANDARD,
                extra=None, suffix=()):
        """Instructions per key (the difference of two counted runs) and the mean bytes per
        key of the longer one beyond the shorter one's keys (and before the keys of suffix)."""
        runs = []
        for count in (few, many):
            keys = prefix + [key_at(i) for i in range(count)] + list(suffix)
            runs.append(self.session(colorterm, keys, quit_bytes, file, counted=True, size=size,
                                     extra=extra))
        per_key_instructions = (runs[1][0] - runs[0][0]) / (many - few)
        extra = runs[1][1][len(prefix) + few:len(runs[1][1]) - len(suffix)]
        per_key_bytes = sum(len(update) for update, _ in extra) / len(extra)
        return per_key_instructions, per_key_bytes


# The pages PgDn turns in a measurement: the first few, then as many more.
PAGES_FEW, PAGES_MANY = 4, 24


def changed_cells_per_page(text, size):
    """The cells of TARN's text window (rows 2 to the last, every column) that each of the
    measured pages changes, on the mean: the window shows page_lines lines of the text from its
    top line, and PgDn moves the top line by as many."""
    rows, columns = size
    page_lines = rows - 2
    lines = text.decode().split("\n")

    def page(top):
        return [(lines[i] if i < len(lines) else "")[:columns].ljust(columns)
                for i in range(top, top + page_lines)]
    changed = []
    for turn in range(PAGES_FEW, PAGES_MANY):
        before, after = page(turn * page_lines), page((turn + 1) * page_lines)
        changed.append(sum(a != b for old, new in zip(before, after) for a, b in zip(old, new)))
    return sum(changed) / len(changed)


def measure(path, text_path, work, latency_keys, size=STANDARD):
    """The figures of a program in a terminal of the size; the peak memory and the latency at the
    standard size only."""
    program = Program(path, work)
    profile = program.profile
    figures = {}
    letter = lambda i: bytes([ord("a") + i % 26])
    typed_prefix = [profile["insert"]] if profile["insert"] else []
    for colours, colorterm in (("ANSI-16", ""), ("24-bit", "truecolor")):
        count, _, _ = program.session(colorterm, [], profile["quit"], counted=True, size=size)
        figures[f"start-up + quit ({colours})"] = count
        figures[f"typed key ({colours})"] = program.per_key(
            colorterm, typed_prefix + [b"x"], letter, 10, 50, profile["quit_changed"], size=size)
        figures[f"cursor key ({colours})"] = program.per_key(
            colorterm, typed_prefix + [b"xy"], lambda i: LEFT if i % 2 == 0 else RIGHT, 10, 50,
            profile["quit_changed"], size=size)
        figures[f"PgDn ({colours})"] = program.per_key(
            colorterm, [], lambda i: PAGE_DOWN, PAGES_FEW, PAGES_MANY, profile["quit"],
            file=text_path, size=size)
    if profile is PROFILES["tarn"]:  # the cells of TARN's own window
        with open(text_path, "rb") as f:
            figures["changed cells per page"] = changed_cells_per_page(f.read(), size)
    if size == STANDARD:
        _, _, figures["peak RSS"] = program.session("", [PAGE_DOWN] * 70, profile["quit"],
                                                    file=text_path)
        figures["key latency"] = latency(program, latency_keys)
    return figures


CTRL_F5 = b"\x1b[15;5~"


def measure_code_colours(path, work, texts):
    """Colours for code on against off for each text: (language, figure) -> (on, off)."""
    program = Program(path, work)
    profile = program.profile
    letter = lambda i: bytes([ord("a") + i % 26])
    figures = {}
    for language, text_path, plain_path in texts:
        for colours, prefix in (("on", []), ("off", [CTRL_F5])):
            typed = program.per_key("", prefix + [b"x"], letter, 10, 50,
                                    profile["quit_changed"], file=text_path)
            paging = program.per_key("", prefix, lambda i: PAGE_DOWN, 4, 24, profile["quit"],
                                     file=text_path)
            opened, _, _ = program.session("", [], profile["quit"],
                                           file=text_path if colours == "on" else plain_path,
                                           counted=True)
            figures.setdefault((language, "typed key, instructions"), {})[colours] = typed[0]
            figures.setdefault((language, "PgDn, instructions"), {})[colours] = paging[0]
            figures.setdefault((language, "PgDn, bytes"), {})[colours] = paging[1]
            figures.setdefault((language, "open + first screen, instructions"), {})[colours] = \
                opened
            true_colour = program.per_key("truecolor", prefix, lambda i: PAGE_DOWN, 4, 24,
                                          profile["quit"], file=text_path)
            figures.setdefault((language, "PgDn, bytes (24-bit)"), {})[colours] = true_colour[1]
    return figures


# The most that colours for code may cost, as colours on against off.
COLOUR_GOALS = {
    "typed key, instructions": 1.5,
    "PgDn, instructions": 1.5,
    "PgDn, bytes": 1.4,
    "open + first screen, instructions": 1.5,
}


def report_code_colours(figures):
    """The goals are checked with the 16 ANSI colours, as the PgDn bytes beside nano's are; with
    24-bit colour a change of colour costs 19 bytes instead of 5, and that figure is shown."""
    print("== colours for code (ANSI-16 unless said), on against off")
    for (language, what), value in figures.items():
        ratio = value["on"] / value["off"]
        goal = COLOUR_GOALS.get(what)
        verdict = f"goal <= {goal:.1f}x  " + ("ok" if ratio <= goal else "MISSED") if goal \
            else "(no goal)"
        form = "{:,.1f}" if "bytes" in what else "{:,.0f}"
        print(f"  {language + ', ' + what:<42} {form.format(value['on']):>12} against "
              f"{form.format(value['off']):>10}: {ratio:.2f}x   {verdict}")


def measure_big(path, small_text, files, full):
    """The big-text figures of a program; full: all of them at every size, else only open + PgDn +
    quit and the peak memory beyond 10 MB."""
    with tempfile.TemporaryDirectory() as work:
        program = Program(path, work)
        profile = program.profile
        figures = {}
        letter = lambda i: bytes([ord("a") + i % 26])
        typed_prefix = [profile["insert"]] if profile["insert"] else []
        keys = {
            "typed key": (typed_prefix + [b"x"], letter, profile["quit_changed"]),
            "cursor key": (typed_prefix + [b"xy"], lambda i: LEFT if i % 2 == 0 else RIGHT,
                           profile["quit_changed"]),
            "PgDn": ([], lambda i: PAGE_DOWN, profile["quit"]),
        }
        for what, (prefix, key_at, quit_bytes) in keys.items():
            figures[(what, "60 KB")] = program.per_key("", prefix, key_at, 4, 24, quit_bytes,
                                                       file=small_text)[0]
        for name, text, one_line in files:
            size = os.path.getsize(text)
            small = size <= 10 * MIB
            count, _, _ = program.session("", [PAGE_DOWN], profile["quit"], file=text,
                                          counted=True)
            figures[("open + PgDn + quit", name)] = count / size
            _, _, peak = program.session("", [PAGE_DOWN], profile["quit"], file=text)
            figures[("peak RSS", name)] = (peak, size)
            if not (full or small):
                continue
            for what, (prefix, key_at, quit_bytes) in keys.items():
                figures[(what, name)] = program.per_key("", prefix, key_at, 4, 24, quit_bytes,
                                                        file=text)[0]
            if one_line:
                continue
            figures[("Ctrl+End + Ctrl+Home", name)] = program.per_key(
                "", [], lambda i: CTRL_END if i % 2 == 0 else CTRL_HOME, 2, 6, profile["quit"],
                file=text)[0] * 2
            base, _, _ = program.session("", [], profile["quit"], file=text, counted=True)
            found, _, _ = program.session("", profile["find"](LAST_WORD), profile["quit"],
                                          file=text, counted=True)
            figures[("Find", name)] = (found - base) / size
            saved, _, _ = program.session("", profile["save"], profile["quit"], file=text,
                                          counted=True)
            figures[("save", name)] = (saved - base) / size
        return figures


# Words of many scripts for the text of characters beyond code page 437, and the word of its last
# line.
WIDE_WORDS = ["Σύντομη", "μέρα", "—", "“quoted”", "€12", "→", "βήμα", "中文", "注释", "🙂", "✓",
              "naïve", "Ærø", "größer", "Привет", "мир", "…", "‘x’", "λ", "½", "ascii", "text"]
WIDE_LAST_WORD = "последний".encode()


def wide_text(size_bytes):
    """A fixed text of lines of words of many scripts, its last line the one word found nowhere
    else."""
    def next_lines(pick, depth):
        return [" ".join(pick(WIDE_WORDS) for _ in range(pick(range(3, 9))))], depth
    return generated_text(size_bytes, 27, next_lines) + b"    " + WIDE_LAST_WORD + b";\n"


def measure_characters(path, work):
    """The typed key, PgDn and Find in an ASCII text and in a text of characters beyond code page
    437 of the same size: what -> (ascii, wide)."""
    program = Program(path, work)
    profile = program.profile
    letter = lambda i: bytes([ord("a") + i % 26])
    texts = {}
    for kind, text, word in (("ascii", c_like_text(MIB) + LAST_LINE, LAST_WORD),
                             ("wide", wide_text(MIB), WIDE_LAST_WORD)):
        text_path = os.path.join(work, f"{kind}.txt")
        with open(text_path, "wb") as f:
            f.write(text)
        texts[kind] = (text_path, word, len(text))
    figures = {}
    for kind, (text_path, word, size) in texts.items():
        typed = program.per_key("", [b"x"], letter, 4, 24, profile["quit_changed"],
                                file=text_path)
        paging = program.per_key("", [], lambda i: PAGE_DOWN, 4, 24, profile["quit"],
                                 file=text_path)
        base, _, _ = program.session("", [], profile["quit"], file=text_path, counted=True)
        found, _, _ = program.session("", profile["find"](word), profile["quit"], file=text_path,
                                      counted=True)
        figures.setdefault("typed key, instructions", {})[kind] = typed[0]
        figures.setdefault("PgDn, instructions", {})[kind] = paging[0]
        figures.setdefault("PgDn, bytes", {})[kind] = paging[1]
        figures.setdefault("Find, instructions per byte", {})[kind] = (found - base) / size
    return figures


# The goals of the text of characters beyond code page 437: the ASCII text's goal, and 1.5 times
# it for the other; where a goal is no fixed figure, 1.5 times the ASCII text's figure.
CHARACTER_GOALS = {
    "typed key, instructions": 18_000,
    "Find, instructions per byte": 4,
}


def report_characters(figures):
    print("== characters beyond code page 437: 1 MB of ASCII, then 1 MB of UTF-8 full of them")
    for what, value in figures.items():
        ascii_figure, wide_figure = value["ascii"], value["wide"]
        if what in CHARACTER_GOALS:
            limit = CHARACTER_GOALS[what]
            verdict = "ok" if ascii_figure <= limit and wide_figure <= 1.5 * limit else "MISSED"
            goal = f"goal <= {limit:,} and <= {1.5 * limit:,.0f}  {verdict}"
        else:
            ratio = wide_figure / ascii_figure if ascii_figure else 0
            goal = f"{ratio:.2f}x  goal <= 1.5x  " + ("ok" if ratio <= 1.5 else "MISSED")
        print(f"  {what:<34} {ascii_figure:>12,.1f} {wide_figure:>12,.1f}   {goal}")


# The big-text goals: (figure, goal as printed, verdict from the value and the 60 KB figure).
def _within(limit):
    return lambda v, small: "ok" if v <= limit * small else "MISSED"


BIG_GOALS = {
    "open + PgDn + quit": ("<= 8 per byte", lambda v, small: "ok" if v <= 8 else "MISSED"),
    "typed key": ("<= 1.2 x 60 KB", _within(1.2)),
    "cursor key": ("<= 1.2 x 60 KB", _within(1.2)),
    "PgDn": ("<= 1.2 x 60 KB", _within(1.2)),
    "Ctrl+End + Ctrl+Home": ("< 1,000,000", lambda v, small: "ok" if v < 1e6 else "MISSED"),
    "Find": ("<= 4 per byte", lambda v, small: "ok" if v <= 4 else "MISSED"),
    "save": ("<= 5 per byte", lambda v, small: "ok" if v <= 5 else "MISSED"),
    "peak RSS": ("<= file + 8 MB", lambda v, small: "ok" if v[0] * 1024 <= v[1] + 8 * MIB
                 else "MISSED"),
}


def report_big(name, figures, checked):
    print(f"== {name}: texts of any size")
    for (what, size), value in figures.items():
        small = figures.get((what, "60 KB"))
        if what == "peak RSS":
            shown = f"{value[0]:,} KiB for {value[1] / MIB:,.1f} MiB"
        elif what in ("open + PgDn + quit", "Find", "save"):
            shown = f"{value:,.2f} per byte"
        elif small is not None and size != "60 KB":
            shown = f"{value:,.0f} ({value / small:.2f} x 60 KB)"
        else:
            shown = f"{value:,.0f}"
        goal = ""
        if checked and what in BIG_GOALS and size != "60 KB":
            text, test = BIG_GOALS[what]
            goal = f"   goal {text}  {test(value, small)}"
        print(f"  {what + ' (' + size + ')':<42} {shown:>32}{goal}")


def quietest_cpus(count):
    """The processors of those this script may use that were idle the longest over a moment,
    the quietest first."""
    def idle_times():
        times = {}
        with open("/proc/stat") as f:
            for line in f:
                fields = line.split()
                if fields[0].startswith("cpu") and fields[0] != "cpu":
                    times[int(fields[0][3:])] = int(fields[4]) + int(fields[5])
        return times
    before = idle_times()
    time.sleep(0.2)
    after = idle_times()
    allowed = os.sched_getaffinity(0)
    return sorted(allowed, key=lambda cpu: before.get(cpu, 0) - after.get(cpu, 0))[:count]


def latency(program, keys):
    """The median time from a typed letter to the last byte of its update, against a raw echo:
    (editor ms, echo ms, ratio, (low, high) of the ratio's 95% interval)."""
    allowed = os.sched_getaffinity(0)
    cpus = quietest_cpus(2)
    os.sched_setaffinity(0, {cpus[0]})  # the programs started now share it
    try:
        editor = Session([program.path, *program.profile["arguments"]], "")
        if program.profile["insert"]:
            editor.key(program.profile["insert"])
        editor.key(b"x")
        echo = Session(["/bin/sh", "-c", "stty raw -echo; exec cat"], "")
        echo.key(b"e")
        os.sched_setaffinity(0, {cpus[-1]})  # and this script reads them from another
        pairs = []
        for i in range(keys):
            letter = bytes([ord("a") + i % 26])
            # Each goes first in turn, so that neither gains from the other's wake-up.
            if i % 2 == 0:
                pairs.append((editor.timed_key(letter), echo.timed_key(b"e")))
            else:
                echo_ms = echo.timed_key(b"e")
                pairs.append((editor.timed_key(letter), echo_ms))
        editor.finish(program.profile["quit_changed"])
        echo.finish(None)
    finally:
        os.sched_setaffinity(0, allowed)

    def ratio(sample):
        return statistics.median(e for e, _ in sample) / statistics.median(r for _, r in sample)
    resampled = random.Random(19)
    ratios = sorted(ratio(resampled.choices(pairs, k=len(pairs))) for _ in range(400))
    editor_ms = statistics.median(e for e, _ in pairs)
    echo_ms = statistics.median(r for _, r in pairs)
    return editor_ms, echo_ms, editor_ms / echo_ms, (ratios[10], ratios[389])


def latency_verdict(figures):
    """Met when the whole interval is at or under the goal, missed when it is all above it."""
    _, _, _, (low, high) = figures["key latency"]
    if high <= 1.10:
        return "ok"
    return "MISSED" if low > 1.10 else "NOT DECIDED (the interval holds 1.10)"


# The goals: a figure's name, the goal as printed and its verdict from the value, all the
# figures and those at 80 x 25 (None: checked by hand against another program's figure).
GOALS = {
    "start-up + quit, instructions (ANSI-16)":
        ("< 1,000,000", lambda v, f, s: "ok" if v < 1_000_000 else "MISSED"),
    "typed key, instructions (ANSI-16)":
        ("<= 18,000", lambda v, f, s: "ok" if v <= 18_000 else "MISSED"),
    "typed key, bytes (24-bit)": ("<= 25", lambda v, f, s: "ok" if v <= 25 else "MISSED"),
    "PgDn, bytes (ANSI-16)": ("<= nano's (--beside nano)", None),
    "peak RSS, KiB": ("below nano's (--beside nano)", None),
    "key latency / raw echo": ("<= 1.10", lambda v, f, s: latency_verdict(f)),
}


def as_at_standard(what):
    """The goal of a per-key figure at 200 x 60: within 1.1 times its figure at 80 x 25."""
    def verdict(value, figures, standard):
        return "ok" if value <= 1.10 * figure_of(standard, what) else "MISSED"
    return ("<= 1.1 x at 80 x 25", verdict)


def figure_of(figures, what):
    """A printed figure's value by its printed name."""
    for name, value, _ in rows(figures):
        if name == what:
            return value
    raise KeyError(what)


LARGE_GOALS = {
    f"{what}, {unit} ({colours})": as_at_standard(f"{what}, {unit} ({colours})")
    for what in ("typed key", "cursor key") for unit in ("instructions", "bytes")
    for colours in ("ANSI-16", "24-bit")
}
LARGE_GOALS.update({
    f"PgDn, bytes per changed cell ({colours})": as_at_standard(
        f"PgDn, bytes per changed cell ({colours})") for colours in ("ANSI-16", "24-bit")
})


def rows(figures):
    """The figures in the order printed: (name, value, format)."""
    out = []
    for colours in ("ANSI-16", "24-bit"):
        out.append((f"start-up + quit, instructions ({colours})",
                    figures[f"start-up + quit ({colours})"], "{:,.0f}"))
    for what in ("typed key", "cursor key", "PgDn"):
        for colours in ("ANSI-16", "24-bit"):
            out.append((f"{what}, instructions ({colours})", figures[f"{what} ({colours})"][0],
                        "{:,.0f}"))
        for colours in ("ANSI-16", "24-bit"):
            out.append((f"{what}, bytes ({colours})", figures[f"{what} ({colours})"][1],
                        "{:.1f}"))
    for colours in ("ANSI-16", "24-bit") if "changed cells per page" in figures else ():
        out.append((f"PgDn, bytes per changed cell ({colours})",
                    figures[f"PgDn ({colours})"][1] / figures["changed cells per page"],
                    "{:.2f}"))
    if "peak RSS" in figures:
        out.append(("peak RSS, KiB", figures["peak RSS"], "{:,}"))
    if "key latency" in figures:
        editor_ms, echo_ms, ratio, interval = figures["key latency"]
        out.append(("key latency / raw echo", ratio, "{:.2f}"))
        out.append(("  its 95% interval", interval, "{0[0]:.2f}-{0[1]:.2f}"))
        out.append(("key latency, ms (raw echo beside it)", editor_ms, "{:.3f}"))
        out.append(("raw echo, ms", echo_ms, "{:.3f}"))
    return out


def report(name, figures, goals, standard=None):
    print(f"== {name}")
    for what, value, form in rows(figures):
        goal = ""
        if what in goals:
            text, test = goals[what]
            verdict = "" if test is None else "  " + test(value, figures, standard)
            goal = f"   goal {text}{verdict}"
        print(f"  {what:<42} {form.format(value):>12}{goal}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--beside", action="append", default=[],
                        help="another editor to run through the same keys (nano, vim)")
    parser.add_argument("--latency-keys", type=int, default=1000)
    parser.add_argument("--no-big-texts", action="store_true",
                        help="leave out the texts of 1 MB to 100 MB")
    parser.add_argument("--only-big-texts", action="store_true",
                        help="only the texts of 1 MB to 100 MB")
    parser.add_argument("--only-characters", action="store_true",
                        help="only the texts of characters beyond code page 437")
    options = parser.parse_args()
    if not shutil.which("valgrind"):
        print("cost_bench: valgrind is not installed (apt-get install valgrind)", file=sys.stderr)
        return 1
    programs = [os.path.abspath(options.program)] + [shutil.which(p) or p for p in options.beside]
    with tempfile.TemporaryDirectory() as work:
        text_path = os.path.join(work, "paging.txt")
        with open(text_path, "wb") as f:
            f.write(c_like_text(60 * 1024))
        code_texts = []
        for language, name, text in (("C", "paging.c", c_like_text(60 * 1024)),
                                     ("Python", "paging.py", python_like_text(60 * 1024))):
            code_path = os.path.join(work, name)
            plain_path = os.path.join(work, name + ".txt")
            for file_path in (code_path, plain_path):
                with open(file_path, "wb") as f:
                    f.write(text)
            code_texts.append((language, code_path, plain_path))
        if options.only_characters:
            report_characters(measure_characters(programs[0], work))
            return 0
        files = [] if options.no_big_texts or options.only_characters else big_texts(work)
        for index, path in enumerate(programs):
            if not os.access(path, os.X_OK):
                print(f"cost_bench: {path} is not there", file=sys.stderr)
                return 1
            name = os.path.basename(path)
            if not options.only_big_texts:
                standard = measure(path, text_path, work, options.latency_keys)
                report(f"{name}, 80 x 25", standard, GOALS if index == 0 else {})
                large = measure(path, text_path, work, options.latency_keys, LARGE)
                report(f"{name}, 200 x 60", large, LARGE_GOALS if index == 0 else {}, standard)
                if index == 0:
                    report_code_colours(measure_code_colours(path, work, code_texts))
                    report_characters(measure_characters(path, work))
            if files:
                report_big(name, measure_big(path, text_path, files, full=index == 0),
                           checked=index == 0)
            sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
