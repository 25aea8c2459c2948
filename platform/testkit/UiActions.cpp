#include "platform/testkit/UiActions.h"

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
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&control, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&control, &release);
}

void TypeText(QLineEdit& entry, const std::string& text) {
  entry.selectAll();
  entry.insert(QString::fromStdString(text));
}

void SetChecked(QAbstractButton& toggle, bool checked) {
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
