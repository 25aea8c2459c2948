"""What a screen reader gets on the accessibility bus from the platform's controls.

Starts a private X display, D-Bus session bus and accessibility bus, listens on the accessibility
bus as a reader does (libatspi, the library under Orca), runs bus_probe on that display with Qt's
bridge to the bus, and checks the events and object paths the listener gets: the caret and
selection of the focused entry only, one description change with its text for a step button, a
swatch and a tile, the expanded state of a menu button, and the nodes that go (list rows, the
status bar's notice, a picker's caption, a page) told gone before they go, on the paths the
listener found them at. Every wait is on a condition, with a time-out.

Usage: bus_test.py PROBE. Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a
tool it needs is not installed.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
LIMIT = 60  # seconds for any one condition; generous, since a condition met ends the wait
AT_SPI_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

CARET = "object:text-caret-moved"
SELECTION = "object:text-selection-changed"
DESCRIPTION = "object:property-change:accessible-description"
NAME = "object:property-change:accessible-name"
EXPANDED = "object:state-changed:expanded"
COLLAPSED = "object:state-changed:collapsed"
CHILDREN_REMOVED = "object:children-changed:remove"


class Failure(Exception):
    pass


def missing_tools():
    missing = [tool for tool in ("Xvfb", "dbus-daemon", "gdbus") if not shutil.which(tool)]
    if not os.access(AT_SPI_LAUNCHER, os.X_OK):
        missing.append(AT_SPI_LAUNCHER)
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
    except (ImportError, ValueError):
        missing.append("python3-gi with gir1.2-atspi-2.0 (for %s)" % sys.executable)
    return missing


def read_line(stream, what, limit=LIMIT):
    """A line from a child's pipe, or a failure after `limit` seconds."""
    ready, _, _ = select.select([stream], [], [], limit)
    line = stream.readline().strip() if ready else b""
    if not line:
        raise Failure(what + " did not start")
    return line.decode()


