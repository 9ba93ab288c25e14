#!/usr/bin/env python3
r"""End-to-end tests: a program of the build runs in a pseudo-terminal under tmux, keys are typed
into it and the screen is read as a person would see it.

Usage: run_e2e.py --build BUILD_DIR CASE_DIR...   (exit 0 all passed, 1 a failure, 77 no tmux)

A case is a directory holding:
  keys     what is typed, in the notation below (newlines in the file are ignored)
  screen   the expected screen: one line per row from the top, compared without trailing blanks;
           a line that is only "~" matches any row, a line "re:PATTERN" a row that the regular
           expression matches whole (for the clock, say), and rows after the last line are not
           compared
  program  (optional) the program, relative to the build directory; default: tarn
  args     (optional) its arguments on one line, split at blanks
  command  (optional) a shell command run in the program's place, with BUILD set to the build
           directory's absolute path: for a program that starts TARN (git commit with
           EDITOR="$BUILD/tarn"); program and args are then not used
  env      (optional) KEY=VALUE lines added to its environment; "KEY=" alone removes KEY; "{work}"
           in a value stands for the case's work directory (the run directory's parent)
  size     (optional) the window as COLUMNSxROWS; default: 80x25
  ends     (optional) the program must have ended after the keys, with this exit status (a number,
           or a signal name such as SIGTERM; "A|B" for either, as when two signals come at once),
           and the terminal's settings must be those it was started with; the screen is then
           the normal screen it went back to
  in/      (optional) files copied into the empty directory the program runs in
  out/     (optional) files that must be in that directory afterwards, byte for byte
  absent   (optional) file name patterns (one a line, as the shell globs them) that nothing in
           that directory may match afterwards
  limits   (optional) options of prlimit(1) for the program, e.g. --fsize=3000
  stdout   (optional) a file name: the program's standard output goes there, not to the terminal
  shell    (optional) the program is started from an interactive bash in the pane, typed at its
           prompt, as a person starts it; "ends" does not apply (the shell stays), and after the
           keys the runner waits for the program to be gone (see <kill-pane>)
  mount    (optional) "tmpfs SIZE" (a file system of SIZE, e.g. 64k, filled to the last byte
           after in/ is copied) or "readonly" (a read-only view of in/) mounted on the run
           directory; the case is skipped where mounting is not allowed
  fallback/ (optional) files that must be found, byte for byte, under the work directory but
           outside the run directory: each by the end of its name (an emergency copy elsewhere)
  needs    (optional) programs the case runs (full paths, one a line); a case whose program the
           machine lacks is skipped

Keys notation:
  plain text        typed as it stands (UTF-8 too)
  <enter> <esc> <tab> <bs> <space> <up> <down> <left> <right> <home> <end> <pgup> <pgdn> <ins>
  <del> <f1> ... <f12>
  <c-KEY> <m-KEY> <s-KEY>
                    Ctrl, Alt (Meta), Shift with a key; they combine: <c-a>, <m-x>, <s-f1>,
                    <c-right>, <c-m-a>, <s-tab>
  <lt>              a literal "<"
  <sleep MS>        a pause of MS milliseconds
  <wait TEXT>       waits (up to a few seconds) until TEXT is on the screen
  <paste TEXT>      pastes TEXT as a terminal does (bracketed when the program asked for it);
                    "\n" and "\r" in TEXT are LF and CR
  <paste-file NAME> pastes the bytes of the file NAME of the case directory as tmux pastes a
                    buffer by default, each LF sent as CR
  <signal NAME>     sends the signal to the program: <signal TERM>, <signal HUP>, <signal INT>
  <signals A B ...> sends the signals one right after the other from one process, as a shell
                    whose terminal closes and the kernel do: <signals HUP HUP>
  <kill-pane>       closes the pane, as closing a terminal window does
  <run COMMAND>     runs COMMAND with sh in the work directory, as another program would
  <resize CxR>      resizes the window to C columns and R rows
  <click R C>       a click of the left button on the cell of row R and column C (counted from 0,
                    as the lines of `screen` count the rows): its press and its release, as a
                    terminal reports them to a program that asked for the mouse (the SGR form)
  <dclick R C>      a double click there
  <drag R C R2 C2>  the left button pressed on one cell, moved to the other and let go there
  <wheel-up R C> <wheel-down R C>
                    a notch of the wheel over the cell (down: towards the user)
  <same-after-redraw>
                    the screen as it stands, colours and all, must be what the program draws
                    anew when it is continued (SIGCONT redraws the whole screen): the updates
                    before it left exactly the cells of a fresh redraw

Each case gets its own tmux server (a private socket), with the status line off, escape-time
10 ms and extended keys on, and an empty XDG_CONFIG_HOME of its own, so that no settings of the
user's reach the program. Before the keys are typed the runner waits until the program has
switched to the alternate screen (or a few seconds have passed).
"""

