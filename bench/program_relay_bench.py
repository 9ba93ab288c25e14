#!/usr/bin/env python3
"""The cost of the relay between the terminal and a program started from the editor: TARN runs in
a pseudo-terminal of 80 x 25, Dos Shell starts a small script (COMSPEC) whose last step is `cat`,
and the same script runs straight in such a pseudo-terminal beside it, without TARN.

Usage: program_relay_bench.py TARN [--keys N] [--megabytes N]

Figures:
  typed key     the time from writing a key to the terminal until `cat` (in raw mode, without
                echo) has written it back, through the relay and straight (the raw-echo floor):
                median and 95th percentile of N keys, and the relay's median over the floor's
  key to child  the time from writing a key to the terminal until the program has read it (`cat`
                writes what it reads into a pipe of the benchmark's, past the terminal): through
                the relay, against the raw-echo floor
  cat of a file the time until `cat` of a file of that many megabytes has come through whole,
                through the relay and straight, and their ratio; through the relay once from
                Dos Shell and once from the Run menu, whose output is read for messages as it is
                relayed: a file of plain lines, and a file whose every line names a place as a
                compiler's warning does (the first thousand are kept, the rest read and dropped)

Both ways run side by side in one run, so that the machine's noise falls on both alike. The keys
are timed with the programs on one processor and this script on another, where the machine has
two; the file's cat, where there are three or more, with the programs on two processors and this
script on another.
Targets: a typed key reaches the program within the raw-echo floor + 10 %, and the file takes
at most 1.5 times as long.
"""

import argparse
import os
import select
import shutil
import signal
import statistics
import sys
import tempfile
import time

FULL_SCREEN_END = b"\x1b[?2026l"
READY = b"relay-bench-ready"
END_OF_FILE = b"relay-bench-end-of-file"
F2 = b"\x1bOQ"
F6 = b"\x1b[17~"


# The processors this script may use: for the key timings the programs run on the first, the
# script on the last; for the file's cat, where there are three or more, the programs run on the
# first two, so that a relay and its program can work side by side.
PROCESSORS = sorted(os.sched_getaffinity(0))
PROGRAM_PROCESSORS = {PROCESSORS[0]}
pinned = False


class Terminal:
    """A program on the master side of a new pseudo-terminal of 80 x 25."""

    def __init__(self, argv, directory, environment):
        import fcntl
        import struct
        import termios
        self.fd, terminal = os.openpty()
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        if pinned:
            os.sched_setaffinity(0, PROGRAM_PROCESSORS)  # the program inherits it
        self.pid = os.fork()
        if pinned:
            os.sched_setaffinity(0, {PROCESSORS[-1]})
        if self.pid == 0:
            os.setsid()
            for n in (0, 1, 2):
                os.dup2(terminal, n)
            os.chdir(directory)
            os.execve(argv[0], argv, environment)
        os.close(terminal)

    def read_until(self, marker, timeout_s=30.0):
        """Reads until the marker has come; returns the time its last byte arrived. Only the end
        of what came is kept, so that the reading costs little beside the program's writing."""
        tail = b""
        deadline = time.perf_counter() + timeout_s
        while True:
            if time.perf_counter() > deadline:
                raise TimeoutError(f"{marker!r} did not come")
            ready, _, _ = select.select([self.fd], [], [], 0.5)
            if not ready:
                continue
            chunk = os.read(self.fd, 1 << 20)
            if not chunk:
                raise EOFError("the program ended")
            if marker in tail + chunk[:len(marker)] or marker in chunk:
                return time.perf_counter()
            tail = (tail + chunk)[-len(marker):]

    def drain(self, quiet_s=0.05):
        while select.select([self.fd], [], [], quiet_s)[0]:
            if not os.read(self.fd, 65536):
                return

    def key_echo_ms(self, byte):
        sent = time.perf_counter()
        os.write(self.fd, byte)
        return (self.read_until(byte, timeout_s=5.0) - sent) * 1000

    def end(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def script(directory, name, body):
    path = os.path.join(directory, name)
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + body + "\n")
    os.chmod(path, 0o755)
    return path


def straight_argv(argv, directory, environment):
    """The program straight in the terminal, and when it was started."""
    began = time.perf_counter()
    return Terminal(argv, directory, environment), began


def straight(directory, program, environment):
    return straight_argv([program], directory, environment)


