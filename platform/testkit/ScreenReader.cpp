/*
 * Queries the accessible interfaces directly and turns what they return into the words a reader
 * would say. Walk fills nodes_, the one piece of state kept between calls, and ReadAgain replays
 * it, so ReadAgain before a Walk reads nothing and returns 0. The other methods are static: Hear
 * resolves a widget to the node that really takes the focus, then picks the value by role and
 * interface. TabOrder and ReadMenuOpenedByReturn also send real key presses, so they move the
 * focus and need a window that already has its native handle.
 */
#include "platform/testkit/ScreenReader.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "platform/controls/Slider.h"

// The results are dropped on purpose: the point is to make the node compute each of them, as a
// reader's requests would.
void ScreenReader::Read(QAccessibleInterface& node) {
  for (QAccessible::Text text : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
    node.text(text);
  }
  node.rect();
  node.state();
}

int ScreenReader::Walk(QWidget& root) {
  nodes_.clear();
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&root);
  if (!top) return 0;
  // An explicit stack takes the place of recursion, so a deep tree costs heap and not call stack;
  // children are visited last first.
  std::vector<QAccessibleInterface*> pending = {top};
  while (!pending.empty()) {
    QAccessibleInterface* node = pending.back();
    pending.pop_back();
    Read(*node);
    const int count = node->childCount();
    // The id is kept and not the pointer, because the interface may be destroyed before ReadAgain
    // looks it up.
    nodes_.emplace_back(QAccessible::uniqueId(node), count);
    for (int i = 0; i < count; ++i) {
      if (QAccessibleInterface* child = node->child(i)) pending.push_back(child);
    }
  }
  return static_cast<int>(nodes_.size());
}

int ScreenReader::ReadAgain() {
  int gone = 0;
  for (const auto& [id, count] : nodes_) {
    QAccessibleInterface* node = QAccessible::accessibleInterface(id);
    // A node that has gone itself is skipped without being counted; the loss shows up at its
    // parent, if that one still exists. With three children at the walk and two now, index 2 gives
    // null and adds one to gone, whichever child was removed. Children added past the old count
    // are not read.
    if (!node || !node->isValid()) continue;
    for (int i = 0; i < count; ++i) {
      if (QAccessibleInterface* child = node->child(i)) {
        Read(*child);
      } else {
        ++gone;
      }
    }
  }
  return gone;
}