import argparse
import glob
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
SETTLE_SECONDS = 5.0
ENDING_SECONDS = 10.0  # how long a program may take to end once its terminal is gone
KEY_GAP_SECONDS = 0.04  # longer than the decoder's Esc timeout, so Esc and a key stay two keys

NAMED_KEYS = {
    "enter": "Enter", "esc": "Escape", "tab": "Tab", "bs": "BSpace", "space": "Space",
    "up": "Up", "down": "Down", "left": "Left", "right": "Right", "home": "Home", "end": "End",
    "pgup": "PPage", "pgdn": "NPage", "ins": "IC", "del": "DC",
}
NAMED_KEYS.update({f"f{n}": f"F{n}" for n in range(1, 13)})

TMUX_CONFIG = """set -g status off
set -s escape-time 10
set -s extended-keys on
"""


def tmux_key(name):
    """The tmux name of a key in the notation, e.g. c-m-a -> C-M-a, s-tab -> BTab."""
    parts = name.split("-")
    key = parts[-1]
    modifiers = parts[:-1]
    if key == "" and len(parts) >= 2:  # <c-->: Ctrl with the minus key
        key, modifiers = "-", parts[:-2]
    if key == "tab" and modifiers == ["s"]:
        return "BTab"
    prefix = ""
    for modifier in modifiers:
        if modifier not in ("c", "m", "s"):
            raise ValueError(f"unknown modifier in <{name}>")
        prefix += modifier.upper() + "-"
    return prefix + NAMED_KEYS.get(key, key)


def tmux_text(text):
    """Text as send-keys -l takes it: tmux ends a command at an argument's last ";" unless a
    backslash stands before it."""
    return text[:-1] + "\\;" if text.endswith(";") else text


def sgr_report(code, row, column, final="M"):
    """The bytes of a mouse report in the SGR form, for a cell counted from 0."""
    return f"\x1b[<{code};{column + 1};{row + 1}{final}"


def mouse_bytes(word, numbers):
    """The reports of a mouse action of the notation."""
    row, column = numbers[0], numbers[1]
    click = sgr_report(0, row, column) + sgr_report(0, row, column, "m")
    if word == "click":
        return click
    if word == "dclick":
        return click + click
    if word == "drag":
        to_row, to_column = numbers[2], numbers[3]
        return (sgr_report(0, row, column) + sgr_report(32, to_row, to_column)
                + sgr_report(0, to_row, to_column, "m"))
    return sgr_report(64 if word == "wheel-up" else 65, row, column)


MOUSE_WORDS = {"click": 2, "dclick": 2, "drag": 4, "wheel-up": 2, "wheel-down": 2}


