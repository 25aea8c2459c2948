/*
 * Shows a form for one data source and ends it with a Save or a Cancel. The constructor builds the
 * widgets, then binds an existing or freshly made source, and selecting the kind builds the
 * settings panel. Name and enabled flag stay in page members until Save, which runs its checks,
 * writes them to the source, closes the form, sends the message and pops the page. The panel works
 * on the source directly, so Cancel has it restore its values. Once closed_ is set, further Save
 * and Cancel calls do nothing.
 */
#include "config/SourceEditorPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <chrono>
#include <string_view>

#include "config/ConfigMessages.h"
#include "config/ConfigTexts.h"
#include "config/ProtocolSourcePanel.h"
#include "display/DisplayTexts.h"
#include "display/GuardedHandler.h"
#include "link/LinkState.h"
#include "link/Profile.h"
#include "link/ProtocolSource.h"
#include "link/SourceKind.h"
#include "link/XmlName.h"
#include "platform/controls/Frame.h"
#include "platform/controls/KeyboardKind.h"
#include "platform/controls/Picker.h"
#include "platform/drawing/Color.h"
#include "platform/navigation/Dialogs.h"
#include "platform/navigation/Navigation.h"
#include "platform/services/MessageHub.h"
#include "platform/services/UiTimer.h"

namespace {

QString ToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QHBoxLayout* Row(QWidget* parent, const char* caption) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 5, 0, 5);
  row->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  auto* label = new QLabel(ToQ(caption), parent);
  label->setAccessibleName(ToQ(caption));
  row->addWidget(label);
  return row;
}

// The caption of a row made by Row; readers take it as the label of the row's control.
QLabel* Caption(QHBoxLayout& row) {
  // Item 0 is the label because Row adds it before any control; the cast is unchecked, so other
  // rows must not be passed.
  return static_cast<QLabel*>(row.itemAt(0)->widget());
}

}  // namespace

SourceEditorPage::SourceEditorPage(ProtocolSource* source, Profile& profile,
                                   const std::vector<ProtocolSource*>& listed,
                                   PlatformServices services, QWidget* parent)
    : Page(parent), services_(services), profile_(profile) {
  // Kept as SourceRef, which reads null once its source is destroyed; the name and port checks
  // skip such entries.
  for (ProtocolSource* other : listed) listed_.emplace_back(other);
  BuildLayout();
  std::vector<std::string> kinds(SourceKindNames.begin(), SourceKindNames.end());
  typePicker_->SetItems(kinds);

  int kind = 0;
  if (source != nullptr) {
    nameText_ = source->Name();
    enabled_ = source->Enabled();
    kind = source->SourceType();
  } else {
    isNew_ = true;
    // Needs listed_ filled above. source_ is not bound yet, so no entry is left out of the search.
    nameText_ = NewSourceName();
    enabled_ = true;
    newSource_ =
        profile_.AddSource(static_cast<int>(SourceKind::Protocol), NewSourcePort, nameText_);
    source = newSource_.get();
  }
  // Bound before the kind is selected, because OnTypeChanged reads source() and builds no panel
  // when it is null.
  source_ = SourceRef<ProtocolSource>(source);
  // Runs OnTypeChanged, which builds and binds the panel.
  typePicker_->SetSelectedIndex(kind);
  nameEntry_->setText(ToQ(nameText_));
  enabledSwitch_->setChecked(enabled_);
  timer_ = services_.timer->Start(std::chrono::milliseconds(SourcePageTimerMs),
                                  [this] { return OnTimerTick(); });
}

SourceEditorPage::~SourceEditorPage() {
  *alive_ = false;
  timer_.End();
}

void SourceEditorPage::BuildLayout() {
  SetTitle(SourceEditorTitle);
  setObjectName("sourceEditorPage");
  SetCancelControl(*AddToolbarItem(
      CancelItemObjectName, CancelButtonText, ToolbarItemOrder::Primary,
      [this] { GuardedHandler(*services_.dialogs).Run([this] { OnCancelClicked(); }); }));
  saveItem_ = AddToolbarItem(SaveItemObjectName, ConfirmButtonText, ToolbarItemOrder::Primary,
                             [this] { OnSaveClicked(); });
  SetConfirmControl(*saveItem_);

  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(10, 10, 10, 10);

  QHBoxLayout* kindRow = Row(this, SourceKindCaption);
  typePicker_ = new Picker(this);
  Caption(*kindRow)->setBuddy(typePicker_);
  typePicker_->setObjectName("typePicker");
  typePicker_->setAccessibleName(ToQ(SourceKindCaption));
  // Connected here, ahead of the constructor's SetSelectedIndex, so that the first selection
  // already builds the panel.
  connect(typePicker_, &Picker::selectedIndexChanged, this, [this] { OnTypeChanged(); });
  kindRow->addWidget(typePicker_);
  stack->addLayout(kindRow);

  QHBoxLayout* nameRow = Row(this, SourceNameCaption);
  nameEntry_ = new QLineEdit(this);
  Caption(*nameRow)->setBuddy(nameEntry_);
  nameEntry_->setObjectName("nameEntry");
  nameEntry_->setAccessibleName(ToQ(SourceNameCaption));
  nameEntry_->setFixedWidth(200);
  SetKeyboardKind(*nameEntry_, KeyboardKind::Text);
  connect(nameEntry_, &QLineEdit::textChanged, this,
          [this](const QString& text) { nameText_ = text.toStdString(); });
  nameRow->addWidget(nameEntry_);
  stack->addLayout(nameRow);

  QHBoxLayout* enabledRow = Row(this, EnabledCaption);
  enabledSwitch_ = new QCheckBox(this);
  Caption(*enabledRow)->setBuddy(enabledSwitch_);
  enabledSwitch_->setObjectName("enabledSwitch");
  enabledSwitch_->setAccessibleName(ToQ(EnabledCaption));
  connect(enabledSwitch_, &QCheckBox::toggled, this, [this](bool on) { enabled_ = on; });
  enabledRow->addWidget(enabledSwitch_);
  stack->addLayout(enabledRow);

  auto* frame = new Frame(this);
  frame->setObjectName("panelFrame");
  frame->SetBorderColor(Color::FromHex("#FF000000"));
  panelHost_ = new QVBoxLayout(frame);
  panelHost_->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(frame);
  stack->addStretch(1);
}

