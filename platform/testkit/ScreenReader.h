#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

// Reads a window as a screen reader does over the accessibility bus, in process: it walks the
// tree of accessible interfaces and remembers how many children each node had, and a later read
// asks the nodes for their children by those indices, as a reader with a cached tree does while
// the window changes under it. It also hears a control as a reader announces it when it takes
// the focus, from what the bus passes on: relations, name, role, states, numeric values, texts.
class ScreenReader {
 public:
  // What is announced of a focused control: "label, value, role".
  struct Heard {
    QString label;
    QString role;
    QString value;
  };

  // Reads every node below root (root included): its name, description, value and bounds, then
  // each child by index. Returns the number of nodes read.
  int Walk(QWidget& root);
  // Asks every node of the last walk that still exists for each child index it had then, and
  // reads the children it gets. Returns how many of those children were no longer there.
  int ReadAgain();

  // The control as announced on focus (a Slider through its track, a widget with a focus proxy
  // through the proxy). The label is the name of the label it is labelled by, else its own name.
  // The role is the bus's name for it ("push button", "combo box", "text", "list item").
  // The value is, for a combo box, the text of its entry child, else its own text; for a control
  // with a numeric value (slider, spin box), that value; for an entry, its text as a reader reads
  // a line, run by run of its text attributes (an empty run still moves it on by one character);
  // for a list, the name of its focused row, else of its selected row; for a check box "checked"
  // or "not checked"; else its description, unless that repeats the name. Nothing is heard of a
  // control whose outermost ancestor the bus calls a "frame" is not a window: a reader takes that
  // one for the control's window, finds it inactive and drops the focus.
  static Heard Hear(QWidget& control);
  static Heard Hear(QAccessibleInterface& node);
  // The texts of the caption widgets (QLabel) that the control, found as Hear finds it, is
  // labelled by. A label node that only carries the control's own name is none of them.
  static QStringList CaptionsOf(QWidget& control);
  // The bus's name of a role.
  static QString RoleName(QAccessible::Role role);

  // What a reader says of the containers around a control when the focus comes to it from
  // outside them, outermost first: the name of each named panel (it passes over unnamed
  // containers and over any other role).
  static std::vector<QString> PanelsAround(QWidget& control);
  // What a reader's "read status bar" command reads with the focus on `focus`: the status bar
  // (label: its name, value: its description) found, last child first, in the outermost frame
  // around the focus (role Window), passing over one that is not shown; empty when there is no
  // such frame or no such status bar.
  static Heard ReadStatusBar(QWidget& focus);

  // Presses Tab through the page's window from the page's first focus (the focused control when
  // it lies in the page, else the first control Tab reaches in it): each stop's object name and
  // what is heard there (a Slider's track by its Slider's name), from that first focus on, until
  // the focus comes back to it or after maxStops stops.
  static std::vector<std::pair<QString, Heard>> TabOrder(QWidget& page, int maxStops);

  // The names of the menu items a reader reaches from the application's node down.
  static std::vector<std::string> MenuItems();
  // What a reader reaches of a menu opened by Return on the focused control of window: the menu
  // items reached (MenuItems), the items the menu shows and the item it opened on (the one a
  // reader names as it opens; empty for none), all read while it is open; the menu is closed
  // again before this returns.
  struct OpenMenu {
    std::vector<std::string> reached;
    std::vector<std::string> shown;
    std::string current;
  };
  static OpenMenu ReadMenuOpenedByReturn(QWidget& window);

 private:
  static void Read(QAccessibleInterface& node);

  // Each node of the last walk and its child count then.
  std::vector<std::pair<QAccessible::Id, int>> nodes_;
};
