"""A desktop session with the Orca screen reader, for walking Quillet by real key presses.

It starts Xvfb, a D-Bus session bus with the accessibility bus, Orca with no speech server (what it
would speak is read from its debug log), and the programs the walk asks for. Every wait is on a
condition: a line in Orca's log, a window on the display, a name on the bus.

Everything it starts shares one process group, led by a keeper that ends the group as soon as the
walk is gone, however it went: an error, a signal, even SIGKILL.
"""

import collections
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# Orca's debug log line for everything it sends to speech.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*\{[^{}]*\}\s*$")

# A key event in Orca's debug log, from its arrival to Orca's answer: (PRESSED or RELEASED, the
# key's name as xdotool names it).
KEY_ANSWERED = re.compile(
    r"KEYBOARD_EVENT:\s+type=ATSPI_KEY_(PRESSED|RELEASED)_EVENT\n.*?keyval_name=\((\S+?)\)\n"
    r".*?\^\^\^\^\^ PROCESS ATSPI_KEY_", re.DOTALL)

# A caret move Orca has handled to the end, from its arrival to its last line: the caret's offset.
CARET_HANDLED = re.compile(
    r"OBJECT EVENT: object:text-caret-moved \((\d+), \d+, \d+\)\n"
    r".*?\^\^\^\^\^ PROCESS OBJECT EVENT object:text-caret-moved \^\^\^\^\^", re.DOTALL)

# Settings read by Orca at start from the folder named by -u. The log is opened line-buffered so a
# line is readable as soon as Orca writes it. With no audio device a speech server can hold Orca's
# start for minutes, so none is used: speech is only logged.
CUSTOMIZATIONS = """\
import orca.debug as _debug
import orca.settings as _settings
_debug.debugFile = open({log!r}, 'w', buffering=1)
_debug.debugLevel = _debug.LEVEL_INFO
_settings.speechServerFactory = 'no_speech_server'
_settings.speechFactoryModules = []
_settings.enableSound = False
_settings.enableKeyEcho = False
_settings.enableEchoByCharacter = False
_settings.enableEchoByWord = False
_settings.enableTutorialMessages = False
_settings.enableMnemonicSpeaking = False
_settings.speakBlankLines = True
"""


# What the session runs, each with the Debian package that brings it.
PROGRAMS = [
    ("Xvfb", "xvfb"),
    ("dbus-daemon", "dbus-daemon"),
    ("/usr/libexec/at-spi-bus-launcher", "at-spi2-core"),
    ("gdbus", "libglib2.0-bin"),
    ("xdotool", "xdotool"),
    ("/usr/bin/orca", "orca"),
]

# Seconds the session's programs get to end on SIGTERM before they are killed.
GRACE_SECONDS = 10

# The group's leader. Its standard input is a pipe only the walk holds open: when it closes, the
# walk has ended or is closing the session, and the keeper ends every other member of the group,
# then removes the session's folder (when given one).
KEEPER = r"""
import os, shutil, signal, sys, time
for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(number, signal.SIG_IGN)
sys.stdin.buffer.read()
group, me = os.getpgrp(), os.getpid()

def members():
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == me:
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                state, _, pgrp = f.read().rsplit(")", 1)[1].split()[:3]
        except (OSError, IndexError, ValueError):
            continue
        if state != "Z" and int(pgrp) == group:
            found.append(entry)
    return found

os.killpg(group, signal.SIGTERM)
deadline = time.monotonic() + float(sys.argv[1])
while members() and time.monotonic() < deadline:
    time.sleep(0.05)  # polling the group's end
if members():
    os.killpg(group, signal.SIGKILL)
if sys.argv[2]:
    shutil.rmtree(sys.argv[2], ignore_errors=True)
"""


class WalkFailure(Exception):
    pass


def missing_programs():
    """The programs of PROGRAMS that cannot be run here, as "name (package)"."""
    return ["%s (package %s)" % (os.path.basename(program), package)
            for program, package in PROGRAMS if not shutil.which(program)]


def read_line(stream, what, limit):
    """The first line a child writes to `stream`, a pipe, within `limit` seconds: a program that
    fails before writing it closes the pipe, one that hangs is given up on."""
    deadline = time.monotonic() + limit
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            raise WalkFailure("timed out waiting for " + what)
        chunk = os.read(stream.fileno(), 4096)
        if not chunk:
            break
        data += chunk
    line = data.decode(errors="replace").strip()
    if not line:
        raise WalkFailure("%s: the program ended without it" % what)
    return line


