#!/usr/bin/env python3
"""Starts Orca with its own command line, as `orca ARGS` would, in a session of its own.

Orca refuses to start while any other Orca of the same user runs anywhere on the machine (it looks
for processes named "orca"), and --replace kills them: both wrong for a test session that has its
own display and buses. This launcher runs Orca's own start script with that look-up answering
none, keeping the name of the Python process, so no other Orca counts it either.
"""

import importlib.machinery
import importlib.util
import os
import sys

# QUILLET_ORCA_SCRIPT names another script for the launcher's own test.
SCRIPT = os.environ.get("QUILLET_ORCA_SCRIPT", "/usr/bin/orca")

# The functions of Orca's start script this launcher relies on: two it replaces, one it calls.
REPLACED = ("otherOrcas", "setProcessName")
CALLED = "main"

loader = importlib.machinery.SourceFileLoader("orca_command", SCRIPT)
spec = importlib.util.spec_from_loader("orca_command", loader)
command = importlib.util.module_from_spec(spec)
loader.exec_module(command)
missing = [name for name in REPLACED + (CALLED,) if not callable(getattr(command, name, None))]
if missing:
    # Another Orca's script: started unchanged it would end the other Orcas of the machine or
    # refuse to start, so nothing is started.
    sys.exit("orca_launch: %s has no %s; this launcher knows Orca 43's start script and needs "
             "updating for this one" % (SCRIPT, ", ".join(missing)))
command.otherOrcas = lambda: []
command.setProcessName = lambda name: True
sys.argv = ["orca"] + sys.argv[1:]
sys.exit(getattr(command, CALLED)())