def parse_keys(text):
    """The actions of a keys file: ("text", s), ("key", name), ("sleep", s), ("wait", text),
    ("paste", text), ("paste-file", name), ("signal", name), ("resize", (columns, rows)),
    ("mouse", bytes)."""
    actions = []
    text = text.replace("\n", "")
    position = 0
    for match in re.finditer(r"<([^<>]+)>", text):
        if match.start() > position:
            actions.append(("text", text[position:match.start()]))
        position = match.end()
        token = match.group(1)
        word, _, argument = token.partition(" ")
        if token == "lt":
            actions.append(("text", "<"))
        elif word == "sleep":
            actions.append(("sleep", int(argument) / 1000))
        elif word == "wait":
            actions.append(("wait", argument))
        elif word == "paste":
            actions.append(("paste", argument.replace("\\n", "\n").replace("\\r", "\r")))
        elif word == "paste-file":
            actions.append(("paste-file", argument))
        elif word == "signal":
            actions.append(("signal", argument.upper().removeprefix("SIG")))
        elif word == "signals":
            actions.append(("signals", [n.upper().removeprefix("SIG") for n in argument.split()]))
        elif token == "kill-pane":
            actions.append(("kill-pane", None))
        elif token == "same-after-redraw":
            actions.append(("same-after-redraw", None))
        elif word == "run":
            actions.append(("run", argument))
        elif word == "resize":
            columns, rows = argument.lower().split("x")
            actions.append(("resize", (int(columns), int(rows))))
        elif word in MOUSE_WORDS:
            numbers = [int(n) for n in argument.split()]
            if len(numbers) != MOUSE_WORDS[word]:
                raise ValueError(f"<{token}> needs {MOUSE_WORDS[word]} numbers")
            actions.append(("mouse", mouse_bytes(word, numbers)))
        else:
            actions.append(("key", tmux_key(token.lower())))
    if position < len(text):
        actions.append(("text", text[position:]))
    return actions


def read_optional(case_dir, name, default=None):
    path = os.path.join(case_dir, name)
    if not os.path.exists(path):
        return default
    with open(path, encoding="utf-8") as f:
        return f.read()


def expected_statuses(text):
    statuses = []
    for one in text.strip().split("|"):
        if one.upper().startswith("SIG"):
            statuses.append(128 + getattr(signal, one.upper()).value)  # as the shell reports it
        else:
            statuses.append(int(one))
    return statuses


class Pane:
    def __init__(self, socket, work_dir):
        self.socket = socket
        self.config = os.path.join(work_dir, "tmux.conf")
        with open(self.config, "w", encoding="utf-8") as f:
            f.write(TMUX_CONFIG)
        self.env = dict(os.environ, LANG="C.UTF-8")
        self.env.pop("TMUX", None)

    def tmux(self, *arguments, check=True):
        return subprocess.run(["tmux", "-u", "-L", self.socket, "-f", self.config, *arguments],
                              env=self.env, capture_output=True, text=True, check=check)

    def start(self, command, columns, rows):
        self.tmux("new-session", "-d", "-s", "e2e", "-x", str(columns), "-y", str(rows), command)

    def lines(self):
        # Nothing once the pane is closed.
        return self.tmux("capture-pane", "-p", "-t", "e2e", check=False).stdout.split("\n")

    def looks(self):
        """Each row as the looks of its cells, as a person sees them: (glyph, ink, paper, bold,
        underline, blink), reverse video applied, a blank's ink and bold left out."""
        text = self.tmux("capture-pane", "-p", "-e", "-t", "e2e", check=False).stdout
        style = {}  # tmux gives each change of style once, its rows carrying it on
        return [row_looks(line, style) for line in text.split("\n")]

    def value(self, name):
        return self.tmux("display-message", "-p", "-t", "e2e", "#{" + name + "}",
                         check=False).stdout.strip()

    def stop(self):
        self.tmux("kill-server", check=False)