namespace {

QString NameOf(QAccessibleInterface& node) {
  return node.text(QAccessible::Name);
}

// A text as a reader hears a line of it: run by run of its text attributes from the start, each
// run read from at least one character on from the last, and the line up to the last run's end.
QString TextOf(QAccessibleInterface& node) {
  QAccessibleTextInterface* text = node.textInterface();
  if (!text) return node.text(QAccessible::Value);
  const int count = text->characterCount();
  int end = 0;
  // Five characters in runs 0-3 and 3-5 are asked for at offsets 0 and 3, giving text(0, 5).
  // Should the run at 3 come back empty, with end still 3, the next offset is 4, so the loop ends
  // whatever the node reports.
  for (int offset = 0; offset < count; offset = std::max(end, offset + 1)) {
    int start = 0;
    text->attributes(offset, &start, &end);
  }
  return text->text(0, end);
}

QString NumberOf(QAccessibleValueInterface& value) {
  // The default format keeps six significant digits: 40.0 becomes "40", 0.5 stays "0.5" and
  // 1234567 becomes "1.23457e+06". A value that does not convert to a number reads as "0".
  return QString::number(value.currentValue().toDouble());
}

// The name of the row a list announces: the focused one, else the selected one. Rows may lie
// below the list's viewport and content nodes.
void FindRows(QAccessibleInterface& node, QString& focused, QString& selected) {
  // A focused row with a name ends the search at every level of the recursion. A selected row does
  // not, since a focused one may still follow; of several selected rows the first with a name is
  // kept.
  for (int i = 0; i < node.childCount() && focused.isEmpty(); ++i) {
    QAccessibleInterface* child = node.child(i);
    if (!child) continue;
    if (child->role() != QAccessible::ListItem) {
      FindRows(*child, focused, selected);
    } else if (child->state().focused) {
      focused = NameOf(*child);
    } else if (child->state().selected && selected.isEmpty()) {
      selected = NameOf(*child);
    }
  }
}

QString RowOf(QAccessibleInterface& list) {
  QString focused, selected;
  FindRows(list, focused, selected);
  return focused.isEmpty() ? selected : focused;
}

// The node that takes the focus for control: a Slider's track, else the end of its focus
// proxies.
QAccessibleInterface* FocusedNode(QWidget& control) {
  QWidget* focused = &control;
  // The slider step comes first because the track may have a focus proxy of its own, which the
  // loop then follows.
  if (auto* slider = qobject_cast<Slider*>(focused)) focused = slider->Track();
  while (focused->focusProxy()) focused = focused->focusProxy();
  return QAccessible::queryAccessibleInterface(focused);
}

// The bus calls both a window and the toolkit's Border box a "frame"; a reader takes a control's
// outermost "frame" for its window, and drops the control's focus when that one is not active.
// A window is taken as the active one here (a test need not show it); nothing else is ever
// active.
bool InWindow(QAccessibleInterface& node) {
  QAccessibleInterface* outermost = nullptr;
  for (QAccessibleInterface* up = node.parent(); up && up->role() != QAccessible::Application;
       up = up->parent()) {
    // There is no early exit: each match overwrites the one before, so the last one left is the
    // outermost. The node itself is not tested, as the climb starts at its parent.
    if (up->role() == QAccessible::Window || up->role() == QAccessible::Border) outermost = up;
  }
  // With no "frame" above it there is nothing to mistake for the window, so the control is heard.
  if (outermost == nullptr) return true;
  const auto* widget = qobject_cast<const QWidget*>(outermost->object());
  return widget != nullptr && widget->isWindow();
}

QWidget* FirstFocus(QWidget& page) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == &page || page.isAncestorOf(focus))) return focus;
  // The focus chain is a ring through the whole window, so the walk ends when it is back at the
  // page, and widgets outside the page are passed over. Comparing with the full TabFocus bit
  // leaves out controls that take the focus by click alone.
  for (QWidget* w = page.nextInFocusChain(); w && w != &page; w = w->nextInFocusChain()) {
    if (page.isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
      return w;
    }
  }
  return nullptr;
}

}  // namespace

// Several toolkit roles share one bus name, so a name cannot be turned back into a role. Window
// and Border both give "frame", the confusion that InWindow has to settle.
QString ScreenReader::RoleName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
      return QStringLiteral("push button");
    case QAccessible::CheckBox:
      return QStringLiteral("check box");
    case QAccessible::RadioButton:
      return QStringLiteral("radio button");
    case QAccessible::ComboBox:
      return QStringLiteral("combo box");
    case QAccessible::EditableText:
      return QStringLiteral("text");
    case QAccessible::StaticText:
      return QStringLiteral("label");
    case QAccessible::List:
      return QStringLiteral("list");
    case QAccessible::ListItem:
      return QStringLiteral("list item");
    case QAccessible::Slider:
      return QStringLiteral("slider");
    case QAccessible::SpinBox:
      return QStringLiteral("spin button");
    case QAccessible::PopupMenu:
      return QStringLiteral("popup menu");
    case QAccessible::MenuItem:
      return QStringLiteral("menu item");
    case QAccessible::Graphic:
      return QStringLiteral("image");
    case QAccessible::Canvas:
      return QStringLiteral("canvas");
    case QAccessible::ColorChooser:
      return QStringLiteral("color chooser");
    case QAccessible::ToolBar:
      return QStringLiteral("tool bar");
    case QAccessible::Dialog:
      return QStringLiteral("dialog");
    case QAccessible::Window:
    case QAccessible::Border:
      return QStringLiteral("frame");
    case QAccessible::Client:
    case QAccessible::Whitespace:
      return QStringLiteral("filler");
    case QAccessible::Pane:
    case QAccessible::Grouping:
      return QStringLiteral("panel");
    case QAccessible::Application:
      return QStringLiteral("application");
    case QAccessible::StatusBar:
      return QStringLiteral("status bar");
    case QAccessible::Notification:
      return QStringLiteral("notification");
    default:
      return QStringLiteral("unknown");
  }
}

