#!/usr/bin/env python3
"""Walks every page of Quillet by real key presses with the Orca screen reader running, and checks
what Orca speaks at each stop (label, role, value) and on each change.

    orca_walk.py --app build/app/quillet --fake build/tools/fake-instrument [--transcript FILE]
    orca_walk.py ... --interactive     # keys from standard input, one per line; prints the speech

Prints a transcript, one line a stop: page | key | what Orca spoke. Exits 1 on the first stop whose
words did not come, saying what Orca spoke instead.
"""

import argparse
import os
import signal
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_session import OrcaSession, WalkFailure  # noqa: E402
from orca_stops import walk  # noqa: E402

PROFILE = """<?xml version="1.0" encoding="utf-8"?>
<Config autoStart="0" locked="0">
  <Sources>
    <Bench type="0" id="0" port="{port}" retries="4" enabled="1" deviceId="1" />
  </Sources>
  <Screens>
    <ScreenTag kind="0" name="Main">
      <PaneTag0 weight="1">
        <ElementTag0 name="Speed" caption="Speed" kind="0" decimals="1" weight="1" {colors} />
        <ElementTag1 name="Mode" caption="Mode" kind="11" decimals="0" stateCount="2" stateText1="Off" stateText2="On" weight="1" {colors} />
      </PaneTag0>
      <PaneTag1 weight="1">
        <ElementTag0 name="Level" caption="Level" kind="16" decimals="0" weight="1" {colors} />
        <ElementTag1 name="Depth" caption="Depth" kind="0" decimals="0" weight="1" {colors} />
      </PaneTag1>
    </ScreenTag>
  </Screens>
</Config>
"""

COLORS = 'fillColor="#FF000000" textColor="#FFFFFFFF" frameColor="#FF808080"'

INDEX = """<?xml version="1.0" encoding="utf-8"?>
<Config current="Default">
  <ProfileEntry name="Default" file="Quillet0.xml" profileId="0" />
</Config>
"""


def free_port_pair():
    """A UDP port whose next port is free too: the source listens on one, the instrument on the
    other."""
    for _ in range(200):
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        if port >= 65535:
            continue
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as a, \
                    socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as b:
                a.bind(("0.0.0.0", port))
                b.bind(("0.0.0.0", port + 1))
            return port
        except OSError:
            continue
    raise WalkFailure("no free pair of UDP ports")


class Walk:
    """What the stops use: the session, the instrument, and the transcript."""

    def __init__(self, session, args, port):
        self.session = session
        self.args = args
        self.port = port
        self.instrument = None
        self.transcript = []
        self.page = ""
        self.failures = []

    def start_app(self):
        folder = os.path.join(self.session.env["XDG_DATA_HOME"], "Quillet")
        os.makedirs(folder)
        with open(os.path.join(folder, "Quillet0.xml"), "w") as f:
            f.write(PROFILE.format(port=self.port, colors=COLORS))
        with open(os.path.join(folder, "profiles.xml"), "w") as f:
            f.write(INDEX)
        self.session.vital["quillet"] = self.session.spawn(
            [self.args.app], "quillet", {"QT_QPA_PLATFORM": "xcb"})
        self.session.focus_window("^Quillet$")

    def start_instrument(self, values="12.5,1,7,42"):
        self.instrument = self.session.spawn(
            [self.args.fake, "--port", str(self.port), "--names", "Speed,Mode,Level,Depth",
             "--values", values, "--rate", "5", "--steady", "--quiet"], "instrument")

    def stop_instrument(self):
        self.instrument.terminate()
        self.instrument.wait()

    def on(self, page):
        self.page = page

    def stop(self, key, expect, what=None, refocus=False, caret=None):
        """Presses `key` and waits until Orca has spoken each pattern of `expect`. With
        `refocus`, the key closed a window of its own and the main window is focused again, as
        a window manager would. With `caret`, the stop also waits until Orca has handled the
        caret's move to that offset: Orca takes a caret move it handles after the next key for
        that key's move, so a stop that moves the caret unheard must not leave one due."""
        mark = self.session.mark()
        log_start = self.session.read_offset
        if key:
            self.session.key(key)
        if refocus:
            self.session.wait_until(lambda: len(self.session.visible_windows("^Quillet$")) == 1,
                                    "the sheet to close")
            self.focus_window()
        try:
            spoken = self.session.expect(expect, "%s, %s" % (self.page, what or key), mark=mark)
            if caret is not None:
                self.session.wait_until(lambda: self.session.caret_handled(caret, log_start),
                                        "Orca to handle the caret's move to %d" % caret)
            verdict = ""
        except WalkFailure as failure:
            if not self.args.keep_going:
                raise
            self.failures.append(str(failure))
            spoken = self.session.since(mark)
            verdict = "MISSING %s | " % expect
        line = "%s | %s | %s%s" % (self.page, what or key, verdict, " / ".join(spoken))
        self.transcript.append(line)
        print(line, flush=True)
        return spoken

    def focus_window(self):
        self.session.focus_window("^Quillet$")


