#!/usr/bin/env python3
"""Checks the Orca walk's session itself: however the walk ends, none of the programs it started
survives it; a missing program is named plainly; the Orca launcher refuses a start script it does
not know.

    orca_session_test.py --app build/app/quillet --fake build/tools/fake-instrument
"""

import argparse
import os
import select
import signal
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
WALK = os.path.join(HERE, "orca_walk.py")
LAUNCH = os.path.join(HERE, "orca_launch.py")
LIMIT = 120  # seconds for the session to come up, and for its programs to end

# The programs a walk's session runs, as their command lines show them.
SESSION_PROGRAMS = ("Xvfb", "dbus-daemon", "at-spi-bus-launcher", "at-spi2-registryd",
                    "orca_launch.py", "quillet", "fake-instrument")

ARGS = None


def tagged_processes(tag):
    """pid: command line of every live process whose environment has QUILLET_ORCA_TAG=`tag`: the
    programs of a walk started with it, whatever process group or parent they have."""
    entry_wanted = ("QUILLET_ORCA_TAG=" + tag).encode()
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if entry_wanted not in f.read().split(b"\0"):
                    continue
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                found[int(entry)] = f.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue  # ended meanwhile, or not ours
    return found


def session_folder(pid):
    """The session's folder, from the runtime folder the walk gives the programs it starts."""
    with open("/proc/%d/environ" % pid, "rb") as f:
        for entry in f.read().decode(errors="replace").split("\0"):
            if entry.startswith("XDG_RUNTIME_DIR="):
                return os.path.dirname(entry.split("=", 1)[1])
    return None


def wait_for(condition, limit=LIMIT):
    deadline = time.monotonic() + limit
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)  # polling a condition, not synchronising by time
    return True


class WalkEnding(unittest.TestCase):
    def run_until_up(self, tag):
        """Starts an interactive walk and returns it once its whole session is up."""
        env = dict(os.environ, QUILLET_ORCA_TAG=tag)
        walk = subprocess.Popen(
            [sys.executable, WALK, "--app", ARGS.app, "--fake", ARGS.fake, "--interactive"],
            env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.addCleanup(self.end_leftovers, walk, tag)
        output = b""
        deadline = time.monotonic() + LIMIT
        # The interactive walk asks for keys once Quillet's window has the focus.
        while b"keys, one a line" not in output:
            left = deadline - time.monotonic()
            self.assertGreater(left, 0, "the walk did not come up: %r" % output)
            if select.select([walk.stdout], [], [], left)[0]:
                chunk = os.read(walk.stdout.fileno(), 4096)
                self.assertTrue(chunk, "the walk ended before its session was up: %r" % output)
                output += chunk
        return walk

    def end_leftovers(self, walk, tag):
        if walk.poll() is None:
            walk.kill()
            walk.wait()
        walk.stdout.close()
        walk.stdin.close()
        for pid in tagged_processes(tag):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def test_no_program_outlives_the_walk(self):
        # SIGTERM is what ctest's time-out sends, SIGINT a person's Ctrl+C; SIGKILL cannot be
        # handled, so it shows the group's keeper at work.
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGKILL):
            with self.subTest(signal=number.name):
                tag = uuid.uuid4().hex
                walk = self.run_until_up(tag)
                running = tagged_processes(tag)
                for program in SESSION_PROGRAMS:
                    self.assertIn(program, " ".join(running.values()))
                folder = session_folder(next(pid for pid, line in running.items()
                                             if line.split(" ")[0] == ARGS.app))
                self.assertTrue(os.path.isdir(folder))
                walk.send_signal(number)
                walk.wait(LIMIT)
                wait_for(lambda: not tagged_processes(tag) and not os.path.exists(folder))
                self.assertEqual(tagged_processes(tag), {})
                self.assertFalse(os.path.exists(folder))
                if number != signal.SIGKILL:
                    self.assertEqual(walk.returncode, 128 + number)

    def test_missing_programs_are_named_plainly(self):
        with tempfile.TemporaryDirectory() as empty:
            result = subprocess.run(
                [sys.executable, WALK, "--app", ARGS.app, "--fake", ARGS.fake],
                env=dict(os.environ, PATH=empty), capture_output=True, text=True, timeout=LIMIT)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, "")
        self.assertEqual(
            result.stdout.strip(),
            "FAILED: cannot start the session, missing: Xvfb (package xvfb), dbus-daemon "
            "(package dbus-daemon), gdbus (package libglib2.0-bin), xdotool (package xdotool)")


class Launcher(unittest.TestCase):
    FUNCTIONS = {
        "otherOrcas": "def otherOrcas():\n    return [1]\n",
        "setProcessName": "def setProcessName(name):\n    return False\n",
        "main": "def main():\n    print(' '.join(sys.argv))\n    return 3\n",
    }

    def launch(self, functions):
        with tempfile.TemporaryDirectory() as folder:
            script = os.path.join(folder, "orca")
            with open(script, "w") as f:
                f.write("import sys\n" + "".join(self.FUNCTIONS[name] for name in functions))
            return subprocess.run(
                [sys.executable, LAUNCH, "-u", "prefs"], capture_output=True, text=True,
                env=dict(os.environ, QUILLET_ORCA_SCRIPT=script), timeout=LIMIT)

    def test_a_known_script_runs_with_the_arguments(self):
        result = self.launch(self.FUNCTIONS)
        self.assertEqual((result.returncode, result.stdout), (3, "orca -u prefs\n"))

    def test_a_script_without_a_needed_function_is_refused(self):
        for absent in self.FUNCTIONS:
            with self.subTest(absent=absent):
                result = self.launch([name for name in self.FUNCTIONS if name != absent])
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, "")
                self.assertIn("has no " + absent, result.stderr)
                self.assertNotIn("Traceback", result.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--fake", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
