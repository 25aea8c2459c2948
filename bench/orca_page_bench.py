#!/usr/bin/env python3
"""Pages opened under the Orca screen reader, by real key presses on a virtual display: seconds from
the key press to Orca's first words for the layout editor of a rows screen and for an element's
settings over N tiles (median of a few runs), and the accessibility events per second that reach
the bus while the source list sits idle with an instrument sending five value lists a second.
Beside them, the same pages without a reader (build/bench/page_open_bench: time to the page laid
out, and the events a listening reader would be sent).

    bench/orca_page_bench.py --app build/app/quillet --fake build/tools/fake-instrument \\
        [--bench build/bench/page_open_bench] [--elements 25,100,400] [--runs 3]

A figure, not a test: it fails only when a page's words never come.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "orca"))
from orca_session import OrcaSession, WalkFailure  # noqa: E402
from orca_walk import INDEX, free_port_pair  # noqa: E402

PER_PANE = 10
IDLE_SECONDS = 5.0


def profile(elements, port):
    """A profile that opens on the source list, with one rows screen of `elements` number tiles,
    ten to a pane."""
    panes = []
    for pane in range(0, elements, PER_PANE):
        tiles = "".join(
            '<ElementTag{e} name="Channel{n}" caption="Channel {n}" kind="0" decimals="1" '
            'weight="1" sourceId="0" fillColor="#FF000000" textColor="#FFFFFFFF" '
            'frameColor="#FF808080" />'.format(e=n - pane, n=n)
            for n in range(pane, min(pane + PER_PANE, elements)))
        panes.append('<PaneTag{p} weight="1">{t}</PaneTag{p}>'.format(p=pane // PER_PANE, t=tiles))
    return ('<?xml version="1.0" encoding="utf-8"?>\n<Config autoStart="0" locked="0"><Sources>'
            '<Bench type="0" id="0" port="{port}" retries="4" enabled="1" deviceId="1" />'
            '</Sources><Screens><ScreenTag kind="1" name="Main">{panes}</ScreenTag></Screens>'
            '</Config>\n').format(port=port, panes="".join(panes))


class Bench:
    def __init__(self, session, args, folder):
        self.session = session
        self.args = args
        self.folder = folder
        self.monitor_path = os.path.join(folder, "a11y-bus.txt")

    def start(self, elements):
        port = free_port_pair()
        data = os.path.join(self.folder, "data")
        os.makedirs(os.path.join(data, "Quillet"))
        with open(os.path.join(data, "Quillet", "Quillet0.xml"), "w") as f:
            f.write(profile(elements, port))
        with open(os.path.join(data, "Quillet", "profiles.xml"), "w") as f:
            f.write(INDEX)
        # Every signal on the accessibility bus, as a reader's library gets it.
        self.session.spawn(["sh", "-c", (
            "address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus "
            "--method org.a11y.Bus.GetAddress | sed -E \"s/^\\('(.*)',\\)$/\\1/\") && "
            "exec dbus-monitor --address \"$address\" \"type='signal'\" > '%s'")
            % self.monitor_path], "a11y-monitor")
        self.session.spawn(
            [self.args.fake, "--port", str(port), "--names", "Channel0,Channel1", "--values",
             "12.5,3", "--rate", "5", "--steady", "--quiet"], "instrument")
        self.session.spawn([self.args.app], "quillet",
                           {"QT_QPA_PLATFORM": "xcb", "XDG_DATA_HOME": data})
        self.session.focus_window("^Quillet$")
        self.session.expect([r"Profile"], "the source list", limit=120)

    def bus_events(self):
        """The accessibility events seen on the bus so far."""
        try:
            with open(self.monitor_path, errors="replace") as f:
                return sum(1 for line in f
                           if line.startswith("signal ") and "interface=org.a11y.atspi.Event." in line)
        except OSError:
            return 0

    def idle_rate(self):
        time.sleep(1.0)  # the opening's own events die down
        before = self.bus_events()
        time.sleep(IDLE_SECONDS)  # counting over a span of time, not synchronising
        return (self.bus_events() - before) / IDLE_SECONDS

    def step(self, keys, patterns, what):
        mark = self.session.mark()
        self.session.key(keys)
        self.session.expect(patterns, what, mark=mark)

    def first_words(self, keys, patterns, what, refocus_after=None):
        """Seconds from the key press to the first utterance, and the words, checked against
        `patterns`. With `refocus_after`, the key closes the window of that name and the main
        window is then focused, as a window manager would (there is none)."""
        mark = self.session.mark()
        start = time.monotonic()
        self.session.key(keys)
        if refocus_after:
            refocus = self.session.spawn(["sh", "-c", (
                "while xdotool search --onlyvisible --name '%s' >/dev/null; do sleep 0.01; done; "
                "xdotool search --onlyvisible --name '^Quillet$' windowfocus --sync")
                % refocus_after], "refocus")
            refocus.wait()
        first = None

        def spoken():
            nonlocal first
            heard = self.session.since(mark)
            if heard and first is None:
                first = time.monotonic() - start
            return bool(heard)

        self.session.wait_until(spoken, what)
        self.session.expect(patterns, what, mark=mark)
        return first, " / ".join(self.session.since(mark))

    def run(self, elements):
        self.start(elements)
        idle = self.idle_rate()
        # OK, just before More at the end of the source list, starts the display on the first
        # tile.
        self.step("shift+Tab shift+Tab", [r"OK"], "OK on the source list")
        self.step("Return", [r"Channel 0", r"image"], "the main page")
        settings = []
        for _ in range(self.args.runs):
            seconds, words = self.first_words("Return", [r"Data source"], "element settings")
            settings.append(seconds)
            self.note("element settings", elements, seconds, words)
            self.step("Escape", [r"Channel 0"], "back on the tile")
        editor = []
        self.step("shift+Tab", [r"More"], "on More")
        for _ in range(self.args.runs):
            self.step("Return", [r"Screens"], "the menu")
            self.step("Return", [r"New screen"], "the screens sheet")
            self.step("Down", [r"Edit screen"], "Edit screen")
            seconds, words = self.first_words("Return", [r"Name"], "layout editor",
                                              refocus_after="^Screens$")
            editor.append(seconds)
            self.note("layout editor", elements, seconds, words)
            self.step("Escape", [r"More"], "back on More")
        return idle, statistics.median(settings), statistics.median(editor)

    def note(self, page, elements, seconds, words):
        if self.args.verbose:
            print("  %s, %d tiles: %.2f s: %s" % (page, elements, seconds, words[:160]),
                  flush=True)


def without_reader(args, elements):
    """page_open_bench's lines for these tiles, if it was built."""
    if not args.bench or not os.path.exists(args.bench):
        return ["(no %s: the figures without a reader are left out)" % args.bench]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([args.bench] + [str(n) for n in elements], env=env, capture_output=True,
                         text=True, check=True).stdout
    return out.strip().splitlines()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--fake", required=True)
    parser.add_argument("--bench", default=os.path.join(os.path.dirname(HERE), "build", "bench",
                                                        "page_open_bench"))
    parser.add_argument("--elements", default="25,100,400")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--verbose", action="store_true", help="print every run's words")
    parser.add_argument("--limit", type=float, default=60, help="seconds to wait for words")
    args = parser.parse_args()
    elements = [int(n) for n in args.elements.split(",")]

    print("load average:", " ".join("%.2f" % x for x in os.getloadavg()), flush=True)
    print("without a reader:", flush=True)
    for line in without_reader(args, elements):
        print("  " + line, flush=True)
    print("with Orca (seconds from the key press to Orca's first words, median of %d):"
          % args.runs, flush=True)
    status = 0
    for n in elements:
        session = OrcaSession(args.limit)
        folder = tempfile.mkdtemp(prefix="quillet-orca-bench-")
        try:
            session.start()
            idle, settings, editor = Bench(session, args, folder).run(n)
            print("  %4d tiles: layout editor %.2f s, element settings %.2f s, "
                  "%.1f events/s at idle on the source list" % (n, editor, settings, idle),
                  flush=True)
        except WalkFailure as failure:
            print("  %4d tiles: FAILED: %s" % (n, failure), flush=True)
            status = 1
        finally:
            session.close()
            shutil.rmtree(folder, ignore_errors=True)
    print("load average:", " ".join("%.2f" % x for x in os.getloadavg()), flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