QStringList ScreenReader::CaptionsOf(QWidget& control) {
  QStringList captions;
  QAccessibleInterface* node = FocusedNode(control);
  if (!node) return captions;
  for (const auto& [label, relation] : node->relations(QAccessible::Label)) {
    // The cast drops label nodes that are not backed by a QLabel, including those with no object
    // at all. The text is the label's raw one, so an ampersand that marks a shortcut stays in it.
    if (auto* caption = label ? qobject_cast<QLabel*>(label->object()) : nullptr) {
      captions << caption->text();
    }
  }
  return captions;
}

ScreenReader::Heard ScreenReader::Hear(QAccessibleInterface& node) {
  Heard heard;
  // A dropped focus leaves label, role and value all empty, which tells it apart from a control
  // that merely has no name.
  if (!InWindow(node)) return heard;
  QStringList labels;
  for (const auto& [label, relation] : node.relations(QAccessible::Label)) {
    if (label) labels << NameOf(*label);
  }
  // Labels "Width" and "mm" are heard as "Width mm". As soon as one label exists, the control's
  // own name is not used, even if the label's name is empty.
  heard.label = labels.isEmpty() ? NameOf(node) : labels.join(QLatin1Char(' '));
  heard.role = RoleName(node.role());
  // The order of the branches decides: the combo box goes first so that its text wins over any
  // numeric interface, and numeric controls come before plain entries. An entry child, when there
  // is one, overwrites the text taken from the combo box itself.
  if (node.role() == QAccessible::ComboBox) {
    if (QAccessibleTextInterface* text = node.textInterface()) {
      heard.value = text->text(0, text->characterCount());
    }
    for (int i = 0; i < node.childCount(); ++i) {
      QAccessibleInterface* child = node.child(i);
      if (child && child->role() == QAccessible::EditableText) heard.value = TextOf(*child);
    }
  } else if (QAccessibleValueInterface* value = node.valueInterface()) {
    heard.value = NumberOf(*value);
  } else if (node.role() == QAccessible::EditableText) {
    heard.value = TextOf(node);
  } else if (node.role() == QAccessible::List) {
    heard.value = RowOf(node);
  } else if (node.state().checkable) {
    heard.value = node.state().checked ? QStringLiteral("checked") : QStringLiteral("not checked");
  } else {
    // A description that only repeats the name (a tool tip of a button's text) is not read.
    const QString description = node.text(QAccessible::Description);
    // Both comparisons are needed: when another node labels the control, its own name and the
    // announced label can differ, and a description repeating either is left out.
    if (description != NameOf(node) && description != heard.label) heard.value = description;
  }
  return heard;
}

ScreenReader::Heard ScreenReader::Hear(QWidget& control) {
  QAccessibleInterface* node = FocusedNode(control);
  return node ? Hear(*node) : Heard{};
}

std::vector<QString> ScreenReader::PanelsAround(QWidget& control) {
  std::vector<QString> names;
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&control);
  for (node = node ? node->parent() : nullptr; node; node = node->parent()) {
    const bool panel = node->role() == QAccessible::Pane || node->role() == QAccessible::Grouping;
    // The climb meets the innermost panel first; inserting at the front turns the order round.
    if (panel && !NameOf(*node).isEmpty()) names.insert(names.begin(), NameOf(*node));
  }
  return names;
}

