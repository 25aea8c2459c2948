"""The stops of the walk: per page, each key pressed and the words Orca must speak for it.

A stop passes when each of its patterns is found in what Orca spoke after the key: a control's
label, its role and its value, or the change a key made. Patterns are regular expressions; plain
texts go through `said`, which escapes them.
"""

import re


def said(*texts):
    return [re.escape(t) for t in texts]


def alone(text):
    """An utterance of just this text: a new value spoken on its own."""
    return [r"(?:^|/ )%s\.?(?: /|$)" % re.escape(text)]


def entry(label, text):
    """An entry heard by its label, its role and its whole text (selected when Tab selects it):
    the last character is not lost."""
    return said(label, "text") + [r"(?:^|/ )%s(?: selected)?\." % re.escape(text)]


def unheard(text):
    """Nothing spoken since the key holds this text: fails for good once it is spoken."""
    return [r"^(?!.*%s)" % re.escape(text)]


def walk(w):
    port = str(w.port)
    source_row = r"Bench, Port %s, State Online" % port

    # ---- The source list opens first, as the profile does not start the display at once ----
    w.on("source list")
    w.stop(None, entry("Profile", "Default"), "opening")
    w.stop("Tab", said("Start display at once", "check box", "not checked"))
    w.stop("Tab", said("Add", "push button"))
    w.stop("Tab", said("Edit", "push button"))
    w.stop("Tab", said("Remove", "push button"))
    w.stop("Tab", said("Sources", "list") + [source_row])
    w.stop("Tab", said("Start", "push button"))
    w.stop("Tab", said("Stop", "push button"))
    w.stop("Tab", said("Cancel", "push button"))
    w.stop("Tab", said("OK", "push button"))
    w.stop("Tab", said("More", "push button", "collapsed"))
    w.stop("Return", said("Switch profile"), "Return on More opens its menu")
    w.stop("Down", said("New profile"))
    w.stop("Escape", said("More", "collapsed"), "Escape closes the menu")

    # ---- The source editor, from Edit ----
    for label in ("OK", "Cancel", "Stop", "Start"):
        w.stop("shift+Tab", said(label, "push button"))
    w.stop("shift+Tab", said("Sources", "list"))
    w.stop("shift+Tab", said("Remove", "push button"))
    w.stop("shift+Tab", said("Edit", "push button"))
    w.on("source editor")
    w.stop("Return", said("Kind", "combo box", "Protocol"), "Return on Edit opens the editor")
    w.stop("Tab", entry("Name", "Bench"))
    w.stop("Tab", said("Enabled", "check box", "checked"))
    w.stop("Tab", entry("Port", port))
    w.stop("a b c Return Tab", unheard("deleted") + said("Apply", "push button"),
           "letters over the selected port are refused unheard and Return keeps the port")
    w.stop("Tab", entry("Device id", "1"))
    w.stop("Tab", said("Device ids seen", "list", "1"))
    w.stop("Tab", said("Cancel", "push button"))
    w.stop("Tab", said("OK", "push button"))
    w.on("source list")
    w.stop("Escape", said("Edit", "push button"), "Escape closes the editor")

    # ---- The main page, from the source list's OK ----
    w.stop("Tab", said("Remove", "push button"))
    w.stop("Tab", said("Sources", "list"))
    for label in ("Start", "Stop", "Cancel", "OK"):
        w.stop("Tab", said(label, "push button"))
    w.on("main page")
    w.stop("Return", said("Speed", "image", "12.5"), "OK shows the display")
    w.stop("Tab", said("Mode", "image", "On"))
    w.stop("Tab", said("Level", "image", "7"))
    w.stop("Tab", said("Depth", "image", "42"))
    w.stop("Tab", said("Go to…", "push button"))
    w.stop("Tab", said("Next", "push button"))
    w.stop("Tab", said("More", "push button", "collapsed"))
    w.stop("Return", said("Screens"), "Return on More opens its menu")
    w.stop("Down", said("Sources"))
    w.stop("Escape", said("More", "collapsed"), "Escape closes the menu")

    # ---- An element's settings, by Return on its tile ----
    w.stop("Tab", said("Speed", "image"), "on to the first tile")
    w.on("element settings")
    w.stop("Return", said("Data source", "combo box", "Bench"), "Return on Speed opens its settings")
    w.stop("Tab", said("Kind", "combo box", "Number"))
    w.stop("Tab", entry("Channel", "Speed"))
    w.stop("Tab", said("Choose channel", "push button"))
    w.stop("Tab", said("Own caption", "check box", "not checked"))
    w.stop("Tab", said("Decimals", "combo box", "1"))
    w.stop("Down", alone("2"), "Down picks the next number of decimals")
    w.stop("Up", alone("1"), "Up picks it back")
    w.stop("Tab", entry("Text scale", "1"))
    w.stop("Tab", said("Day colours", "radio button"))
    w.stop("Tab", said("Background", "push button"))

    w.on("colour picker")
    w.stop("Return", said("Red", "slider", "0"), "Return on Background opens the colour picker")
    w.stop("Right", alone("1"), "Right raises red by one")
    w.stop("Tab", said("Red step down", "push button") + alone("1"))
    w.stop("Tab", said("Red step up", "push button") + alone("1"))
    w.stop("space", alone("32"), "Space on step up raises red to the next step")
    w.stop("shift+Tab", said("Red step down", "push button") + alone("32"))
    w.stop("shift+Tab", said("Red", "slider", "32"))
    w.on("element settings")
    w.stop("Return", said("Background", "push button", "Red 32, Green 0, Blue 0"),
           "Return takes the colour")

    w.stop("shift+Tab", said("Day colours", "radio button"))
    w.stop("shift+Tab", said("Text scale", "text"))
    w.stop("shift+Tab", said("Decimals", "combo box"))
    w.stop("shift+Tab", said("Own caption", "check box"))
    w.stop("shift+Tab", said("Choose channel", "push button"))
    w.on("channel picker")
    w.stop("Return", entry("Choose a channel", "Speed"), "Return opens the channel picker")
    w.stop("Tab", said("Choose a channel", "list", "Speed"))
    w.stop("Down", said("Mode"), "Down moves to the next channel")
    w.on("element settings")
    w.stop("Escape", said("Choose channel", "push button"), "Escape closes the channel picker")
    w.stop("shift+Tab", entry("Channel", "Speed"))
    w.stop("shift+Tab", said("Kind", "combo box", "Number"))
    w.stop("Down Down Down Down Down", said("Attitude indicator"), "Down to the indicator kind")
    w.stop("Tab", entry("Heading channel", "Speed"))
    w.stop("Tab", said("Choose heading channel", "push button"),
           "the kind's button is heard by the text it shows")
    w.on("main page")
    w.stop("Escape", said("Speed", "image", "12.5"), "Escape closes the settings on the tile")
    w.stop_instrument()
    w.start_instrument("13.5,1,7,42")
    w.stop(None, alone("13.5"), "the focused tile's value changes")

    # ---- The command pages of a state text and of an input ----
    w.stop("Tab", said("Mode", "image", "On"))
    w.on("command page (state)")
    w.stop("Return", said("Mode", "Send channel command", "check box", "not checked"),
           "Return on Mode opens its command page")
    w.stop("Tab", said("Off", "push button"))
    w.stop("Tab", said("On", "push button"))
    w.stop("Tab", said("Close", "push button"))
    w.stop("Tab", said("Settings", "push button"))
    w.on("main page")
    w.stop("Escape", said("Mode", "image"), "Escape closes the command page")
    w.stop("Tab", said("Level", "image", "7"))
    w.on("command page (input)")
    w.stop("Return", said("Level", "Send channel command", "check box"),
           "Return on Level opens its command page")
    w.stop("Tab", entry("Value", "7"))
    w.stop("Tab", said("Send", "push button"))
    w.stop("Tab", said("Close", "push button"))
    w.on("main page")
    w.stop("Escape", said("Level", "image"), "Escape closes the command page")

    # ---- The link state, heard without the focus moving ----
    w.on("status line")
    w.stop_instrument()
    w.stop(None, [r"Failed"], "the instrument stops")
    w.start_instrument()
    w.stop(None, [r"Online"], "the instrument starts again")
    w.stop("Insert+KP_Enter Insert+KP_Enter", [r"Online"], "Orca reads the status bar")

    # ---- The screen layout editor, from More, Screens ----
    w.on("main page")
    w.stop("Tab", said("Depth", "image"))
    w.stop("Tab", said("Go to…", "push button"))
    w.stop("Tab", said("Next", "push button"))
    w.stop("Tab", said("More", "push button"))
    w.stop("Return", said("Screens"), "Return on More opens its menu")
    w.on("screens sheet")
    w.stop("Return", said("Screens", "dialog", "New screen", "push button"),
           "Return on Screens opens the sheet")
    w.stop("Down", said("Edit screen", "push button"))
    w.on("layout editor")
    w.stop("Return", entry("Name", "Main"), "Edit screen opens the layout editor",
           refocus=True)
    w.stop("Tab", said("Layout", "combo box", "Grid"))
    w.stop("Tab", said("Orientation", "combo box", "Landscape"))
    w.stop("Tab", said("Rows", "combo box", "2"))
    w.stop("Down", alone("3"), "Down picks one row more")
    w.stop("Tab", said("Columns per row", "combo box", "2"))
    w.stop("Tab", said("Cancel", "push button"))
    w.stop("Tab", said("OK", "push button"))
    w.stop("Tab", entry("Name", "Main"))
    w.stop("Tab", said("Layout", "combo box", "Grid"))
    w.stop("Down", said("Rows"), "Down picks the rows layout")
    w.stop("Tab", said("Orientation", "combo box", "Landscape"))
    w.stop("Tab", said("Add pane", "push button"))
    w.stop("Tab", said("Remove pane", "push button"))
    w.stop("Tab", said("Pane 1, elements", "combo box", "2"))
    w.stop("Tab", said("Pane 1, weight", "combo box", "1"))
    w.stop("Down", alone("2"), "Down picks the next weight")
    w.on("main page")
    w.stop("Escape", said("More"), "Escape closes the layout editor")

    # ---- The source list opened again, and after a profile change: its More menu is heard ----
    w.stop("Return", said("Screens"), "Return on More opens its menu")
    w.stop("Down", said("Sources"))
    w.on("source list")
    w.stop("Return", entry("Profile", "Default"), "Sources opens the source list again")
    w.stop("shift+Tab", said("More", "push button", "collapsed"))
    w.stop("Return", said("expanded", "Switch profile"), "the More menu of the page opened again")
    w.stop("Down", said("New profile"))
    w.on("new profile alert")
    w.stop("Return", said("Create a new profile?", "Yes", "push button"), "New profile asks")
    w.on("source list")
    w.stop("Return", said("More", "collapsed"), "Yes makes the profile", refocus=True)
    w.stop("shift+Tab", said("OK", "push button"))
    w.on("main page")
    w.stop("Return", said("More", "push button", "collapsed"),
           "OK shows the new profile's display, back on More")
    w.stop("Return", said("Screens"), "Return on More opens its menu")
    w.stop("Down", said("Sources"))
    w.on("source list")
    w.stop("Return", said("Profile", "text"), "Sources opens the new profile's source list")
    w.stop("shift+Tab", said("More", "push button", "collapsed"))
    w.stop("Return", said("expanded", "Switch profile"),
           "the More menu is heard after the profile change")
    w.stop("Down", said("New profile"))
    w.stop("Escape", said("More", "collapsed"), "Escape closes the menu")