def row_looks(line, style):
    """The looks of the cells of a row that capture-pane -e gives (SGR between the glyphs), from
    the style the rows before it left, which it brings up to date."""
    cells = []
    for match in re.finditer(r"\x1b\[([0-9;:]*)m|(.)", line):
        if match.group(2) is None:
            codes = [int(c) if c else 0 for c in re.split("[;:]", match.group(1))]
            index = 0
            while index < len(codes):
                code = codes[index]
                if code == 0:
                    style.clear()
                elif code in (1, 4, 5, 7):
                    style[code] = True
                elif code in (22, 24, 25, 27):
                    style.pop(code - 20 if code != 22 else 1, None)
                elif code in (38, 48) and index + 1 < len(codes):
                    size = 3 if codes[index + 1] == 5 else 5
                    style["ink" if code == 38 else "paper"] = tuple(codes[index:index + size])
                    index += size - 1
                elif 30 <= code <= 37 or 90 <= code <= 97:
                    style["ink"] = code
                elif 40 <= code <= 47 or 100 <= code <= 107:
                    style["paper"] = code
                elif code == 39:
                    style.pop("ink", None)
                elif code == 49:
                    style.pop("paper", None)
                index += 1
            continue
        glyph = match.group(2)
        ink, paper = style.get("ink", "own ink"), style.get("paper", "own paper")
        if style.get(7):
            ink, paper = paper, ink
        shown = glyph != " "
        cells.append((glyph, ink if shown or style.get(4) else None, paper,
                      shown and bool(style.get(1)), bool(style.get(4)),
                      shown and bool(style.get(5))))
    blank = (" ", None, "own paper", False, False, False)
    while cells and cells[-1] == blank:
        cells.pop()
    return cells


def same_after_redraw(pane, pid, work_dir):
    """The failures of <same-after-redraw>: the looks of the screen once the updates have
    settled, against those after a redraw of the whole screen (which the program's output, as
    tmux passes it on, shows to have been made)."""
    time.sleep(KEY_GAP_SECONDS * 5)  # the last update's bytes on their way
    updated = pane.looks()
    output = os.path.join(work_dir, "redraw.out")
    pane.tmux("pipe-pane", "-t", "e2e", f"cat > {shlex.quote(output)}")
    os.kill(pid, signal.SIGCONT)

    def redrawn():
        if not os.path.exists(output):
            return False
        with open(output, "rb") as f:
            return b"\x1b[2J" in f.read()
    drawn = wait_for(redrawn)
    pane.tmux("pipe-pane", "-t", "e2e")
    if not drawn:
        return ["<same-after-redraw>: the program did not redraw its screen"]
    time.sleep(KEY_GAP_SECONDS * 5)
    failures = []
    for index, (got, fresh) in enumerate(zip(updated, pane.looks())):
        if got != fresh:
            column = next((i for i, (a, b) in enumerate(zip(got, fresh)) if a != b),
                          min(len(got), len(fresh)))
            failures.append(f"<same-after-redraw>: row {index} differs from a fresh redraw "
                            f"from column {column}")
    return failures


def row_matches(want, got):
    if want == "~":
        return True
    if want.startswith("re:"):
        return re.fullmatch(want[3:], got.rstrip()) is not None
    return want.rstrip() == got.rstrip()


def screen_matches(expected, actual):
    for index, line in enumerate(expected):
        if index >= len(actual) or not row_matches(line, actual[index]):
            return False
    return True


def compare_files(expected_dir, run_dir):
    """Failures for the files of expected_dir that run_dir lacks or holds otherwise."""
    failures = []
    if not os.path.isdir(expected_dir):
        return failures
    for root, _, names in os.walk(expected_dir):
        for file_name in names:
            expected_path = os.path.join(root, file_name)
            relative = os.path.relpath(expected_path, expected_dir)
            actual_path = os.path.join(run_dir, relative)
            if not os.path.exists(actual_path):
                failures.append(f"{relative}: not written")
                continue
            with open(expected_path, "rb") as f:
                want = f.read()
            with open(actual_path, "rb") as f:
                got = f.read()
            if want != got:
                failures.append(f"{relative}: {got[:200]!r} differs from {want[:200]!r}")
    return failures


def wait_for(predicate, seconds=SETTLE_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        if predicate():
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)


def find_fallback_copies(expected_dir, work_dir, run_dir):
    """Failures for the files of expected_dir that are not found once, byte for byte, under
    work_dir outside run_dir (each by the end of its name)."""
    failures = []
    if not os.path.isdir(expected_dir):
        return failures
    for wanted in sorted(os.listdir(expected_dir)):
        found = []
        for root, dirs, names in os.walk(work_dir):
            dirs[:] = [d for d in dirs if os.path.join(root, d) != run_dir]
            found += [os.path.join(root, n) for n in names if n.endswith(wanted)]
        if len(found) != 1:
            failures.append(f"{wanted}: found {len(found)} times outside the run directory: "
                            + ", ".join(os.path.relpath(f, work_dir) for f in found))
            continue
        with open(os.path.join(expected_dir, wanted), "rb") as f:
            want = f.read()
        with open(found[0], "rb") as f:
            got = f.read()
        if want != got:
            failures.append(f"{wanted}: {got[:200]!r} differs from {want[:200]!r}")
    return failures


