#!/usr/bin/env python3
"""The terminal host's benchmark: runs a program of the build in a pseudo-terminal of 80 x 25,
replays a scripted session and reports what the terminal receives.

Usage: terminal_bench.py PROGRAM [--keys N] [--colorterm truecolor] [--quit BYTES]
                         [--text-kb N] [--paste-kb N] [ARGS...]

Figures:
  start-up        from the start of the program to the end of its first full screen (the median
                  of a few starts), beside the same for a trivial program that writes that end at
                  once (/usr/bin/printf): the difference is the program's own start-up
  full redraw     the bytes of a full screen (the first one, and one after a resize)
  typed key       per printable key typed into the text: the bytes of its update and the time
                  from writing the key to the last byte of the update (median and 95th percentile)
  cursor key      the same for Left and Right in turn
  idle CPU        CPU time the program used while nothing happened for a few seconds
  paging          (with --text-kb, for the editor) the program started on a text file of that
                  size: the bytes and time of PgDn through the whole text, of Ctrl+PgDn (one
                  line), of Ctrl+End and of Ctrl+Home
  paste           (with --paste-kb, for the editor) a bracketed paste of that many KB of
                  60-character lines into an empty text: the time from writing it to the last
                  byte of the update and the bytes of the update; beside it the first tenth of
                  the text typed as keys (the lines ended by Enter), as a terminal without
                  bracketed paste would send it

The end of a full screen is the end of the synchronised update (CSI ? 2026 l) that the terminal
host wraps around every full redraw. An update is over when no byte has come for QUIET_MS.
Targets: idle CPU 0; a key that changes one cell and a status field well under 40 bytes;
start-up under 5 ms.
"""

import argparse
import fcntl
import os
import select
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

QUIET_MS = 30
FULL_SCREEN_END = b"\x1b[?2026l"
IDLE_SECONDS = 3.0


