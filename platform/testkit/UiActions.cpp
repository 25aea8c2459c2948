/*
 * Performs user actions on pages and widgets directly from the test: toolbar items by trigger,
 * buttons by click, keys as events sent on the spot. The control's directly connected handlers
 * have run when a call returns, while work they post still needs the event loop. Enter picks
 * between TypeText and SetTextAccessibly, so a table of entry ways can run the same checks on
 * both.
 */
#include "platform/testkit/UiActions.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace UiActions {

bool ClickToolbarItem(Page& page, const std::string& objectName) {
  QAction* item = page.FindToolbarItem(objectName);
  if (!item || !item->isEnabled()) return false;
  item->trigger();
  return true;
}

bool ClickButton(QWidget& root, const std::string& objectName) {
  const QString q = QString::fromStdString(objectName);
  if (auto* self = qobject_cast<QAbstractButton*>(&root); self && self->objectName() == q) {
    if (!self->isEnabled()) return false;
    self->click();
    return true;
  }
  // The search is recursive and passes over disabled namesakes to the next one; a disabled root of
  // that name has already ended the call with false.
  for (QAbstractButton* button : root.findChildren<QAbstractButton*>(q)) {
    if (button->isEnabled()) {
      button->click();
      return true;
    }
  }
  return false;
}

void ClickButton(QAbstractButton& button) {
  button.click();
}

void PressKey(QWidget& control, Qt::Key key) {
  // An entry inserts the event's text, not its key code, so a space must carry " ".
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&control, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&control, &release);
}

void TypeText(QLineEdit& entry, const std::string& text) {
  // insert() replaces the selection, so selecting everything first makes the new text the whole
  // contents.
  entry.selectAll();
  entry.insert(QString::fromStdString(text));
}

bool SetTextAccessibly(QLineEdit& entry, const std::string& text) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&entry);
  if (node == nullptr) return false;
  const QString contents = QString::fromStdString(text);
  // The bridge's own order: the editable-text interface, else the value.
  if (QAccessibleEditableTextInterface* editable = node->editableTextInterface()) {
    // The range ends at the present length: "abc" is replaced from 0 to 3.
    editable->replaceText(0, node->textInterface()->characterCount(), contents);
  } else {
    node->setText(QAccessible::Value, contents);
  }
  return true;
}

const char* NameOf(EntryWay way) {
  return way == EntryWay::Typed ? "typed" : "set accessibly";
}

bool Enter(QLineEdit& entry, const std::string& text, EntryWay way) {
  if (way == EntryWay::Accessibly) return SetTextAccessibly(entry, text);
  TypeText(entry, text);
  return true;
}

void SetChecked(QAbstractButton& toggle, bool checked) {
  // A click toggles, so it is made only when the state differs.
  if (toggle.isChecked() != checked) toggle.click();
}

void SelectIndex(Picker& picker, int index) {
  picker.SetSelectedIndex(index);
}

void SetValue(Slider& slider, double value) {
  slider.SetValue(value);
}

bool AnswerDialog(ScriptedDialogs& dialogs, const std::string& button) {
  return dialogs.Answer(button);
}

int AdvanceTimers(ManualUiTimer& timer, std::chrono::milliseconds by) {
  return timer.Advance(by);
}

}  // namespace UiActions