def fill_file_system(directory):
    """Writes a file in directory until its file system has no byte left."""
    with open(os.path.join(directory, ".filler"), "wb", buffering=0) as f:
        for size in (65536, 4096, 512, 1):
            try:
                while True:
                    f.write(b"\0" * size)
            except OSError:
                pass


class MountRefused(Exception):
    pass


def mount_on(run_dir, case_dir, how):
    """Mounts what the case's mount file asks for on the run directory and puts in/ there."""
    in_dir = os.path.join(case_dir, "in")
    words = how.split()

    def mount(*arguments):
        try:
            refused = os.geteuid() != 0 or subprocess.run(["mount", *arguments],
                                                          capture_output=True).returncode != 0
        except OSError:  # no mount(8)
            refused = True
        if refused:
            raise MountRefused()

    if words[0] == "tmpfs":
        mount("-t", "tmpfs", "-o", f"size={words[1]},mode=755", "tmpfs", run_dir)
        if os.path.isdir(in_dir):
            shutil.copytree(in_dir, run_dir, dirs_exist_ok=True)
        fill_file_system(run_dir)
    elif words[0] == "readonly":
        if os.path.isdir(in_dir):
            shutil.copytree(in_dir, run_dir, dirs_exist_ok=True)
        mount("--bind", run_dir, run_dir)
        mount("-o", "remount,bind,ro", run_dir)
    else:
        raise ValueError(f"unknown mount: {how}")


def program_pid(pane):
    """The pid of the program the pane's shell started, once it runs."""
    shell = pane.value("pane_pid")
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat", encoding="utf-8") as f:
                    parent = f.read().rsplit(")", 1)[1].split()[1]
            except OSError:
                continue
            if parent == shell:
                return int(entry)
    return None


def gone(pid):
    """Whether the process has ended (a zombie that no one reaps counts as ended)."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def missing_needs(case_dir):
    """The programs of the case's `needs` that this machine lacks."""
    return [path for path in read_optional(case_dir, "needs", "").split()
            if not os.access(path, os.X_OK)]