namespace {

// The shown status bar at or below node, searched as a reader does: children last first, depth
// first.
QAccessibleInterface* FindStatusBar(QAccessibleInterface& node) {
  // A hidden bar ends only this branch: the caller's loop goes on to the siblings before it.
  if (node.role() == QAccessible::StatusBar) return node.state().invisible ? nullptr : &node;
  for (int i = node.childCount() - 1; i >= 0; --i) {
    QAccessibleInterface* child = node.child(i);
    if (QAccessibleInterface* found = child ? FindStatusBar(*child) : nullptr) return found;
  }
  return nullptr;
}

}  // namespace

ScreenReader::Heard ScreenReader::ReadStatusBar(QWidget& focus) {
  QAccessibleInterface* frame = nullptr;
  for (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&focus); node;
       node = node->parent()) {
    // The climb goes on to the top, so the outermost match stays. Border is not accepted here,
    // unlike in InWindow.
    if (node->role() == QAccessible::Window) frame = node;
  }
  QAccessibleInterface* bar = frame ? FindStatusBar(*frame) : nullptr;
  if (!bar) return {};
  return {NameOf(*bar), RoleName(bar->role()), bar->text(QAccessible::Description)};
}

std::vector<std::pair<QString, ScreenReader::Heard>> ScreenReader::TabOrder(QWidget& page,
                                                                            int maxStops) {
  std::vector<std::pair<QString, Heard>> stops;
  QWidget* first = FirstFocus(page);
  if (!first) return stops;
  first->setFocus(Qt::TabFocusReason);
  QWidget* focus = first;
  // The stop is recorded before Tab is pressed, so the focus ends one step past the last entry.
  // Stops outside the page are recorded too, since the keys go to the whole window. The limit ends
  // a walk whose Tab ring never returns to the first control.
  while (static_cast<int>(stops.size()) < maxStops) {
    // A Slider's track stands for its Slider.
    auto* slider = qobject_cast<Slider*>(focus->parentWidget());
    stops.emplace_back((slider ? slider : focus)->objectName(), Hear(*focus));
    QTest::keyClick(page.window()->windowHandle(), Qt::Key_Tab);
    focus = QApplication::focusWidget();
    if (!focus || focus == first) break;
  }
  return stops;
}

namespace {

void CollectMenuItems(QAccessibleInterface* node, int depth, std::vector<std::string>& items) {
  // Null children are let through by the loop below and dropped here. The depth limit bounds the
  // recursion: the application's node is depth 0 and nodes at depth 30 are still read. An item is
  // listed before the items beneath it.
  if (!node || depth > 30) return;
  if (node->role() == QAccessible::MenuItem) {
    items.push_back(node->text(QAccessible::Name).toStdString());
  }
  for (int i = 0; i < node->childCount(); ++i) CollectMenuItems(node->child(i), depth + 1, items);
}

}  // namespace

std::vector<std::string> ScreenReader::MenuItems() {
  std::vector<std::string> items;
  CollectMenuItems(QAccessible::queryAccessibleInterface(qApp), 0, items);
  return items;
}

ScreenReader::OpenMenu ScreenReader::ReadMenuOpenedByReturn(QWidget& window) {
  OpenMenu read;
  // The menu runs its own event loop once open: it is read from a timer inside that loop.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    // The timer repeats, so a tick that finds no open QMenu does nothing and a later one tries
    // again.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      read.reached = MenuItems();
      for (const QAction* item : menu->actions()) read.shown.push_back(item->text().toStdString());
      if (const QAction* item = menu->activeAction()) read.current = item->text().toStdString();
      // Closing the menu ends its event loop, which lets the keyClick below return; without it the
      // call would stay blocked.
      menu->close();
    }
  });
  // The timer must run before the key press, because nothing after keyClick executes while the
  // menu is open. If no menu opens, the result stays empty.
  closer.start(10);
  QTest::keyClick(window.windowHandle(), Qt::Key_Return);
  return read;
}