class Session:
    """Xvfb, a D-Bus session bus and the accessibility bus, each in its own process group, all
    ended by close()."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="quillet-bus-")
        self.processes = []
        runtime = os.path.join(self.folder, "run")
        os.mkdir(runtime, 0o700)
        self.env = {name: value for name, value in os.environ.items()
                    if not name.startswith(("QT_", "DBUS_", "AT_SPI", "WAYLAND"))
                    and name != "DISPLAY"}
        self.env.update({"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "XDG_RUNTIME_DIR": runtime,
                         "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
                         "XDG_CACHE_HOME": os.path.join(self.folder, "cache"),
                         "XDG_DATA_HOME": os.path.join(self.folder, "data")})

    def spawn(self, args, **options):
        process = subprocess.Popen(args, env=self.env, start_new_session=True, **options)
        self.processes.append(process)
        return process

    def start(self):
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            self.env["DISPLAY"] = ":" + read_line(pipe, "Xvfb")
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                          "--print-address=1"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout, "the D-Bus session bus")
        self.spawn([AT_SPI_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        # Both sides ask the session bus for the accessibility bus, as Orca and Quillet do.
        deadline = time.monotonic() + LIMIT
        while not self._accessibility_bus():
            if time.monotonic() > deadline:
                raise Failure("the accessibility bus did not start")
            time.sleep(0.05)  # polling a condition, not synchronising by time

    def _accessibility_bus(self):
        try:
            result = subprocess.run(
                ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                 "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True, timeout=10)
        except subprocess.TimeoutExpired:
            return ""
        out = result.stdout.strip()  # ('unix:path=...',)
        return out[2:-3] if result.returncode == 0 and out.startswith("('") else ""

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in self.processes:
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


class Listener:
    """A client on the accessibility bus: the events it hears, in order, each as (type, path of
    its source, detail1, data), the data being the text or the path of the node it carries."""

    TYPES = (CARET, SELECTION, DESCRIPTION, NAME, EXPANDED, COLLAPSED, "object:children-changed")

    def __init__(self, env):
        # libatspi reads the bus's address when it starts.
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        os.environ.update({name: env[name] for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.Atspi = Atspi
        self.context = GLib.MainContext.default()
        Atspi.init()
        self.heard = []
        self.listener = Atspi.EventListener.new(self._hear)
        for event_type in self.TYPES:
            self.listener.register(event_type)
        # Wakes the loop below now and then, so that it checks its condition and the time.
        GLib.timeout_add(50, lambda: True)

    def _hear(self, event):
        data = event.any_data
        if isinstance(data, self.Atspi.Accessible):
            data = data.path
        source = event.source.path if event.source else None
        self.heard.append((event.type, source, event.detail1, data))

    def wait_until(self, condition, what, probe):
        deadline = time.monotonic() + LIMIT
        while not condition():
            if probe.poll() is not None:
                raise Failure("bus_probe ended (exit %s) while waiting for %s" %
                              (probe.returncode, what))
            if time.monotonic() > deadline:
                raise Failure("timed out waiting for " + what)
            self.context.iteration(True)

    # ---- The tree as a client reads it ----

    def children(self, node):
        found = []
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                found.append(child)
        return found

    def find(self, root, name, role=None):
        """The first node under root (breadth first) with the name (and role), as a reader finds
        it by walking the tree; its path is the one the application answers with."""
        queue = [root]
        while queue:
            node = queue.pop(0)
            if node.get_name() == name and (role is None or node.get_role() == role):
                return node
            queue.extend(self.children(node))
        raise Failure("no node named %r under %r" % (name, root.get_name()))


class BusTest:
    def __init__(self, probe_path):
        self.probe_path = probe_path
        self.session = Session()
        self.failures = []
        self.count = 0

    def run(self):
        try:
            self.session.start()
            self.listener = Listener(self.session.env)
            self.errors = open(os.path.join(self.session.folder, "probe.err"), "w+")
            env = dict(self.session.env, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            self.probe = subprocess.Popen([self.probe_path], env=env, stdin=subprocess.PIPE,
                                          stdout=subprocess.PIPE, stderr=self.errors,
                                          start_new_session=True)
            self.session.processes.append(self.probe)
            read_line(self.probe.stdout, "bus_probe")
            self.checks()
            self.probe.stdin.close()
            self.probe.wait(LIMIT)
            self.errors.seek(0)
            output = self.errors.read()
            if self.probe.returncode != 0:
                self.fail("bus_probe ended with exit %s:\n%s" % (self.probe.returncode, output))
            if "Accessible invalid" in output:
                self.fail("a reader was answered about a node that died:\n" + output)
        except Failure as failure:
            self.failures.append(str(failure))
        finally:
            self.session.close()
        for failure in self.failures:
            print("FAILED:", failure)
        print("bus test: %s" % ("passed" if not self.failures else
                                "%d checks failed" % len(self.failures)))
        return 0 if not self.failures else 1

    def fail(self, message):
        self.failures.append(message)

    def expect(self, what, heard, expected):
        if heard != expected:
            self.fail("%s: expected %r, heard %r" % (what, expected, heard))

    def step(self, command):
        """Runs a command in the probe; returns what the listener heard of it (everything up to
        the command's marker)."""
        self.count += 1
        start = len(self.listener.heard)
        marker = (NAME, self.marker)

        def marked():
            return any(event[:2] == marker for event in self.listener.heard[start:])

        self.probe.stdin.write((command + "\n").encode())
        self.probe.stdin.flush()
        self.listener.wait_until(marked, "the marker of " + command, self.probe)
        heard = self.listener.heard[start:]
        return heard[:[event[:2] for event in heard].index(marker)]

    def checks(self):
        Atspi = self.listener.Atspi
        listener = self.listener
        desktop = Atspi.get_desktop(0)
        found = []

        def application():
            found[:] = [app for app in listener.children(desktop)
                        if app.get_name() == "QuilletBusProbe"]
            return found

        listener.wait_until(application, "the probe on the bus", self.probe)
        app = found[0]
        path = {}
        for name, role in (("First", None), ("Second", None), ("Red step up", None),
                           ("Background", None), ("Speed", Atspi.Role.IMAGE), ("More", None),
                           ("Channel", Atspi.Role.LABEL),
                           ("Mode", None), ("mark 0", None), ("Bench", None), ("Mast", None)):
            path[name] = listener.find(app, name, role).path
        self.marker = path["mark 0"]
        text_events = (CARET, SELECTION)

        def of(heard, types):
            return [(kind, source, data) for kind, source, _, data in heard if kind in types]

        # The caret and selection reach the bus from the focused entry only.
        self.step("focus-first")
        self.expect("an entry without the focus edited", of(self.step("edit-second"),
                                                           text_events), [])
        edited = of(self.step("edit-first"), text_events)
        self.expect("the focused entry edited: its sources",
                    sorted({source for _, source, _ in edited}), [path["First"]])
        self.expect("the focused entry edited: the kinds",
                    sorted({kind for kind, _, _ in edited}), sorted(text_events))

        # One description change, carrying the text, from the node a reader found.
        for command, name, text in (("describe-step", "Red step up", "160"),
                                    ("describe-swatch", "Background", "Red 255, Green 128, Blue 0"),
                                    ("describe-tile", "Speed", "12.5")):
            if command == "describe-tile":
                self.step("focus-tile")
            self.expect(command, of(self.step(command), (DESCRIPTION,)),
                        [(DESCRIPTION, path[name], text)])

        # The menu button's expanded state, on the button's own path; collapsed goes first.
        for command, expanded in (("expand", 1), ("collapse", 0)):
            states = [(kind, source, detail) for kind, source, detail, _ in self.step(command)
                      if kind in (EXPANDED, COLLAPSED)]
            self.expect(command, states, [(COLLAPSED, path["More"], 1 - expanded),
                                          (EXPANDED, path["More"], expanded)])

        # Nodes that go are told gone while they can still be named: a reader drops them and
        # asks about them no more.
        self.step("tell-status")
        notice = listener.find(app, "Online", Atspi.Role.NOTIFICATION).path
        for command, names in (("rebuild-list", [path["Bench"], path["Mast"]]),
                               ("drop-status", [notice]), ("drop-picker", [path["Channel"]]),
                               ("drop-page", [path["Mode"]])):
            removed = {data for kind, _, _, data in self.step(command) if kind == CHILDREN_REMOVED}
            self.expect(command + ": told gone", sorted(set(names) & removed), sorted(names))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    lacking = missing_tools()
    if lacking:
        print("bus test skipped: not installed:", ", ".join(lacking))
        sys.exit(SKIPPED)
    sys.exit(BusTest(os.path.abspath(sys.argv[1])).run())
