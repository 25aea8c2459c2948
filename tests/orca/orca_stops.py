"""The stops of the walk: per page, each key pressed and the words Orca must speak for it.

A stop passes when each of its patterns is found in what Orca spoke after the key: a control's
label, its role and its value, or the change a key made. Patterns are regular expressions; plain
texts go through `said`, which escapes them.
"""

import re
import socket


def said(*texts):
    return [re.escape(t) for t in texts]


def alone(text):
    """An utterance of just this text: a new value spoken on its own."""
    return [r"(?:^|/ )%s\.?(?: /|$)" % re.escape(text)]


def entry(label, text):
    """An entry heard by its label, its role and its whole text (selected when Tab selects it):
    the last character is not lost."""
    return said(label, "text") + [r"(?:^|/ )%s(?: selected)?\." % re.escape(text)]


def held(w, modifier, key, expect, what):
    """A stop whose key is pressed while `modifier` is held until Orca has spoken. Orca tells a
    caret move by word from one by character by the modifiers of the last key event it has had
    when the move reaches it; a chord let go at once (as xdotool does) turns Ctrl+Left into Left
    whenever the move comes after Ctrl's release, as on a loaded machine."""
    session = w.session
    press = session.key

    def press_held(keys):
        session.press_answered(["keydown", modifier], 1, 0)
        for name in keys.split():
            session.press_answered(["key", name], 1, 0)

    session.key = press_held
    try:
        return w.stop(key, expect, what)
    finally:
        session.key = press
        session.xdotool("keyup", modifier)


def notified(text):
    """A notification Orca speaks for a change told away from the focus (a status bar's own
    notification is spoken without the role)."""
    return [r"(?:^|/ )(?:notification )?%s\.?(?: /|$)" % re.escape(text)]


def held_port():
    """A UDP socket bound on all addresses, as another program holds a port; the caller closes
    it. The system picks a free port (above 1024)."""
    holder = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    holder.bind(("0.0.0.0", 0))
    return holder


def unheard(text):
    """Nothing spoken since the key holds this text: fails for good once it is spoken."""
    return [r"^(?!.*%s)" % re.escape(text)]


def more_again(w):
    """Back on More from the window focused again after a sheet, and its menu opened: the focus
    is walked there, as the window's own focus event may come after the next key."""
    w.stop("shift+Tab", said("OK", "push button"))
    w.stop("Tab", said("More", "push button", "collapsed"))
    w.stop("Return", said("expanded", "Switch profile"), "Return on More opens its menu")


def editor_to_port(w, port):
    """Return on Edit opens the source editor, and Tab walks its controls up to the port."""
    w.on("source editor")
    w.stop("Return", said("Kind", "combo box", "Protocol"), "Return on Edit opens the editor")
    w.stop("Tab", entry("Name", "Bench"))
    w.stop("Tab", said("Enabled", "check box", "checked"))
    w.stop("Tab", entry("Port", port))


