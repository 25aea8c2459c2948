#pragma once

#include <chrono>
#include <string>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "platform/controls/Picker.h"
#include "platform/controls/Slider.h"
#include "platform/navigation/Page.h"
#include "platform/testkit/ManualUiTimer.h"
#include "platform/testkit/ScriptedDialogs.h"

// What a user does, for tests. Each returns false when the target is not there.
namespace UiActions {

// Controls are found by object name, never by the text they show.

// Triggers the page's enabled toolbar item with this object name.
bool ClickToolbarItem(Page& page, const std::string& objectName);
// Clicks the first enabled button below root (root included) with this object name.
bool ClickButton(QWidget& root, const std::string& objectName);
void ClickButton(QAbstractButton& button);
// Presses and releases the key on the control, as the keyboard does while it has the focus: what
// the control leaves goes on to its parents (a page's navigation host answers Escape and Return).
void PressKey(QWidget& control, Qt::Key key);
// Replaces the entry's text as typing would (textEdited and textChanged fire).
void TypeText(QLineEdit& entry, const std::string& text);
// Replaces the entry's text through its accessibility interface, as dictation and voice control
// do over AT-SPI's SetTextContents: the toolkit sets the text as code does (only textChanged
// fires, and the entry does not count as modified).
bool SetTextAccessibly(QLineEdit& entry, const std::string& text);
// The ways a text gets into an entry, for tables that go through each.
enum class EntryWay { Typed, Accessibly };
inline constexpr EntryWay kEntryWays[] = {EntryWay::Typed, EntryWay::Accessibly};
const char* NameOf(EntryWay way);
// TypeText or SetTextAccessibly.
bool Enter(QLineEdit& entry, const std::string& text, EntryWay way);
void SetChecked(QAbstractButton& toggle, bool checked);
void SelectIndex(Picker& picker, int index);
void SetValue(Slider& slider, double value);
// Answers the oldest scripted dialog with this button text.
bool AnswerDialog(ScriptedDialogs& dialogs, const std::string& button);
int AdvanceTimers(ManualUiTimer& timer, std::chrono::milliseconds by);

}  // namespace UiActions
