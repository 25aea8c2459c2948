#include "config/ProtocolSourcePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "config/ConfigTexts.h"
#include "config/SourceEditorPage.h"
#include "display/DisplayTexts.h"
#include "display/EntryChecks.h"
#include "display/GuardedHandler.h"
#include "link/ProtocolSource.h"
#include "link/SettingsText.h"
#include "platform/accessibility/Notice.h"
#include "platform/controls/EntryFill.h"
#include "platform/controls/Frame.h"
#include "platform/controls/KeyboardKind.h"
#include "platform/drawing/Color.h"
#include "platform/drawing/NamedColors.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/navigation/Dialogs.h"

namespace {

QString ToQ(const std::string& text) {
  return QString::fromStdString(text);
}

QLabel* Caption(const char* text, QWidget* parent) {
  auto* label = new QLabel(ToQ(text), parent);
  label->setAccessibleName(ToQ(text));
  return label;
}

QHBoxLayout* Row() {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 5, 0, 5);
  row->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  return row;
}

}  // namespace

ProtocolSourcePanel::ProtocolSourcePanel(SourceEditorPage& ownerPage, QWidget* parent)
    : SourcePanel(ownerPage, parent) {
  BuildLayout();
}

void ProtocolSourcePanel::BuildLayout() {
  setObjectName("protocolSourcePanel");
  auto* stack = new QVBoxLayout(this);

  QHBoxLayout* portRow = Row();
  portRow->addWidget(Caption(PortCaption, this));
  portEntry_ = new QLineEdit(this);
  portEntry_->setObjectName("portEntry");
  portEntry_->setAccessibleName(ToQ(PortCaption));
  portEntry_->setFixedWidth(100);
  SetKeyboardKind(*portEntry_, KeyboardKind::Numeric);
  portRow->addWidget(portEntry_);
  applyPortButton_ = new QPushButton(ToQ(ApplyPortText), this);
  applyPortButton_->setObjectName("applyPortButton");
  applyPortButton_->setAccessibleName(ToQ(ApplyPortText));
  applyPortButton_->setFixedWidth(80);
  auto applyPort = [this] {
    GuardedHandler(*OwnerPage().services().dialogs).Run([this] { OnApplyPortClicked(); });
  };
  OwnerPage().OnClicked(*applyPortButton_, applyPort);
  // Return in the entry confirms the port as the button does, not the editor.
  OwnerPage().OnReturn(*portEntry_, [this, applyPort] {
    if (!OwnerPage().closed()) applyPort();
  });
  portRow->addWidget(applyPortButton_);
  stack->addLayout(portRow);

  QHBoxLayout* deviceRow = Row();
  deviceRow->addWidget(Caption(DeviceIdCaption, this));
  deviceIdEntry_ = new QLineEdit(this);
  deviceIdEntry_->setObjectName("deviceIdEntry");
  deviceIdEntry_->setAccessibleName(ToQ(DeviceIdCaption));
  deviceIdEntry_->setFixedWidth(200);
  SetKeyboardKind(*deviceIdEntry_, KeyboardKind::Text);
  deviceRow->addWidget(deviceIdEntry_);
  stack->addLayout(deviceRow);

  statusLabel_ = new QLabel(ToQ(PanelStatusInitialText), this);
  statusLabel_->setObjectName("statusLabel");
  statusLabel_->setAccessibleName(ToQ(PanelStatusInitialText));
  // The label takes no focus: a reader hears its changes through the notice.
  statusNotice_ = new Notice(*statusLabel_);
  stack->addWidget(statusLabel_);

  auto* frame = new Frame(this);
  frame->SetBorderColor(Color::FromHex("#FF000000"));
  frame->setFixedHeight(50);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  deviceIdList_ = new ListView<std::string>(frame);
  deviceIdList_->setObjectName("deviceIdList");
  deviceIdList_->setAccessibleName(ToQ(DeviceIdListName));
  WidgetColors::SetBackgroundColor(*deviceIdList_, Color::FromHex(SourceListBackgroundColorText));
  deviceIdList_->SetRowTemplate([](const std::string& id) {
    auto* label = new QLabel(ToQ(id));
    label->setAccessibleName(ToQ(id));
    return label;
  });
  connect(deviceIdList_, &ListViewCore::selectionChanged, this,
          [this](int index) { OnDeviceIdSelected(index); });
  frameLayout->addWidget(deviceIdList_);
  stack->addWidget(frame);
}

ProtocolSource* ProtocolSourcePanel::protocolSource() const {
  return protocolSource_.get();
}

void ProtocolSourcePanel::SetSource(DataSource& source) {
  SourcePanel::SetSource(source);
  auto* protocol = dynamic_cast<ProtocolSource*>(&source);
  if (protocol == nullptr) return;
  protocolSource_ = SourceRef<ProtocolSource>(protocol);
  originalPort_ = protocol->Port();
  originalDeviceId_ = protocol->DeviceId();
  originalSeenIds_ = protocol->SeenDeviceIds();
  restarted_ = false;
  statusQuiet_ = true;
  EntryFill::Fill(*portEntry_, QString::number(originalPort_));
  EntryFill::Fill(*deviceIdEntry_, ToQ(originalDeviceId_));
  ShowDeviceIds({});
}

void ProtocolSourcePanel::ShowDeviceIds(std::vector<std::string> ids) {
  deviceIds_ = std::move(ids);
  deviceIdList_->SetItems(deviceIds_);
  // The row of the id the entry holds is the current one, which a reader hears as the list takes
  // the focus.
  deviceIdList_->SetSelectedItem(deviceIdEntry_->text().toStdString());
}