def from_menu(argv, directory, environment, menu, item):
    """TARN, and when the item of its menu was asked to start a program."""
    terminal = Terminal(argv, directory, environment)
    terminal.read_until(FULL_SCREEN_END)
    terminal.drain()
    os.write(terminal.fd, menu)
    terminal.drain()
    began = time.perf_counter()
    os.write(terminal.fd, item)
    return terminal, began


def through_tarn(tarn, directory, program, environment, arguments=()):
    """TARN with the program as its shell, and when Dos Shell (F2 D) was asked to start it."""
    return from_menu([tarn, *arguments], directory, dict(environment, COMSPEC=program), F2, b"d")


def settings_running(program):
    """A TARN.SYS whose Run program is `program` (a name in the directory TARN runs in)."""
    def entry(path):
        return path.ljust(40).encode() + b"\0\0 " + b" " * 40 + b"\0"
    return entry("") + entry("") + entry(program) + b"   " + b"\x04"


def through_run(tarn, directory, environment):
    """TARN, and when its Run menu's Run (F6 R) was asked to start the program of TARN.SYS."""
    return from_menu([tarn], directory, environment, F6, b"r")


def typed_keys(start, keys):
    terminal, _ = start()
    terminal.read_until(READY)
    terminal.drain()
    times = [terminal.key_echo_ms(bytes([ord("a") + i % 26])) for i in range(keys)]
    terminal.end()
    return times


def keys_to_child(start, keys, tap):
    """The times from writing each key to the terminal until the program has read it: the
    program writes what it reads into the pipe `tap`, which the benchmark reads."""
    tap_fd = os.open(tap, os.O_RDONLY | os.O_NONBLOCK)
    terminal, _ = start()
    terminal.read_until(READY)
    terminal.drain()
    times = []
    for i in range(keys):
        byte = bytes([ord("a") + i % 26])
        sent = time.perf_counter()
        os.write(terminal.fd, byte)
        got = b""
        while byte not in got:
            if select.select([tap_fd], [], [], 5.0)[0]:
                got += os.read(tap_fd, 4096)
            else:
                raise TimeoutError("the key did not reach the program")
        times.append((time.perf_counter() - sent) * 1000)
        terminal.drain(0.0)
    terminal.end()
    os.close(tap_fd)
    return times


def cat_seconds(start_time, start):
    terminal, began = start()
    ended = terminal.read_until(END_OF_FILE, timeout_s=120.0)
    terminal.end()
    return ended - began - start_time


