/*
 * Edits a state text element: a count picker decides how many text rows are shown, and two
 * switches hold its options. Picking a count raises a signal that makes RebuildRows replace the
 * rows, filled from the element's stored texts. rowEntries_ points to the entries of the current
 * rows, in state order, and is read by SaveRefusal and Apply. The entries belong to the row
 * widgets, so the list must be cleared whenever the rows are deleted.
 */
#include "element_settings/StateTextSettingsPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "display/EntryChecks.h"
#include "display/StateTextElement.h"
#include "element_settings/SettingsWidgets.h"
#include "platform/controls/Picker.h"

using namespace SettingsWidgets;

StateTextSettingsPanel::StateTextSettingsPanel(DisplayElement& element, PlatformServices services,
                                               QWidget* parent)
    : ElementSettingsPanel(services, parent),
      element_(&ElementAs<StateTextElement>(element, "StateTextSettingsPanel")) {
  setObjectName("StateTextSettingsPanel");
  QGridLayout* grid = HalvesGrid();
  countPicker_ = MakePicker("countPicker", StateCountLabelText);
  grid->addLayout(CaptionedColumn(StateCountLabelText, countPicker_), 0, 0);
  auto* switchColumn = new QVBoxLayout;
  switchColumn->setContentsMargins(0, 0, 0, 0);
  displayOnlySwitch_ = Switch("displayOnlySwitch", DisplayOnlyLabelText);
  sendOptionSwitch_ = Switch("sendOptionSwitch", StateSendOptionLabelText);
  switchColumn->addWidget(SwitchRow(displayOnlySwitch_, DisplayOnlyLabelText));
  switchColumn->addWidget(SwitchRow(sendOptionSwitch_, StateSendOptionLabelText));
  grid->addLayout(switchColumn, 0, 1);
  root().addLayout(grid);
  rowsHost_ = new QVBoxLayout;
  root().addLayout(rowsHost_);
  root().addStretch(1);

  // Connected before Load, because Load does not build rows itself: its selection of the element's
  // count raises this signal.
  connect(countPicker_, &Picker::selectedIndexChanged, this, [this] { RebuildRows(); });
  Load();
}

void StateTextSettingsPanel::Load() {
  rowEntries_.clear();
  std::vector<std::string> counts;
  for (int n = 1; n <= StateTextElement::maxStateCount; ++n) counts.push_back(std::to_string(n));
  countPicker_->SetItems(counts);
  const auto at = std::find(counts.begin(), counts.end(), std::to_string(element_->stateCount()));
  // The list starts at 1, so the index is the count less one: 3 states select index 2. A count not
  // in the list gives -1, no selection.
  countPicker_->SetSelectedIndex(at == counts.end() ? -1 : static_cast<int>(at - counts.begin()));
  displayOnlySwitch_->setChecked(element_->displayOnly());
  sendOptionSwitch_->setChecked(element_->sendOption());
}

void StateTextSettingsPanel::RebuildRows() {
  // Taking an item out of a layout deletes neither the item nor its widget, so both are deleted
  // here; the entry and label go with their row. takeAt returns null once the layout is empty,
  // which ends the loop.
  while (QLayoutItem* item = rowsHost_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  rowEntries_.clear();
  const std::vector<std::string>& texts = element_->stateTexts();
  // Index 2 asks for 3 rows, and index -1 for none. The limit to the number of stored texts keeps
  // the lookup below in range.
  const int rows = std::min(countPicker_->SelectedIndex() + 1, static_cast<int>(texts.size()));
  for (int i = 0; i < rows; ++i) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::string label = StateRowLabelPrefix + std::to_string(i + 1);
    layout->addWidget(Label(label, StateRowLabelObjectName), 0, Qt::AlignVCenter);
    QLineEdit* entry = Entry("stateEntry", label);
    entry->setText(QString::fromStdString(texts[static_cast<std::size_t>(i)]));
    layout->addWidget(entry, 1, Qt::AlignVCenter);
    rowEntries_.push_back(entry);
    rowsHost_->addWidget(row);
  }
  UpdateTabOrder();
}

std::string StateTextSettingsPanel::SaveRefusal() const {
  for (const QLineEdit* entry : rowEntries_) {
    if (std::string refusal = EntryChecks::Text(*entry); !refusal.empty()) return refusal;
  }
  return {};
}

void StateTextSettingsPanel::Apply() {
  const int selected = countPicker_->SelectedIndex();
  // With no selection 2 states are saved; otherwise index 0 means 1 state. The count is set before
  // the texts, and read back below to limit how many are written.
  element_->SetStateCount(selected < 0 ? 2 : selected + 1);
  // Only rows that exist give texts: with no selection there are none, and the count may then
  // exceed them.
  const int rows = std::min(element_->stateCount(), static_cast<int>(rowEntries_.size()));
  for (int i = 0; i < rows; ++i) {
    element_->SetStateText(i, rowEntries_[static_cast<std::size_t>(i)]->text().toStdString());
  }
  element_->SetSendOption(sendOptionSwitch_->isChecked());
  element_->SetDisplayOnly(displayOnlySwitch_->isChecked());
}
