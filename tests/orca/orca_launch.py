#!/usr/bin/env python3
"""Starts Orca with its own command line, as `orca ARGS` would, in a session of its own.

Orca refuses to start while any other Orca of the same user runs anywhere on the machine (it looks
for processes named "orca"), and --replace kills them: both wrong for a test session that has its
own display and buses. This launcher runs Orca's own start script with that look-up answering
none, keeping the name of the Python process, so no other Orca counts it either.
"""

import importlib.machinery
import importlib.util
import sys

loader = importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca")
spec = importlib.util.spec_from_loader("orca_command", loader)
command = importlib.util.module_from_spec(spec)
loader.exec_module(command)
command.otherOrcas = lambda: []
command.setProcessName = lambda name: True
sys.argv = ["orca"] + sys.argv[1:]
sys.exit(command.main())