def summary(values):
    ordered = sorted(values)
    p95 = ordered[min(len(ordered) - 1, int(len(ordered) * 0.95))]
    return f"median {statistics.median(ordered):.3f} ms, 95% {p95:.3f} ms"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("tarn")
    parser.add_argument("--keys", type=int, default=300, help="keys to type each way")
    parser.add_argument("--megabytes", type=int, default=10, help="size of the file to cat")
    options = parser.parse_args()
    tarn = os.path.abspath(options.tarn)
    if not os.access(tarn, os.X_OK):
        print(f"{tarn} is not built", file=sys.stderr)
        return 1
    environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
    environment.pop("NO_COLOR", None)
    directory = tempfile.mkdtemp(prefix="tarn-relay-bench-")
    try:
        echo = script(directory, "echo.sh",
                      f"stty raw -echo; printf '{READY.decode()}'; exec cat")
        big = os.path.join(directory, "big.txt")
        line = b"the quick brown fox jumps over the lazy dog 0123456789 " * 2 + b"\n"
        with open(big, "wb") as f:
            for _ in range(options.megabytes * 1024 * 1024 // len(line)):
                f.write(line)
            f.write(END_OF_FILE + b"\n")
        cat = script(directory, "cat.sh", f"exec cat {big}")
        warnings = os.path.join(directory, "warnings.txt")
        warning = b"src/editor/cursor_movement.c:1234:56: warning: unused variable 'x'\n"
        with open(warnings, "wb") as f:
            for _ in range(options.megabytes * 1024 * 1024 // len(warning)):
                f.write(warning)
            f.write(END_OF_FILE + b"\n")
        # The Run menu's program: runs/NAME.sh, its TARN.SYS beside it.
        run_directories = {}
        for name, body in (("empty", f"printf '{END_OF_FILE.decode()}'"),
                           ("plain", f"exec cat {big}"), ("warnings", f"exec cat {warnings}")):
            run_directory = os.path.join(directory, "run-" + name)
            os.mkdir(run_directory)
            script(run_directory, "prog.sh", body)
            with open(os.path.join(run_directory, "TARN.SYS"), "wb") as f:
                f.write(settings_running("prog.sh"))
            run_directories[name] = run_directory
        tap = os.path.join(directory, "tap")
        os.mkfifo(tap)
        reader = script(directory, "reader.sh",
                        f"stty raw -echo; printf '{READY.decode()}'; exec cat > {tap}")
        empty = script(directory, "empty.sh", f"printf '{END_OF_FILE.decode()}'")

        # Key by key, the ways in turn, so that all meet the same load: straight (the floor),
        # through TARN's relay with the keyboard hook, and with /K (bytes only, no decoding);
        # beside them a relay of the system's for comparison, script(1), where there is one.
        ways = {
            "straight": lambda: straight(directory, echo, environment),
            "hooked": lambda: through_tarn(tarn, directory, echo, environment),
            "bytes": lambda: through_tarn(tarn, directory, echo, environment, ["/K"]),
        }
        script_program = shutil.which("script")
        if script_program:
            ways["script"] = lambda: straight_argv(
                [script_program, "-q", "-e", "-c", echo, "/dev/null"], directory, environment)
        keys = {name: [] for name in ways}
        to_child = []
        global pinned
        pinned = len(PROCESSORS) > 1
        for _ in range(3):
            for name, start in ways.items():
                keys[name] += typed_keys(start, options.keys // 3)
            to_child += keys_to_child(lambda: through_tarn(tarn, directory, reader, environment),
                                      options.keys // 3, tap)
        pinned = len(PROCESSORS) > 2
        PROGRAM_PROCESSORS.clear()
        PROGRAM_PROCESSORS.update(PROCESSORS[:2])
        os.sched_setaffinity(0, set(PROCESSORS))
        # The start of each way (a program that shows the end at once) is taken off the file's.
        start_straight = min(cat_seconds(0, lambda: straight(directory, empty, environment))
                             for _ in range(3))
        start_relay = min(cat_seconds(0, lambda: through_tarn(tarn, directory, empty, environment))
                          for _ in range(3))
        start_run = min(cat_seconds(0, lambda: through_run(tarn, run_directories["empty"],
                                                           environment)) for _ in range(3))
        cat_warnings_script = script(directory, "cat-warnings.sh", f"exec cat {warnings}")
        cat_straight, cat_relay, cat_run, cat_warnings = [], [], [], []
        warnings_straight = []
        for _ in range(3):
            cat_straight.append(cat_seconds(start_straight,
                                            lambda: straight(directory, cat, environment)))
            warnings_straight.append(cat_seconds(
                start_straight, lambda: straight(directory, cat_warnings_script, environment)))
            cat_relay.append(cat_seconds(start_relay,
                                         lambda: through_tarn(tarn, directory, cat, environment)))
            cat_run.append(cat_seconds(start_run, lambda: through_run(
                tarn, run_directories["plain"], environment)))
            cat_warnings.append(cat_seconds(start_run, lambda: through_run(
                tarn, run_directories["warnings"], environment)))
    finally:
        shutil.rmtree(directory, ignore_errors=True)

    print("== the relay to a program started from the editor (Dos Shell running cat)")
    floor = statistics.median(keys["straight"])
    labels = {
        "straight": "typed key straight to cat, the raw-echo floor",
        "hooked": "typed key through the relay",
        "bytes": "typed key through the relay with /K (bytes only)",
        "script": "typed key through script(1), for comparison",
    }
    for name, times in keys.items():
        ratio = "" if name == "straight" else f"; {statistics.median(times) / floor:.2f} x the floor"
        print(f"{labels[name]} ({len(times)}): {summary(times)}{ratio}")
    print(f"typed key reaching the program through the relay ({len(to_child)}): "
          f"{summary(to_child)}; {statistics.median(to_child) / floor:.2f} x the raw-echo floor "
          f"(goal <= 1.10)")
    straight_s, relay_s = statistics.median(cat_straight), statistics.median(cat_relay)
    print(f"cat of {options.megabytes} MB: {relay_s * 1000:.0f} ms through the relay, "
          f"{straight_s * 1000:.0f} ms straight; ratio {relay_s / straight_s:.2f} (goal <= 1.50)")
    for label, times, beside in (("plain lines", cat_run, cat_straight),
                                 ("a warning each line", cat_warnings, warnings_straight)):
        run_s, beside_s = statistics.median(times), statistics.median(beside)
        print(f"cat of {options.megabytes} MB from the Run menu, read for messages ({label}): "
              f"{run_s * 1000:.0f} ms, {beside_s * 1000:.0f} ms straight; "
              f"ratio {run_s / beside_s:.2f} (goal <= 1.50)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