class Session:
    def __init__(self, program, arguments, colorterm):
        environment = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
        environment.pop("NO_COLOR", None)
        environment.pop("COLORTERM", None)
        if colorterm:
            environment["COLORTERM"] = colorterm
        # The program gets the terminal side as its standard input, output and error, in a
        # session of its own; posix_spawn keeps the benchmark's own cost of starting it small.
        self.fd, terminal = os.openpty()
        self.set_size(25, 80)
        self.start = time.perf_counter()
        self.pid = os.posix_spawn(program, [program, *arguments], environment, setsid=True,
                                  file_actions=[(os.POSIX_SPAWN_DUP2, terminal, n) for n in (0, 1, 2)])
        os.close(terminal)
        self.ended = False

    def set_size(self, rows, columns):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def read_until(self, predicate, timeout_s=5.0):
        """Reads until predicate(bytes so far) holds; returns (bytes, time of the last byte)."""
        data = b""
        last = time.perf_counter()
        deadline = last + timeout_s
        while not predicate(data) and time.perf_counter() < deadline:
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if ready:
                chunk = self.read_chunk()
                if chunk is None:
                    break
                data += chunk
                last = time.perf_counter()
        return data, last

    def read_update(self):
        """The bytes of one update: until the terminal has been quiet for QUIET_MS."""
        data = b""
        last = time.perf_counter()
        while True:
            ready, _, _ = select.select([self.fd], [], [], QUIET_MS / 1000)
            if not ready:
                return data, last
            chunk = self.read_chunk()
            if chunk is None:
                return data, last
            data += chunk
            last = time.perf_counter()

    def read_chunk(self):
        try:
            chunk = os.read(self.fd, 65536)
        except OSError:
            chunk = b""
        if not chunk:
            self.ended = True
            return None
        return chunk

    def send(self, data):
        """Writes data while reading what comes back (a long write would otherwise wait for a
        program that waits for its own output to be read); returns the bytes of the update that
        follows and the milliseconds from the first byte written to the last byte read."""
        sent = time.perf_counter()
        received = b""
        os.set_blocking(self.fd, False)
        while data:
            _, writable, _ = select.select([], [self.fd], [], 0.05)
            if writable:
                try:
                    data = data[os.write(self.fd, data):]
                except BlockingIOError:
                    pass
            ready, _, _ = select.select([self.fd], [], [], 0)
            if ready:
                received += self.read_chunk() or b""
        os.set_blocking(self.fd, True)
        update, last = self.read_update()
        return len(received) + len(update), (last - sent) * 1000

    def key(self, data):
        sent = time.perf_counter()
        os.write(self.fd, data)
        update, last = self.read_update()
        return len(update), (last - sent) * 1000

    def cpu_ticks(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime

    def finish(self, quit_bytes):
        if quit_bytes and not self.ended:
            os.write(self.fd, quit_bytes)
            self.read_until(lambda _: False, timeout_s=0.5)
        if not self.ended:
            os.kill(self.pid, signal.SIGTERM)
        os.waitpid(self.pid, 0)


def summary(values, unit):
    if not values:
        return "no samples"
    ordered = sorted(values)
    p95 = ordered[min(len(ordered) - 1, int(len(ordered) * 0.95))]
    return (f"median {statistics.median(ordered):.2f} {unit}, 95% {p95:.2f} {unit}, "
            f"max {ordered[-1]:.2f} {unit}")


def startup_ms(program, arguments, colorterm, quit_bytes, runs=7):
    """The median time to the first full screen, or None when the program drew none."""
    times = []
    for _ in range(runs):
        session = Session(program, arguments, colorterm)
        first, last = session.read_until(lambda data: FULL_SCREEN_END in data)
        session.finish(quit_bytes)
        if FULL_SCREEN_END not in first:
            return None
        times.append((last - session.start) * 1000)
    return statistics.median(times)


def run(program, arguments, keys, colorterm, quit_bytes):
    startup = startup_ms(program, arguments, colorterm, quit_bytes)
    baseline = startup_ms("/usr/bin/printf", ["\\033[?2026l"], colorterm, b"")
    session = Session(program, arguments, colorterm)
    first, last = session.read_until(lambda data: FULL_SCREEN_END in data)
    if startup is None or FULL_SCREEN_END not in first:
        session.finish(quit_bytes)
        print(f"{program} drew no full screen", file=sys.stderr)
        return False
    first_screen = first[first.rfind(b"\x1b[?2026h"):first.find(FULL_SCREEN_END) + len(FULL_SCREEN_END)]
    session.read_update()

    # The first key may redraw much (the editor replaces its title line); it is not counted.
    session.key(b" ")
    typed = [session.key(bytes([ord("a") + i % 26])) for i in range(keys)]
    cursor = [session.key(b"\x1b[D" if i % 2 == 0 else b"\x1b[C") for i in range(min(keys, 40))]

    session.set_size(25, 81)
    os.kill(session.pid, signal.SIGWINCH)
    resized, _ = session.read_until(lambda data: FULL_SCREEN_END in data, timeout_s=2.0)
    session.read_update()
    session.set_size(25, 80)
    os.kill(session.pid, signal.SIGWINCH)
    session.read_update()

    before = session.cpu_ticks()
    idle_bytes, _ = session.read_until(lambda _: False, timeout_s=IDLE_SECONDS)
    idle_ticks = session.cpu_ticks() - before
    session.finish(quit_bytes)

    ticks_per_second = os.sysconf("SC_CLK_TCK")
    print(f"== {os.path.basename(program)} {' '.join(arguments)}"
          f"(colours: {colorterm or 'ANSI 16'})")
    print(f"start-up to first full screen: {startup:.2f} ms (a trivial program through the same "
          f"pseudo-terminal: {baseline:.2f} ms)" if baseline is not None
          else f"start-up to first full screen: {startup:.2f} ms")
    print(f"full redraw: {len(first_screen)} bytes (first screen), "
          f"{len(resized)} bytes (after a resize)")
    print(f"typed key ({len(typed)}): {summary([b for b, _ in typed], 'bytes')}; "
          f"{summary([t for _, t in typed], 'ms')}")
    print(f"cursor key ({len(cursor)}): {summary([b for b, _ in cursor], 'bytes')}; "
          f"{summary([t for _, t in cursor], 'ms')}")
    print(f"idle CPU over {IDLE_SECONDS:.0f} s: {idle_ticks / ticks_per_second * 1000:.0f} ms "
          f"({idle_ticks} ticks), {len(idle_bytes)} bytes written")
    return True


def paging(program, colorterm, text_kb, quit_bytes):
    """Paging through a text file of text_kb kilobytes of 60-character lines."""
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "bench.txt")
        # Numbered lines, so that every page looks different on the screen.
        line_count = text_kb * 1024 // 60
        with open(path, "wb") as f:
            for number in range(line_count):
                f.write(b"%06d " % number + b"the quick brown fox jumps over the lazy dog ..." +
                        b"\r\n")
        session = Session(program, [path], colorterm)
        session.read_until(lambda data: FULL_SCREEN_END in data)
        session.read_update()
        session.key(b" ")  # the title line gives way to the menu bar
        pages = [session.key(b"\x1b[6~") for _ in range(line_count // 23 + 1)]
        session.key(b"\x1b[1;5H")
        lines = [session.key(b"\x1b[6;5~") for _ in range(40)]
        last = [session.key(b"\x1b[1;5F") if i % 2 == 0 else session.key(b"\x1b[1;5H")
                for i in range(10)]
        session.finish(quit_bytes)
    print(f"PgDn through {text_kb} KB ({len(pages)}): {summary([b for b, _ in pages], 'bytes')}; "
          f"{summary([t for _, t in pages], 'ms')}")
    print(f"Ctrl+PgDn ({len(lines)}): {summary([b for b, _ in lines], 'bytes')}; "
          f"{summary([t for _, t in lines], 'ms')}")
    print(f"Ctrl+End and Ctrl+Home ({len(last)}): {summary([b for b, _ in last], 'bytes')}; "
          f"{summary([t for _, t in last], 'ms')}")


def paste(program, colorterm, paste_kb, quit_bytes):
    """A paste of paste_kb kilobytes of 60-character lines into an empty text, bracketed and as
    typed keys."""
    lines = [b"%05d " % number + b"the quick brown fox jumps over the lazy dog ....."
             for number in range(paste_kb * 1024 // 57)]
    typed_lines = lines[:len(lines) // 10]
    results = []
    for text in (b"\x1b[200~" + b"\n".join(lines) + b"\n\x1b[201~",
                 b"\r".join(typed_lines) + b"\r"):
        session = Session(program, [], colorterm)
        session.read_until(lambda data: FULL_SCREEN_END in data)
        session.read_update()
        session.key(b"\x1b[1~")  # Home: the title line gives way to the menu bar
        results.append(session.send(text))
        session.finish(quit_bytes)
    (pasted_bytes, pasted_ms), (typed_bytes, typed_ms) = results
    print(f"paste of {paste_kb} KB into an empty text: {pasted_ms:.1f} ms, {pasted_bytes} bytes "
          f"(its first {len(b''.join(typed_lines)) // 1024} KB typed as keys: {typed_ms:.0f} ms, "
          f"{typed_bytes} bytes)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("arguments", nargs="*")
    parser.add_argument("--keys", type=int, default=60, help="printable keys to type")
    parser.add_argument("--colorterm", action="append",
                        help="COLORTERM for a run (repeat for several runs; default: none and "
                             "truecolor)")
    parser.add_argument("--text-kb", type=int, default=0,
                        help="also page through a text file of this many KB (the editor)")
    parser.add_argument("--paste-kb", type=int, default=0,
                        help="also paste this many KB into an empty text (the editor)")
    parser.add_argument("--quit", default="", help="bytes that end the program, e.g. '\\x11'; "
                        "otherwise it gets SIGTERM")
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    if not os.access(program, os.X_OK):
        print(f"{program} is not built", file=sys.stderr)
        return 1
    quit_bytes = options.quit.encode().decode("unicode_escape").encode("latin-1")
    ok = True
    # The programs run in a directory of their own: what one that is ended by SIGTERM leaves
    # behind (TARN's emergency copy) goes with it.
    with tempfile.TemporaryDirectory() as directory:
        os.chdir(directory)
        for colorterm in options.colorterm or ["", "truecolor"]:
            ok = run(program, options.arguments, options.keys, colorterm, quit_bytes) and ok
            if ok and options.text_kb:
                paging(program, colorterm, options.text_kb, quit_bytes)
            if ok and options.paste_kb:
                paste(program, colorterm, options.paste_kb, quit_bytes)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
