#pragma once

#include <QObject>

#include <string>
#include <string_view>

#include "link/LinkState.h"
#include "platform/controls/StatusLabel.h"
#include "platform/drawing/Color.h"

class QEvent;
class QWidget;

// The main page's status line: the label at the top of the screen stack and what it shows. It
// holds the title of the shown screen, a transient message with its countdown of value lists,
// the blink phase that every list of values toggles, and the colours of the last watchdog step.
// Colours reach the label at once when they change; the text at the next displayed frame (value
// lists come faster than frames). The label keeps one line's height and its parent's width, so a
// new text never asks for a layout pass; a text wider than the line shows its start and ends with
// "…". Titles and messages are kept by the start that one line can show
// (Paint::MaxLaidOutCharacters). For assistive tools the label is the window's status bar: they
// read the title or message as its name and the state of the links, in words, as its
// description, and hear each change of that state once, wherever the focus is. UI thread only.
class StatusLine : public QObject {
 public:
  // Makes the label, red with white text, as a child of `parent`; the Qt parent owns it.
  explicit StatusLine(QWidget& parent);
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  // Forgets the title, the message and the blink phase (a profile is being loaded); the label
  // keeps its text until the next change.
  void Reset();
  // The title of the shown screen, shown plain at once. With `tell` (the user changed the shown
  // screen), a title other than the one shown is told (StatusLabel::Tell); a page that opens
  // tells its focus, not its title.
  void SetTitle(std::string title, bool tell = false);
  // Shows `text` in place of the title for the next MessageListCount lists of values; an empty
  // text changes nothing. With `tell` (the line's page is the one the user sees), a message
  // other than the one shown is told: value lists repeat a message, a reader hears it once.
  void ShowMessage(const std::string& text, bool tell = false);
  // A list of values arrived: the message counts down, and the text switches between its plain
  // and its decorated form.
  void Pulse();
  // The verdict of one watchdog step, the worst state of the links: the alert colour while a link
  // has failed, whatever the text; otherwise the message colour while a message shows, else the
  // normal colour. The state's words (DataSource::StateText) are the label's description, told
  // (StatusLabel::Tell) when they change; the first step tells them only for a failed link or a
  // device error, as links that come up are no news.
  void ShowLinkState(LinkState state);

  StatusLabel& label() const { return *label_; }
  // The verdict of the last watchdog step (false before the first).
  bool linkFailed() const { return linkState_ == LinkState::Failed; }
  const std::string& titleText() const { return titleText_; }
  const std::string& transientMessage() const { return transientMessage_; }
  int messageCountdown() const { return messageCountdown_; }
  bool blinkPhase() const { return blinkPhase_; }
  // What the label shows (from the next frame on).
  const std::string& text() const { return text_; }
  Color backgroundColor() const { return background_; }
  Color textColor() const { return foreground_; }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Shows `text` (its start that a line shows) with `prefix` and `suffix` drawn around it.
  void SetText(std::string_view text, std::string_view prefix = {}, std::string_view suffix = {});
  void ApplyText();
  // Assistive tools read the title or message without the blink's decoration, and hear of it
  // only when it changes.
  void SetSpokenText(const std::string& text);
  void SetColors(const Color& background, const Color& text);

  StatusLabel* label_;  // owned by its Qt parent
  QWidget* parent_;
  // The text waits for the next frame.
  bool textPending_ = false;
  std::string titleText_;
  std::string transientMessage_;
  std::string text_;
  std::string plain_;
  std::string prefix_;
  std::string suffix_;
  std::string spoken_;
  int messageCountdown_ = 0;
  bool blinkPhase_ = false;
  // Off before the first watchdog step, whose words are not told before it.
  LinkState linkState_ = LinkState::Off;
  std::string spokenState_;
  Color background_;
  Color foreground_;
};
