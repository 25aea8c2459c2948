#pragma once

#include <string>
#include <vector>

#include <QPointer>

#include "display/DisplayElement.h"
#include "display/GuardedHandler.h"
#include "platform/navigation/Page.h"
#include "platform/services/PlatformServices.h"

class PageScrollArea;
class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QVBoxLayout;
class Frame;

// The page from which the user sends command sentences for one display element to its
// instrument: one button per state for a state-text element, an entry and a send button for an
// input element. A send goes out as ValueCommand (client tag, channel, value) on the reply path of
// the element's protocol source, followed by ChannelCommand (client tag, channel) when the option
// switch is on; then the page closes. The toolbar's settings item closes the page and asks the
// element for its settings page; the bottom button only closes it.
//
// Made per opening and pushed modally (the navigation owns it). It holds its element through a
// guard: once the element is gone (its screen rebuilt), every handler only closes the page. The
// state-text element keeps the page's value entry (hidden, owned by the page). Text that would
// change the sentence's structure ("," "*" "$", a line break), or that no text of this system may
// hold (a zero byte, another control character), is refused with an alert, and nothing is sent.
// UI thread only.
class ElementCommandPage : public Page {
  Q_OBJECT

 public:
  // The fraction of the command frame's width that every child of the input row takes at most.
  static constexpr double InputRowWidthShare = 0.7;

  // services.navigation and services.dialogs are required and must outlive the page.
  ElementCommandPage(DisplayElement& element, PlatformServices services, std::string clientTag,
                     QWidget* parent = nullptr);

  // The send button and every state button; `sender` tells which was pressed.
  void OnSendClicked(QAbstractButton& sender);
  // The settings control: closes the page, then asks the element for its settings page.
  void OnCloseClicked();
  // The cancel control: closes the page.
  void OnCancelClicked();
  // Frames side by side when the page is at least as wide as it is tall, stacked otherwise; the
  // channel name; the widths of the input row's children. The entry is not touched: it takes
  // the element's display text once, when the page is made.
  void UpdateLayout();

  // The element; null once it has been destroyed.
  DisplayElement* element() const { return element_.data(); }
  QBoxLayout& commandStack() const { return *commandStack_; }
  Frame& commandFrame() const { return *commandFrame_; }
  QLabel& channelLabel() const { return *channelLabel_; }
  QCheckBox& sendOptionSwitch() const { return *sendOptionSwitch_; }
  QVBoxLayout& inputRow() const { return *inputRow_; }
  QLineEdit& valueEntry() const { return *valueEntry_; }
  QPushButton& sendButton() const { return *sendButton_; }
  Frame& bottomFrame() const { return *bottomFrame_; }
  QPushButton& bottomButton() const { return *bottomButton_; }
  QAction& settingsItem() const { return *settingsItem_; }
  const std::vector<QPushButton*>& stateButtons() const { return stateButtons_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void InitializeComponent();
  void SetUpForInput(int inputMode, bool sendOption);
  void SetUpForStates(const std::vector<std::string>& texts, int count, bool sendOption);
  // The alert's message when `text` may not go into a sentence; empty when it may.
  static std::string RefusalOf(const std::string& what, const QString& text);
  void Send(QAbstractButton& sender);

  QPointer<DisplayElement> element_;
  PlatformServices services_;
  GuardedHandler guard_;
  std::string clientTag_;

  PageScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QBoxLayout* commandStack_ = nullptr;
  Frame* commandFrame_ = nullptr;
  QLabel* channelLabel_ = nullptr;
  QCheckBox* sendOptionSwitch_ = nullptr;
  QVBoxLayout* inputRow_ = nullptr;
  QLineEdit* valueEntry_ = nullptr;
  QPushButton* sendButton_ = nullptr;
  Frame* bottomFrame_ = nullptr;
  QPushButton* bottomButton_ = nullptr;
  QAction* settingsItem_ = nullptr;
  std::vector<QPushButton*> stateButtons_;
};