def interactive(walker):
    session = walker.session
    print("keys, one a line (xdotool names); 'focus' focuses the window; 'quit' ends", flush=True)
    for line in sys.stdin:
        command = line.strip()
        if command == "quit":
            break
        mark = session.mark()
        if command == "focus":
            walker.focus_window()
        elif command == "stop-instrument":
            walker.stop_instrument()
        elif command.startswith("start-instrument"):
            walker.start_instrument(*command.split()[1:])
        elif command:
            session.key(command)
        # Shows what came in a short while: this is for a person reading, not a check.
        time.sleep(2)
        print("%s -> %s" % (command, " / ".join(session.since(mark))), flush=True)


ENDING_SIGNALS = {signal.SIGTERM, signal.SIGINT, signal.SIGHUP}


class EndedBySignal(Exception):
    def __init__(self, number):
        super().__init__(number)
        self.number = number


def end_by_signal(number, frame):
    raise EndedBySignal(number)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--fake", required=True)
    parser.add_argument("--transcript")
    parser.add_argument("--interactive", action="store_true")
    parser.add_argument("--keep-going", action="store_true",
                        help="note a stop whose words did not come and go on (for a person)")
    parser.add_argument("--limit", type=float, default=float(os.environ.get(
        "QUILLET_ORCA_LIMIT", "60")), help="seconds to wait for each stop's words")
    args = parser.parse_args()

    # A signal ends the walk as an error would, so the session is closed on the way out.
    for number in ENDING_SIGNALS:
        signal.signal(number, end_by_signal)
    session = OrcaSession(args.limit)
    status = 0
    walker = None
    try:
        session.start()
        walker = Walk(session, args, free_port_pair())
        walker.start_instrument()
        walker.start_app()
        if args.interactive:
            interactive(walker)
        else:
            walk(walker)
            if walker.failures:
                raise WalkFailure("%d stops not heard as expected" % len(walker.failures))
            print("orca walk: %d stops heard as expected" % len(walker.transcript))
    except WalkFailure as failure:
        print("FAILED:", failure, flush=True)
        if "quillet" in session.vital:
            print("--- Quillet's output:\n" + session.output_of("quillet"))
        status = 1
    except EndedBySignal as ending:
        print("ended by", signal.Signals(ending.number).name, flush=True)
        status = 128 + ending.number
    finally:
        # A second signal must not cut the closing short.
        signal.pthread_sigmask(signal.SIG_BLOCK, ENDING_SIGNALS)
        if args.transcript and walker:
            os.makedirs(os.path.dirname(os.path.abspath(args.transcript)), exist_ok=True)
            with open(args.transcript, "w") as f:
                f.write("\n".join(walker.transcript) + "\n")
        session.close()
    return status


if __name__ == "__main__":
    sys.exit(main())