void ProtocolSourcePanel::Refresh() {
  SourcePanel::Refresh();
  ProtocolSource* source = protocolSource();
  if (source == nullptr) return;
  if (source->state() != LinkState::Online) {
    if (!deviceIds_.empty()) ShowDeviceIds({});
    // A port that is not bound is never shown as listened on: the label says why.
    if (source->state() == LinkState::Failed && !source->IsListening()) {
      ShowStatus(source->StatusText());
    }
    return;
  }
  const std::vector<std::string>& seen = source->SeenDeviceIds();
  if (deviceIds_.size() != seen.size()) ShowDeviceIds(seen);
  std::string status = seen.empty() ? NoDeviceSeenText : "";
  // The port the source runs on, whatever the entry holds meanwhile.
  ShowStatus(status + ListeningOnText + std::to_string(source->Port()));
}

void ProtocolSourcePanel::ShowStatus(const std::string& status) {
  const QString text = ToQ(status);
  // Every refresh shows the status again: the label changes, and a reader hears, only a new one.
  if (text != statusLabel_->text()) {
    statusLabel_->setText(text);
    statusLabel_->setAccessibleName(text);
  }
  if (statusQuiet_) {
    statusNotice_->Settle(text);
  } else {
    statusNotice_->Tell(text);
  }
  statusQuiet_ = false;
}

bool ProtocolSourcePanel::Apply() {
  ProtocolSource* source = protocolSource();
  if (source == nullptr) return false;
  const std::string portText = portEntry_->text().toStdString();
  std::string entered = deviceIdEntry_->text().toStdString();
  const bool changed = std::to_string(source->Port()) != portText || source->DeviceId() != entered;
  if (deviceIds_.size() == 1 && entered != source->DeviceId()) {
    entered = deviceIds_.front();
    deviceIdEntry_->setText(ToQ(entered));
  }
  source->SetDeviceId(entered);
  return changed;
}

void ProtocolSourcePanel::Restore() {
  SourcePanel::Restore();
  ProtocolSource* source = protocolSource();
  if (source == nullptr) return;
  source->SetPort(originalPort_);
  source->SetDeviceId(originalDeviceId_);
  if (!restarted_) return;
  // The run moved with the port and moves back with it: left alone it would go on listening on
  // (or retrying) a port the user backed out of, while its row and the profile name the old one.
  source->SeenDeviceIds() = originalSeenIds_;
  source->Start();
}

std::string ProtocolSourcePanel::SaveRefusal() const {
  if (std::string refusal = EntryChecks::WholeNumber(*portEntry_); !refusal.empty()) return refusal;
  // Ids arrive as text: one the source holds or lists is kept as it is, and an empty entry takes
  // the single id seen (Apply). A typed id is a number.
  const std::string id = deviceIdEntry_->text().toStdString();
  const ProtocolSource* source = protocolSource();
  if (id.empty() || (source != nullptr && id == source->DeviceId()) ||
      std::find(deviceIds_.begin(), deviceIds_.end(), id) != deviceIds_.end()) {
    return {};
  }
  return EntryChecks::Digits(*deviceIdEntry_);
}

void ProtocolSourcePanel::RefusePort(const char* message) {
  OwnerPage().services().dialogs->ShowAlert(PortAlertTitle, message, ConfirmButtonText);
  EntryFill::Fill(*portEntry_, QString::number(originalPort_));
}

bool ProtocolSourcePanel::ApplyPending() {
  ProtocolSource* source = protocolSource();
  if (source == nullptr || !EntryFill::Edited(*portEntry_)) return true;
  if (!OnApplyPortClicked()) return false;
  if (source->state() == LinkState::Failed && !source->IsListening()) {
    // Shown now as the next refresh would after the apply button; the next Save keeps the port.
    Refresh();
    return false;
  }
  return true;
}

bool ProtocolSourcePanel::OnApplyPortClicked() {
  ProtocolSource* source = protocolSource();
  if (source == nullptr) return false;
  // Text that is no number, or does not fit an int, counts as 0 and so is out of range.
  const int port = ParseDecimalInt(portEntry_->text().toStdString()).value_or(0);
  if (port < MinimumPort || port > MaximumPort) {
    RefusePort(PortRangeText);
    return false;
  }
  if (OwnerPage().PortIsListed(port)) {
    RefusePort(PortUsedText);
    return false;
  }
  EntryFill::Fill(*portEntry_, QString::number(port));
  // A restart on the same port would only drop the ids seen there and the device id entered.
  if (port == source->Port()) return true;
  source->SetPort(port);
  // Emptied together, so an id seen on the old port is never taken for one of the new port.
  source->SeenDeviceIds().clear();
  ShowDeviceIds({});
  EntryFill::Fill(*deviceIdEntry_, QString());
  restarted_ = true;
  // What the restart comes to is the answer to this apply, heard even when it repeats the last.
  statusNotice_->Forget();
  statusQuiet_ = false;
  source->Start();
  return true;
}

void ProtocolSourcePanel::OnDeviceIdSelected(int index) {
  if (index < 0 || index >= static_cast<int>(deviceIds_.size())) return;
  const std::string& id = deviceIds_[static_cast<std::size_t>(index)];
  if (!id.empty()) deviceIdEntry_->setText(ToQ(id));
}