// Throws the old panel away and builds one for the picked kind. Only the Protocol kind gets a
// panel; another choice leaves panel_ null, which the tick, Save and Cancel test for.
void SourceEditorPage::OnTypeChanged() {
  if (panel_ != nullptr) {
    panelHost_->removeWidget(panel_);
    delete panel_;
    panel_ = nullptr;
  }
  ProtocolSource* edited = source();
  const int protocol = static_cast<int>(SourceKind::Protocol);
  if (edited == nullptr || typePicker_->SelectedItem() != SourceKindNames[protocol]) return;
  auto* panel = new ProtocolSourcePanel(*this);
  panel->SetSource(*edited);
  panelHost_->addWidget(panel);
  panel_ = panel;
}

// Returns true on each tick; the timer ends through Close or the destructor instead.
bool SourceEditorPage::OnTimerTick() {
  if (panel_ != nullptr) panel_->Refresh();
  return true;
}

std::string SourceEditorPage::NewSourceName() const {
  // Starts at the list's size: with two sources listed it tries number 2, then 3 if that name is
  // taken. The loop ends, since a finite list can block only as many numbers as it has sources.
  for (std::size_t number = listed_.size();; ++number) {
    std::string name = NewSourceNamePrefix + std::to_string(number);
    if (!NameIsListed(name)) return name;
  }
}

bool SourceEditorPage::NameIsListed(const std::string& name) const {
  const ProtocolSource* edited = source();
  for (const SourceRef<ProtocolSource>& ref : listed_) {
    const ProtocolSource* other = ref.get();
    // The edited source is left out, so saving under its unchanged name is no clash.
    if (other != nullptr && other != edited && other->Name() == name) return true;
  }
  return false;
}

bool SourceEditorPage::PortIsListed(int port) const {
  const ProtocolSource* edited = source();
  for (const SourceRef<ProtocolSource>& ref : listed_) {
    const ProtocolSource* other = ref.get();
    if (other != nullptr && other != edited && other->Port() == port) return true;
  }
  return false;
}

// The order decides which message shows: an empty name is reported as empty before the XML rule is
// asked.
const char* SourceEditorPage::FirstFailedNameCheck() const {
  if (nameText_.empty()) return EmptyNameText;
  // The name becomes the source's element in the profile file.
  if (!IsValidXmlName(nameText_)) return InvalidNameText;
  if (NameIsListed(nameText_)) return NameUsedText;
  return nullptr;
}

void SourceEditorPage::OnSaveClicked() {
  if (closed_) return;
  GuardedHandler(*services_.dialogs).Run([this] {
    ProtocolSource* edited = source();
    if (edited == nullptr) return;
    if (const char* failed = FirstFailedNameCheck()) {
      services_.dialogs->ShowAlert(SourceEditorAlertTitle, failed, ConfirmButtonText);
      return;
    }
    if (const std::string refusal = panel_ != nullptr ? panel_->SaveRefusal() : std::string();
        !refusal.empty()) {
      services_.dialogs->ShowAlert(SourceEditorAlertTitle, refusal, ConfirmButtonText);
      return;
    }
    // A port that was typed and not applied is not dropped: applied here, or the page stays open.
    if (panel_ != nullptr && !panel_->ApplyPending()) return;
    // Runs after ApplyPending, because a typed port reaches the source only then. Name and enabled
    // flag are written below, after the last check, so a refusal leaves them as they were.
    if (PortIsListed(edited->Port())) {
      services_.dialogs->ShowAlert(SourceEditorAlertTitle, PortUsedText, ConfirmButtonText);
      return;
    }
    edited->SetName(nameText_);
    edited->SetEnabled(enabled_);
    if (enabled_) {
      // Online, or Failed when its port cannot be bound.
      edited->Start();
    } else {
      edited->Stop();
      edited->SetState(LinkState::Off);
    }
    if (panel_ != nullptr) panel_->Apply();
    // Closed before the message goes out, so a Save or Cancel that arrives while it is handled
    // returns at once.
    Close();
    // The list page takes a new source with ReleaseNewSource while it handles this, so the page
    // has to be there until Send returns; the pop therefore comes last.
    services_.hub->Send(SourceChangedMessage<SourceEditorPage>, *this, edited);
    if (services_.navigation != nullptr) CloseModal(*services_.navigation);
  });
}

void SourceEditorPage::OnCancelClicked() {
  if (closed_) return;
  if (newSource_) {
    // A new source is in no list: stopped and destroyed here, so its port is free at once (and
    // never bound again by a Restore).
    newSource_.reset();
  } else if (panel_ != nullptr) {
    // Only the panel has something to undo: name and enabled flag never left the page's members.
    panel_->Restore();
  }
  Close();
  if (services_.navigation != nullptr) CloseModal(*services_.navigation);
}

void SourceEditorPage::Close() {
  closed_ = true;
  timer_.End();
  saveItem_->setEnabled(false);
}

// Moves the ownership out, so a second call returns null; source() still finds the object as long
// as it lives.
std::unique_ptr<ProtocolSource> SourceEditorPage::ReleaseNewSource() {
  return std::move(newSource_);
}