def run_case(case_dir, build_dir):
    """Runs one case; returns a list of failure messages (empty when it passed), or None when it
    was skipped."""
    name = os.path.basename(os.path.normpath(case_dir))
    program = os.path.abspath(
        os.path.join(build_dir, read_optional(case_dir, "program", "tarn").strip()))
    if not os.access(program, os.X_OK):
        return [f"{program} is not built"]
    arguments = shlex.split(read_optional(case_dir, "args", ""))
    columns, rows = (int(n) for n in read_optional(case_dir, "size", "80x25").strip().split("x"))
    actions = parse_keys(read_optional(case_dir, "keys", ""))
    expected = read_optional(case_dir, "screen", "").rstrip("\n").split("\n")
    ends = read_optional(case_dir, "ends")
    in_shell = read_optional(case_dir, "shell") is not None
    mount = read_optional(case_dir, "mount", "").strip()
    stdout = read_optional(case_dir, "stdout", "").strip()

    work_dir = tempfile.mkdtemp(prefix=f"tarn-e2e-{name}-")
    run_dir = os.path.join(work_dir, "run")
    os.mkdir(run_dir)
    mounted = False
    pane = Pane(f"tarn-e2e-{os.getpid()}-{name}", work_dir)
    failures = []
    pid = None
    try:
        if mount:
            try:
                mount_on(run_dir, case_dir, mount)
                mounted = True
            except MountRefused:
                return None
        elif os.path.isdir(os.path.join(case_dir, "in")):
            shutil.copytree(os.path.join(case_dir, "in"), run_dir, dirs_exist_ok=True)
        exports = []
        for line in read_optional(case_dir, "env", "").splitlines():
            key, _, value = line.partition("=")
            value = value.replace("{work}", work_dir)
            if key.strip():
                exports.append(f"export {key.strip()}={shlex.quote(value)}" if value
                               else f"unset {key.strip()}")
        limits = read_optional(case_dir, "limits", "").strip()
        if limits:
            exports.append(f"prlimit {limits} --pid $$")
        files = {n: os.path.join(work_dir, n) for n in ("before", "after", "status", "pid")}
        shell_command = read_optional(case_dir, "command")
        if shell_command is not None:
            command_path = os.path.join(work_dir, "command.sh")
            with open(command_path, "w", encoding="utf-8") as f:
                f.write(shell_command)
            started = ["sh", command_path]
        else:
            started = [program, *arguments]
        command = " ".join(shlex.quote(a) for a in started)
        # Every case has a configuration directory of its own, and knows the build's.
        exports[:0] = [f"export XDG_CONFIG_HOME={shlex.quote(os.path.join(work_dir, 'config'))}",
                       f"export BUILD={shlex.quote(os.path.abspath(build_dir))}"]
        redirect = f" >{shlex.quote(stdout)}" if stdout else ""
        if in_shell:
            # A person's shell: the program is typed at its prompt.
            pane.start("HISTFILE= bash --norc -i", columns, rows)
            typed = "; ".join(["ulimit -c 0", *exports, f"cd {shlex.quote(run_dir)}",
                               "clear", command + redirect])
            wait_for(lambda: any(line.strip() for line in pane.lines()))
            pane.tmux("send-keys", "-t", "e2e", "-l", typed)
            pane.tmux("send-keys", "-t", "e2e", "Enter")
            pid = None

            def started():
                nonlocal pid
                pid = program_pid(pane)
                return pid is not None

            if not wait_for(started):
                return ["the program did not start"]
        else:
            # The shell notes the settings, writes the program's pid (exec keeps it) and, once
            # the program has ended, its status and the settings again. The program runs in a
            # directory of its own.
            script = "\n".join([
                "ulimit -c 0",
                *exports,
                f"cd {shlex.quote(run_dir)}",
                f"stty -g > {files['before']}",
                "echo 'e2e: starting'",
                f"sh -c 'echo $$ > {files['pid']}; exec \"$0\" \"$@\"{redirect}' " + command,
                "status=$?",
                f"stty -g > {files['after']}",
                f"echo $status > {files['status']}",
                "echo \"e2e: ended with $status\"",
                # The pane stays as it is until the server is stopped (a dead pane's notice
                # would scroll it).
                "exec sleep 3600",
            ])
            script_path = os.path.join(work_dir, "run.sh")
            with open(script_path, "w", encoding="utf-8") as f:
                f.write(script + "\n")
            pane.start(f"sh {shlex.quote(script_path)}", columns, rows)
            if not wait_for(lambda: os.path.exists(files["pid"])
                            and open(files["pid"]).read().strip()):
                return ["the program did not start"]
            pid = int(open(files["pid"]).read())
        wait_for(lambda: pane.value("alternate_on") == "1" or os.path.exists(files["status"]))
        for kind, argument in actions:
            if kind in ("text", "mouse"):
                pane.tmux("send-keys", "-t", "e2e", "-l", "--", tmux_text(argument))
            elif kind == "key":
                pane.tmux("send-keys", "-t", "e2e", argument)
            elif kind == "paste":
                pane.tmux("set-buffer", "-b", "e2e", argument)
                pane.tmux("paste-buffer", "-p", "-r", "-b", "e2e", "-t", "e2e")
            elif kind == "paste-file":
                pane.tmux("load-buffer", "-b", "e2e", os.path.join(case_dir, argument))
                pane.tmux("paste-buffer", "-p", "-b", "e2e", "-t", "e2e")
            elif kind == "sleep":
                time.sleep(argument)
            elif kind == "wait":
                if not wait_for(lambda: any(argument in line for line in pane.lines())):
                    failures.append(f"<wait {argument}>: not seen")
            elif kind in ("signal", "signals"):
                for signal_name in [argument] if kind == "signal" else argument:
                    try:
                        os.kill(pid, getattr(signal, "SIG" + signal_name))
                    except ProcessLookupError:
                        failures.append(f"<{kind} {argument}>: the program had already ended")
            elif kind == "kill-pane":
                pane.tmux("kill-pane", "-t", "e2e", check=False)
            elif kind == "same-after-redraw":
                failures += same_after_redraw(pane, pid, work_dir)
            elif kind == "run":
                subprocess.run(["sh", "-c", argument], cwd=work_dir, check=False)
            elif kind == "resize":
                pane.tmux("resize-window", "-t", "e2e", "-x", str(argument[0]),
                          "-y", str(argument[1]))
            time.sleep(KEY_GAP_SECONDS)
        if in_shell:
            if not wait_for(lambda: gone(pid)):
                failures.append("the program did not end")
        elif ends is not None:
            if not wait_for(lambda: os.path.exists(files["status"])):
                failures.append("the program did not end")
            else:
                status = int(open(files["status"]).read())
                if status not in expected_statuses(ends):
                    failures.append(f"exit status {status}, expected {ends.strip()}")
                before = open(files["before"]).read()
                after = open(files["after"]).read()
                if before != after:
                    failures.append(f"terminal settings not given back:\n  before {before}"
                                    f"  after  {after}")
        failures += compare_files(os.path.join(case_dir, "out"), run_dir)
        failures += find_fallback_copies(os.path.join(case_dir, "fallback"), work_dir, run_dir)
        for pattern in read_optional(case_dir, "absent", "").split():
            found = sorted(glob.glob(os.path.join(run_dir, pattern)))
            if found:
                failures.append(f"{pattern} should match nothing: "
                                + ", ".join(os.path.basename(f) for f in found))
        if not wait_for(lambda: screen_matches(expected, pane.lines())):
            actual = pane.lines()
            report = ["screen differs (the rows seen; '!' marks a row that differs, "
                      "with the expected row after it):"]
            for index in range(max(len(expected), len(actual))):
                want = expected[index] if index < len(expected) else "~"
                got = actual[index].rstrip() if index < len(actual) else ""
                if row_matches(want, got):
                    report.append(f" {index:2}|{got}")
                else:
                    report.append(f"!{index:2}|{got}\n   |{want}")
            report.append(f"(history: {pane.value('history_size')} rows)")
            failures.append("\n".join(report))
    finally:
        pane.stop()
        # The program ends once its terminal is gone; one that does not is ended here. Under the
        # sanitizers the leak check at exit can wait for good in a process whose terminal has
        # closed (its tracer waits for a stop that never comes): there it is only ended, so that
        # it spins on no core after the case.
        if pid is not None and not wait_for(lambda: gone(pid), ENDING_SECONDS):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            if "ASAN_OPTIONS" not in os.environ:
                failures.append("the program did not end when its terminal closed")
        if mounted:
            subprocess.run(["umount", "-l", run_dir], capture_output=True)
        shutil.rmtree(work_dir, ignore_errors=True)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True, help="the build directory")
    parser.add_argument("cases", nargs="+", help="case directories")
    options = parser.parse_args()
    if shutil.which("tmux") is None:
        print("tmux is not installed: end-to-end tests skipped")
        return SKIPPED
    failed = 0
    skipped = 0
    for case_dir in options.cases:
        name = os.path.basename(os.path.normpath(case_dir))
        missing = missing_needs(case_dir)
        if missing:
            skipped += 1
            print(f"skip {name}: this machine has no " + ", ".join(missing))
            continue
        failures = run_case(case_dir, options.build)
        if failures is None:
            skipped += 1
            print(f"skip {name}: mounting is not allowed here")
        elif failures:
            failed += 1
            print(f"FAIL {name}")
            for failure in failures:
                print("  " + failure.replace("\n", "\n  "))
        else:
            print(f"ok   {name}")
    passed = len(options.cases) - failed - skipped
    print(f"{passed} passed, {failed} failed, {skipped} skipped")
    if failed:
        return 1
    return SKIPPED if skipped and not passed else 0


if __name__ == "__main__":
    sys.exit(main())