class OrcaSession:
    def __init__(self, limit_seconds):
        self.limit = limit_seconds
        self.folder = tempfile.mkdtemp(prefix="quillet-orca-")
        self.keeper = None
        self.group = None
        self.log_path = os.path.join(self.folder, "orca.log")
        self.processes = []
        self.env = dict(os.environ)
        for name in list(self.env):
            # The walk needs a real X display and a plain scale; the suite runs offscreen.
            if name.startswith(("QT_", "DBUS_", "AT_SPI", "WAYLAND")) or name in ("DISPLAY",):
                del self.env[name]
        runtime = os.path.join(self.folder, "run")
        os.mkdir(runtime, 0o700)
        self.env.update({
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "LANGUAGE": "",
            "XDG_RUNTIME_DIR": runtime,
            "XDG_DATA_HOME": os.path.join(self.folder, "data"),
            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
            "XDG_CACHE_HOME": os.path.join(self.folder, "cache"),
            "NO_AT_BRIDGE": "0",
            "GTK_MODULES": "",
        })
        self.read_offset = 0
        self.spoken = []  # every utterance so far, in order
        self.vital = {}  # name: process that must not end during the walk

    # ---- Start and stop ----

    def start(self):
        missing = missing_programs()
        if missing:
            raise WalkFailure("cannot start the session, missing: " + ", ".join(missing))
        self._start_keeper()
        self._start_display()
        self._start_buses()
        self._start_orca()

    def close(self):
        """Ends every program of the session and removes its folder."""
        if self.keeper:
            self.keeper.stdin.close()
            try:
                self.keeper.wait(GRACE_SECONDS + 20)
            except subprocess.TimeoutExpired:
                os.killpg(self.group, signal.SIGKILL)
                self.keeper.wait()
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()
        if os.environ.get("QUILLET_ORCA_KEEP"):
            print("session folder kept:", self.folder)
        else:
            shutil.rmtree(self.folder, ignore_errors=True)

    def _start_keeper(self):
        self.keeper = subprocess.Popen(
            [sys.executable, "-c", KEEPER, str(GRACE_SECONDS),
             "" if os.environ.get("QUILLET_ORCA_KEEP") else self.folder], stdin=subprocess.PIPE,
            stdout=subprocess.DEVNULL, process_group=0)
        self.group = self.keeper.pid

    def popen(self, args, **options):
        """Starts a program in the session's process group."""
        process = subprocess.Popen(args, process_group=self.group, **options)
        self.processes.append(process)
        return process

    def spawn(self, args, name, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        with open(os.path.join(self.folder, name + ".out"), "w") as out:
            return self.popen(args, env=env, stdout=out, stderr=subprocess.STDOUT,
                              stdin=subprocess.DEVNULL)

    def output_of(self, name):
        try:
            with open(os.path.join(self.folder, name + ".out"), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def _start_display(self):
        read_end, write_end = os.pipe()
        self.popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end, "rb", buffering=0) as pipe:
            number = read_line(pipe, "Xvfb's display number", self.limit)
        self.env["DISPLAY"] = ":" + number

    def _start_buses(self):
        process = self.popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = read_line(process.stdout, "the D-Bus session bus's address", self.limit)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi")
        self.wait_until(lambda: self._bus_has("org.a11y.Bus"), "the accessibility bus")

    def _bus_has(self, name):
        result = subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
             "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", name],
            env=self.env, capture_output=True, text=True)
        return "true" in result.stdout

    def _start_orca(self):
        prefs = os.path.join(self.folder, "orca-prefs")
        os.mkdir(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write(CUSTOMIZATIONS.format(log=self.log_path))
        self.orca = self.spawn(
            ["/usr/bin/python3", os.path.join(HERE, "orca_launch.py"), "-u", prefs, "-d",
             "braille", "--debug-file", os.path.join(self.folder, "orca-start.log")], "orca")
        self.vital["orca"] = self.orca
        self.expect(["Screen reader on"], "Orca's start")

    # ---- Waiting ----

    def wait_until(self, condition, what, limit=None):
        deadline = time.monotonic() + (limit or self.limit)
        while not condition():
            for name, process in self.vital.items():
                if process.poll() is not None:
                    raise WalkFailure("%s ended (exit %s) while waiting for %s:\n%s" %
                                      (name, process.returncode, what, self.output_of(name)))
            if time.monotonic() > deadline:
                raise WalkFailure("timed out waiting for " + what)
            time.sleep(0.05)  # polling a condition, not synchronising by time

    def read_speech(self):
        """Reads Orca's log from where the last read stopped; returns the new utterances."""
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self.read_offset)
                data = f.read()
        except FileNotFoundError:
            return []
        end = data.rfind(b"\n")
        if end < 0:
            return []
        self.read_offset += end + 1
        new = []
        for line in data[:end].decode("utf-8", "replace").split("\n"):
            match = SPEECH.search(line)
            if match:
                new.append(match.group(1))
        self.spoken.extend(new)
        return new

    def mark(self):
        """Starts a new stop: what is spoken from here on belongs to it."""
        self.read_speech()
        return len(self.spoken)

    def since(self, mark):
        self.read_speech()
        return self.spoken[mark:]

    def expect(self, patterns, what, mark=None, limit=None):
        """Waits until each pattern is found in what was spoken since `mark` (the utterances
        joined by " / ")."""
        start = self.mark() if mark is None else mark
        compiled = [re.compile(p) for p in patterns]

        def satisfied():
            heard = " / ".join(self.since(start))
            return all(p.search(heard) for p in compiled)

        try:
            self.wait_until(satisfied, what, limit)
        except WalkFailure:
            raise WalkFailure("%s: expected %s; Orca spoke %r" %
                              (what, patterns, self.since(start)))
        return self.since(start)

    # ---- Keys and windows ----

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return result.stdout.strip()

    def key(self, keys):
        """Presses each of the space-separated keys in turn (chords like shift+Tab), each once
        Orca has answered the presses of the one before, and for its own commands (Insert or the
        keypad) their releases too.

        Qt's AT-SPI bridge (Qt 6.4) holds each key event until Orca answers whether it takes it,
        and pairs answers with held events by order alone. An answer later than 100 ms lets every
        held event through, and the answers still on their way are then paired with the next keys
        pressed: a "taken" drops that key. Orca answers late under load (reading the status bar
        took 0.36 s beside two busy loops), so a key pressed while an answer is still due could be
        lost. Orca takes only its commands' keys; a release of any other key is answered "not
        taken", which drops nothing, and it may never reach Orca at all (a key that closes a
        window is released over no window of Quillet's).
        """
        for chord in keys.split():
            names = chord.split("+")
            command = any(name == "Insert" or name.startswith("KP_") for name in names)
            self.press_answered(["key", "--clearmodifiers", chord], len(names),
                                len(names) if command else 0)

    def press_answered(self, xdotool_args, presses, releases):
        """Runs xdotool with `xdotool_args` and waits until Orca has answered `presses` key
        presses and `releases` key releases from then on."""
        self.read_speech()
        start = self.read_offset
        self.xdotool(*xdotool_args)
        expected = collections.Counter({"PRESSED": presses, "RELEASED": releases})
        self.wait_until(lambda: not expected - self._keys_answered(start),
                        "Orca's answers to " + " ".join(xdotool_args))

    def caret_handled(self, caret, offset):
        """Whether Orca has handled a move of the caret to `caret` in its log from `offset` on."""
        return any(int(moved) == caret for moved in CARET_HANDLED.findall(self._log_from(offset)))

    def _keys_answered(self, offset):
        """The key events Orca has answered in its log from `offset` on (PRESSED or RELEASED),
        counted."""
        return collections.Counter(kind for kind, _ in KEY_ANSWERED.findall(self._log_from(offset)))

    def _log_from(self, offset):
        try:
            with open(self.log_path, "rb") as f:
                f.seek(offset)
                return f.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return ""

    def visible_windows(self, name):
        out = self.xdotool("search", "--onlyvisible", "--name", name)
        return [w for w in out.split() if w]

    def focus_window(self, name):
        """Gives the keyboard focus to the visible window called `name`. There is no window
        manager, so a closed window leaves the focus nowhere until one is focused."""
        self.wait_until(lambda: self.visible_windows(name), "a window named " + name)
        self.xdotool("windowfocus", "--sync", self.visible_windows(name)[0])