def walk(w):
    port = str(w.port)
    source_row = r"Bench, Port %s, State Online" % port

    # ---- The source list opens first, as the profile does not start the display at once ----
    w.on("source list")
    w.stop(None, entry("Profile", "Default"), "opening")
    # Orca's previous and next word in an entry: each word is heard, from the end of the text too.
    w.stop("End", [], "End of the entry")
    held(w, "ctrl", "Left", alone("Default"), "Ctrl+Left from the end: the word")
    held(w, "ctrl", "Right", alone("Default"), "Ctrl+Right: the word again")
    w.stop("space n e w", [], "a second word typed", caret=len("Default new"))
    held(w, "ctrl", "Left", alone("new"), "Ctrl+Left: the second word")
    held(w, "ctrl", "Left", alone("Default"), "Ctrl+Left: the first word")
    held(w, "ctrl", "Right", alone("Default"), "Ctrl+Right: the first word")
    held(w, "ctrl", "Right", alone("new"), "Ctrl+Right: the second word")
    w.stop("BackSpace BackSpace BackSpace BackSpace", alone("n"), "the second word erased")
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
    editor_to_port(w, port)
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
    w.stop("space", notified("3 panes"), "Space on Add pane: the number of panes is heard")
    w.stop("Tab", said("Remove pane", "push button"))
    w.stop("space", notified("2 panes"), "Space on Remove pane: the number of panes is heard")
    w.stop("Tab", said("Pane 1, elements", "combo box", "2"))
    w.stop("Tab", said("Pane 1, weight", "combo box", "1"))
    w.stop("Down", alone("2"), "Down picks the next weight")
    w.on("main page")
    w.stop("Escape", said("More"), "Escape closes the layout editor")

    # ---- Changes shown away from the focus, each heard once where it happens ----
    w.stop("Return", said("Screens"), "Return on More opens its menu")
    w.on("screens sheet")
    w.stop("Return", said("Screens", "dialog", "New screen", "push button"),
           "Return on Screens opens the sheet")
    w.on("layout editor")
    w.stop("Return", said("Name", "text"), "New screen opens the layout editor", refocus=True)
    w.on("main page")
    w.stop("Return", notified("Unnamed · Default") + said("More", "push button"),
           "OK shows the new screen: its title is heard")
    w.stop("shift+Tab", said("Next", "push button"))
    w.stop("Return", notified("Main · Default"), "Next: the new title is heard")
    w.stop("shift+Tab", said("Go to…", "push button"))
    w.on("go to sheet")
    w.stop("Return", said("dialog", "Main", "push button"), "Return on Go to… opens the sheet")
    w.stop("Down", said("Unnamed", "push button"))
    w.on("main page")
    w.stop("Return", notified("Unnamed · Default"), "Go to… Unnamed: the new title is heard",
           refocus=True)
    w.stop("Tab", said("Next", "push button"))
    w.stop("Tab", said("More", "push button"))
    w.stop("Return", said("Screens"), "Return on More opens its menu")
    w.stop("Down", said("Sources"))
    w.on("source list")
    w.stop("Return", entry("Profile", "Default"), "Sources opens the source list")
    w.stop("Tab", said("Start display at once", "check box"))
    w.stop("Tab", said("Add", "push button"))
    w.stop("Tab", said("Edit", "push button"))
    editor_to_port(w, port)
    holder = held_port()
    try:
        taken = str(holder.getsockname()[1])
        w.stop("ctrl+a %s Return" % " ".join(taken),
               notified("Failed: Address already in use"),
               "Return applies a port another program holds: the failure is heard")
    finally:
        holder.close()
    w.stop("ctrl+a %s Return" % " ".join(port),
           [r"notification (?:No device id seen yet\. )?Listening on port %s" % port],
           "Return applies the source's own port again: heard")
    w.stop("Tab", said("Apply", "push button"))
    w.on("source list")
    w.stop("Escape", said("Edit", "push button"), "Escape closes the editor")
    w.stop("Tab", said("Remove", "push button"))
    w.stop("Tab", said("Sources", "list"))
    w.stop("Tab", said("Start", "push button"))
    w.stop("Tab", said("Stop", "push button"))
    w.stop("Return", notified("Bench, Port %s, State Off" % port), "Stop: the row's state is heard")
    w.stop("shift+Tab", said("Start", "push button"))
    w.stop("Return", notified(source_row), "Start: the row's state is heard")
    for label in ("Stop", "Cancel", "OK"):
        w.stop("Tab", said(label, "push button"))
    w.stop("Tab", said("More", "push button", "collapsed"))
    w.stop("Return", said("expanded", "Switch profile"), "Return on More opens its menu")
    w.stop("Down", said("New profile"))
    w.on("copy question")
    w.stop("Down", said("Copy profile"))
    w.stop("Return", said("Copy this profile?", "Yes", "push button"), "Copy profile asks first")
    w.on("source list")
    w.stop("Return", notified("Profile Default copy, 1 source"), "Yes: the copy shown is heard",
           refocus=True)
    more_again(w)
    w.on("new question")
    w.stop("Down", said("New profile"))
    w.stop("Return", said("Create a new profile?", "Yes", "push button"), "New profile asks first")
    w.on("source list")
    w.stop("Return", notified("Profile ProfileEntry2, 1 source"),
           "Yes: the new profile shown is heard", refocus=True)
    more_again(w)
    w.on("switch sheet")
    w.stop("Return", said("Switch to profile", "dialog", "Default", "push button"))
    w.on("switch question")
    w.stop("Return", said("Switch profile?", "Yes", "push button"))
    w.on("source list")
    w.stop("Return", notified("Profile Default, 1 source"), "Yes: the profile switched to is heard",
           refocus=True)

    # ---- Back on the main page: the source list opened again, and after a profile change ----
    w.stop("shift+Tab", said("OK", "push button"))
    w.on("main page")
    w.stop("Return", said("More", "push button", "collapsed"), "OK shows the display, back on More")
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
