/*
 * Builds a modal page that sends one display element's value, taking its shape from the element's
 * class. The constructor makes the widgets shared by both shapes, then keeps the entry and send
 * button or puts one button per state in their place. A press goes through the guard to
 * OnSendClicked, and Send checks the text, updates the element, sends the sentences and closes the
 * page. A state button's position in stateButtons_ is the value sent, so the order of that vector
 * matters. Resize events of the scrolled content drive UpdateLayout.
 */
#include "display/ElementCommandPage.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "display/DisplayTexts.h"
#include "display/EntryChecks.h"
#include "display/InputElement.h"
#include "display/StateTextElement.h"
#include "link/ProtocolSource.h"
#include "link/SentenceCodec.h"
#include "platform/controls/Frame.h"
#include "platform/controls/KeyboardKind.h"
#include "platform/controls/PageScrollArea.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/navigation/Dialogs.h"

namespace {

// Reads the bytes as UTF-8, the encoding toStdString writes in Send, so well-formed text survives
// the trip into the entry and back.
QString ToQ(const std::string& text) {
  return QString::fromStdString(text);
}

// The input mode whose entry takes free text; the other modes enter numbers.
constexpr int TextInputMode = 3;

void StyleButton(QPushButton& button) {
  QFont font = button.font();
  font.setPointSize(CommandButtonPointSize);
  button.setFont(font);
  WidgetColors::SetBackgroundColor(button, CommandButtonColor);
  WidgetColors::SetTextColor(button, DefaultTextColor);
  button.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The parent owns the frame. Both frames expand in both directions, so they share the page
// whichever way commandStack_ runs.
Frame* MakeFrame(QWidget* parent, const char* name) {
  auto* frame = new Frame(parent);
  frame->setObjectName(name);
  frame->SetBorderColor(DefaultTextColor);
  frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return frame;
}

QVBoxLayout* FrameStack(Frame& frame) {
  auto* stack = new QVBoxLayout(&frame);
  stack->setContentsMargins(5, 5, 5, 5);
  stack->setAlignment(Qt::AlignVCenter);
  return stack;
}

}  // namespace

ElementCommandPage::ElementCommandPage(DisplayElement& element, PlatformServices services,
                                       std::string clientTag, QWidget* parent)
    : Page(parent),
      element_(&element),
      services_(services),
      guard_(*services.dialogs),
      clientTag_(std::move(clientTag)) {
  // The set-up calls below change widgets made here, and the accessible name needs the title they
  // set, so this order must stay.
  InitializeComponent();
  if (auto* input = qobject_cast<InputElement*>(&element)) {
    SetUpForInput(input->inputMode(), input->sendOption());
  } else if (auto* states = qobject_cast<StateTextElement*>(&element)) {
    SetUpForStates(states->stateTexts(), states->stateCount(), states->sendOption());
  }
  // Filled once, before the first layout: a rotation or a resize keeps what the user typed.
  valueEntry_->setText(ToQ(element.text()));
  // A reader entering the page hears what it does and to which element, as that element is
  // heard on the main page.
  setAccessibleName(ToQ(Title() + CommandPageNameSeparator) +
                    element.canvasView().accessibleName());
  // The state buttons, made after the close button, come before it as they do on the screen.
  UpdateTabOrder();
}

void ElementCommandPage::InitializeComponent() {
  setObjectName("elementCommandPage");
  WidgetColors::SetBackgroundColor(*this, CommandPageColor);
  settingsItem_ =
      AddToolbarItem(CommandSettingsItemObjectName, CommandSettingsItemText,
                     ToolbarItemOrder::Primary, guard_.Wrap([this] { OnCloseClicked(); }));

  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new PageScrollArea(this);
  scroll_->setObjectName("commandScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  pageLayout->addWidget(scroll_);
  content_ = new QWidget(scroll_);
  content_->setObjectName("commandContent");
  WidgetColors::SetBackgroundColor(*content_, CommandPageColor);
  scroll_->setWidget(content_);
  // A QBoxLayout rather than a QVBoxLayout, because UpdateLayout turns its direction when the page
  // changes between wide and tall.
  commandStack_ = new QBoxLayout(QBoxLayout::TopToBottom, content_);
  commandStack_->setContentsMargins(10, 10, 10, 10);
  commandStack_->setAlignment(Qt::AlignVCenter);
  // The content's resize events arrive in eventFilter, which is what triggers UpdateLayout.
  content_->installEventFilter(this);

  commandFrame_ = MakeFrame(content_, "commandFrame");
  // The column inside the command frame, not the member commandStack_, which arranges the two
  // frames themselves.
  QVBoxLayout* commandStack = FrameStack(*commandFrame_);
  channelLabel_ = new QLabel(ToQ(ChannelPlaceholderText), commandFrame_);
  channelLabel_->setObjectName("channelLabel");
  channelLabel_->setAlignment(Qt::AlignCenter);
  commandStack->addWidget(channelLabel_, 0, Qt::AlignCenter);

  auto* optionRow = new QHBoxLayout;
  optionRow->setContentsMargins(10, 10, 10, 10);
  sendOptionSwitch_ = new QCheckBox(commandFrame_);
  sendOptionSwitch_->setObjectName("sendOptionSwitch");
  // The box has no text of its own, as its label is a separate widget, so its name is set
  // explicitly.
  sendOptionSwitch_->setAccessibleName(ToQ(SendOptionLabelText));
  auto* optionLabel = new QLabel(ToQ(SendOptionLabelText), commandFrame_);
  optionLabel->setObjectName("sendOptionLabel");
  optionLabel->setBuddy(sendOptionSwitch_);
  optionRow->addWidget(sendOptionSwitch_, 0, Qt::AlignVCenter);
  optionRow->addWidget(optionLabel, 0, Qt::AlignVCenter);
  commandStack->addLayout(optionRow);
  // addLayout takes no alignment, and setAlignment finds the row only once it is in the stack, so
  // centring comes second.
  commandStack->setAlignment(optionRow, Qt::AlignHCenter);

  inputRow_ = new QVBoxLayout;
  inputRow_->setContentsMargins(0, 0, 0, 0);
  valueEntry_ = new QLineEdit(commandFrame_);
  valueEntry_->setObjectName("valueEntry");
  valueEntry_->setAccessibleName(ToQ(ValueEntryName));
  valueEntry_->setAlignment(Qt::AlignCenter);
  // The default for an input element; SetUpForInput changes it when the mode takes free text.
  SetKeyboardKind(*valueEntry_, KeyboardKind::Decimal);
  sendButton_ = new QPushButton(ToQ(SendButtonText), commandFrame_);
  sendButton_->setObjectName("sendButton");
  StyleButton(*sendButton_);
  OnClicked(*sendButton_, guard_.Wrap([this] { OnSendClicked(*sendButton_); }));
  inputRow_->addWidget(valueEntry_, 0, Qt::AlignCenter);
  inputRow_->addWidget(sendButton_, 0, Qt::AlignCenter);
  commandStack->addLayout(inputRow_);
  commandStack_->addWidget(commandFrame_);

  bottomFrame_ = MakeFrame(content_, "bottomFrame");
  QVBoxLayout* bottomStack = FrameStack(*bottomFrame_);
  bottomButton_ = new QPushButton(ToQ(CommandCloseButtonText), bottomFrame_);
  bottomButton_->setObjectName("bottomButton");
  StyleButton(*bottomButton_);
  OnClicked(*bottomButton_, guard_.Wrap([this] { OnCancelClicked(); }));
  SetCancelControl(*bottomButton_);
  // Return sends what the entry holds (a state page, whose send button is hidden, has none).
  SetConfirmControl(*sendButton_);
  bottomStack->addWidget(bottomButton_, 0, Qt::AlignCenter);
  commandStack_->addWidget(bottomFrame_);
}

void ElementCommandPage::SetUpForInput(int inputMode, bool sendOption) {
  if (inputMode == TextInputMode) SetKeyboardKind(*valueEntry_, KeyboardKind::Text);
  // The element's option is only the starting position: Send reads the switch and does not write
  // it back to the element.
  sendOptionSwitch_->setChecked(sendOption);
  SetTitle(InputCommandTitle);
}

void ElementCommandPage::SetUpForStates(const std::vector<std::string>& texts, int count,
                                        bool sendOption) {
  // The entry and the send button leave the row but stay the page's: a send still reads the
  // entry.
  inputRow_->removeWidget(valueEntry_);
  inputRow_->removeWidget(sendButton_);
  // Taking a widget out of a layout neither hides nor deletes it, so without these calls both
  // would stay visible over the state buttons.
  valueEntry_->hide();
  sendButton_->hide();
  const int shown = std::clamp(count, 1, static_cast<int>(texts.size()));
  for (int i = 0; i < shown; ++i) {
    auto* button = new QPushButton(ToQ(texts[static_cast<std::size_t>(i)]), commandFrame_);
    button->setObjectName(QStringLiteral("stateButton%1").arg(i));
    StyleButton(*button);
    // The lambda captures the button by pointer value, so each press hands Send its own button to
    // look up in stateButtons_.
    OnClicked(*button, guard_.Wrap([this, button] { OnSendClicked(*button); }));
    inputRow_->addWidget(button, 0, Qt::AlignHCenter);
    stateButtons_.push_back(button);
  }
  sendOptionSwitch_->setChecked(sendOption);
  SetTitle(StateCommandTitle);
}

bool ElementCommandPage::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: it still goes on to the base class, and the content gets its
  // resize as usual.
  if (watched == content_ && event->type() == QEvent::Resize) UpdateLayout();
  return Page::eventFilter(watched, event);
}

void ElementCommandPage::UpdateLayout() {
  // Compares the page's own size, not the content's, whose height depends on how the frames are
  // arranged. An 800 by 600 page puts them side by side; a square one does too.
  commandStack_->setDirection(width() >= height() ? QBoxLayout::LeftToRight
                                                  : QBoxLayout::TopToBottom);
  if (element_) channelLabel_->setText(ToQ(element_->channelName()));
  // The cast drops the fraction: a frame 405 wide gives 283.5, so a share of 283.
  const int share = static_cast<int>(InputRowWidthShare * commandFrame_->width());
  for (int i = 0; i < inputRow_->count(); ++i) {
    if (QWidget* child = inputRow_->itemAt(i)->widget()) {
      child->setMaximumWidth(std::max(share, 1));
      // A child whose minimum hint is 80 keeps 80 under a share of 283, but under a share of 50
      // its minimum falls to 50, so that it never exceeds the maximum set above.
      child->setMinimumWidth(std::min(share, child->minimumSizeHint().width()));
    }
  }
}

std::string ElementCommandPage::RefusalOf(const std::string& what, const QString& text) {
  // The field separator, the checksum mark, the frame start and line breaks, beside what no text
  // of this system may hold.
  const std::string refused = EntryChecks::FirstRefusedCharacter(text, u",*$\r\n");
  // For "12,5" the result is `what`, then the comma in double quotes, then RefusedEndText. Only
  // the first refused character is named.
  return refused.empty() ? std::string() : what + refused + RefusedEndText;
}

void ElementCommandPage::OnSendClicked(QAbstractButton& sender) {
  // Stops a second press from sending the command again while the page is already on its way out.
  if (closing()) return;
  if (!element_) {
    OnCancelClicked();
    return;
  }
  Send(sender);
}

void ElementCommandPage::Send(QAbstractButton& sender) {
  // The names and text are copied before the element is changed, so the checks and the sentences
  // work from the same channel.
  const std::string channel = element_->channelName();
  const std::string text = valueEntry_->text().toStdString();
  const bool isInput = qobject_cast<InputElement*>(element_.data()) != nullptr;
  // Every check runs before anything changes: a refused send leaves the element as it was.
  std::string refusal = RefusalOf(RefusedChannelText, ToQ(channel));
  // A state page sends an index instead of the entry's text, so only an input element's value is
  // checked. A refused channel skips this test, which keeps the alert to one problem.
  if (refusal.empty() && isInput) refusal = RefusalOf(RefusedValueText, valueEntry_->text());
  if (!refusal.empty()) {
    services_.dialogs->ShowAlert(CommandRefusedTitle, refusal, AlertButtonText);
    return;
  }

  element_->SetText(text);
  element_->Refresh();
  // The cast gives null for a missing source as well as for one of another class. The element then
  // keeps its new text, nothing is sent and the page stays open.
  auto* source = dynamic_cast<ProtocolSource*>(element_->source());
  if (source == nullptr) return;

  if (isInput) {
    // The value is read back from the element after SetText and Refresh, so what goes out is what
    // the element holds.
    source->Send(SentenceCodec::BuildSentence(SentenceType::ValueCommand, clientTag_, channel,
                                              element_->text()));
  } else {
    // Matches the pressed button by address; its zero-based position is the value, so the third
    // button sends "2".
    const auto pressed = std::find(stateButtons_.begin(), stateButtons_.end(), &sender);
    // The hidden send button is not in the vector, so a press reported for it sends nothing.
    if (pressed == stateButtons_.end()) return;
    const std::string index = std::to_string(pressed - stateButtons_.begin());
    source->Send(
        SentenceCodec::BuildSentence(SentenceType::ValueCommand, clientTag_, channel, index));
  }
  // Sent after the value command, whichever branch built that one.
  if (sendOptionSwitch_->isChecked()) {
    source->Send(SentenceCodec::BuildSentence(SentenceType::ChannelCommand, clientTag_, channel));
  }
  // Comes last, so an exception from a send reaches the guard's alert with the page still open.
  CloseModal(*services_.navigation);
}

void ElementCommandPage::OnCloseClicked() {
  // The callback captures a copy of the guarded pointer and not the page, so it does not depend on
  // the page still existing, and it tests the element when it runs.
  CloseModal(*services_.navigation, [element = element_] {
    if (element) element->OpenSettings();
  });
}

void ElementCommandPage::OnCancelClicked() {
  CloseModal(*services_.navigation);
}
