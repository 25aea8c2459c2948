/*
 * Shows a bar element's bounds, options, percent mode and threshold bands as editable widgets and
 * writes the edits back into that element. The constructor builds and connects the widgets, fills
 * them from the element, then subscribes to chosen colours. Edits of bounds, options, thresholds
 * and colours go through one path that reads the whole form back, not just the widget that
 * changed; percent mode and the reference channel also have handlers that write to the element
 * directly. Entries, fill values and colour frames are parallel lists with one item per band, so a
 * row must join or leave all three together.
 */
#include "element_settings/ThresholdSettingsPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "display/DisplayTexts.h"
#include "display/EntryChecks.h"
#include "display/RangeElement.h"
#include "display/VerticalBarElement.h"
#include "element_settings/ColorPickerPage.h"
#include "element_settings/ElementSettingsMessages.h"
#include "element_settings/SettingsWidgets.h"
#include "element_settings/TextPickerPage.h"
#include "link/DataSource.h"
#include "platform/accessibility/Notice.h"
#include "platform/controls/EntryFill.h"
#include "platform/controls/Frame.h"
#include "platform/controls/NumberText.h"
#include "platform/services/MessageHub.h"

using namespace SettingsWidgets;

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Gives nothing when the text does not parse, so callers can tell an unreadable entry from a real
// 0.
std::optional<double> ReadNumber(const QLineEdit& entry) {
  return NumberText::Parse(entry.text().toStdString());
}

// The entry's number: the value it was filled with while it holds the text it was filled with
// (also after an undo back to that text), so an unchanged entry gives back the stored number
// exactly; nothing for any other text that does not read as a number.
std::optional<double> EnteredNumber(const QLineEdit& entry, double filled) {
  if (!EntryFill::Edited(entry)) return filled;
  return ReadNumber(entry);
}

}  // namespace

// The order matters: Load fills widgets that BuildLayout creates, and the label change needs
// reverseLabel_ and reverseSwitch_ to exist. The hub may be null; the panel then works without
// hearing of chosen colours.
ThresholdSettingsPanel::ThresholdSettingsPanel(DisplayElement& element, PlatformServices services,
                                               QWidget* parent)
    : ElementSettingsPanel(services, parent),
      element_(&ElementAs<RangeElement>(element, "ThresholdSettingsPanel")) {
  setObjectName("ThresholdSettingsPanel");
  BuildLayout();
  if (dynamic_cast<VerticalBarElement*>(element_) != nullptr) {
    reverseLabel_->setText(VerticalReverseLabelText);
    reverseSwitch_->setAccessibleName(VerticalReverseLabelText);
  }
  Load();
  if (services_.hub != nullptr) {
    // The handler ignores the page and the colour it is sent, because Apply takes each band's
    // colour from its frame. The subscription is kept in a member since the lambda holds `this`.
    colorChosen_ = services_.hub->Subscribe(
        ColorChosenMessage, [this](ColorPickerPage&, const Color&) { OnColorChosen(); });
  }
}

void ThresholdSettingsPanel::BuildLayout() {
  QGridLayout* top = HalvesGrid();
  auto* bounds = new QVBoxLayout;
  maxEntry_ = NumberEntry("maxEntry", MaximumLabelText);
  minEntry_ = NumberEntry("minEntry", MinimumLabelText);
  bounds->addWidget(Label(MaximumLabelText));
  bounds->addWidget(maxEntry_);
  bounds->addWidget(Label(MinimumLabelText));
  bounds->addWidget(minEntry_);
  top->addLayout(bounds, 0, 0);
  auto* options = new QVBoxLayout;
  absoluteSwitch_ = Switch("absoluteSwitch", AbsoluteLabelText);
  reverseSwitch_ = Switch("reverseSwitch", ReverseLabelText);
  centredSwitch_ = Switch("centredSwitch", CentredLabelText);
  options->addWidget(SwitchRow(absoluteSwitch_, AbsoluteLabelText));
  QWidget* reverseRow = SwitchRow(reverseSwitch_, ReverseLabelText);
  // SwitchRow returns only the row, so its label is looked up inside it. The constructor needs
  // that label to give a vertical bar a different text.
  reverseLabel_ = reverseRow->findChild<QLabel*>();
  reverseLabel_->setObjectName("reverseLabel");
  options->addWidget(reverseRow);
  options->addWidget(SwitchRow(centredSwitch_, CentredLabelText));
  top->addLayout(options, 0, 1);
  root().addLayout(top);

  auto* countRow = new QHBoxLayout;
  countRow->setContentsMargins(0, 20, 0, 0);
  countLabel_ = Label("", "countLabel");
  countNotice_ = new Notice(*countLabel_);
  addButton_ = Button(AddButtonText, "addButton", AddBandAccessibleName);
  addButton_->setFixedWidth(40);
  removeButton_ = Button(RemoveButtonText, "removeButton", RemoveBandAccessibleName);
  removeButton_->setFixedWidth(40);
  countRow->addWidget(countLabel_, 1, Qt::AlignVCenter);
  countRow->addWidget(addButton_);
  countRow->addWidget(removeButton_);
  root().addLayout(countRow);

  percentSwitch_ = Switch("percentSwitch", PercentLabelText);
  percentRow_ = SwitchRow(percentSwitch_, PercentLabelText);
  percentRow_->setObjectName("percentRow");
  root().addWidget(percentRow_);

  referenceRow_ = new QWidget;
  referenceRow_->setObjectName("referenceRow");
  auto* referenceLayout = new QHBoxLayout(referenceRow_);
  referenceLayout->setContentsMargins(0, 0, 0, 0);
  referenceEntry_ = Entry("referenceEntry", ReferenceChannelName);
  chooseReferenceButton_ = Button(ChooseReferenceButtonText, "chooseReferenceButton");
  referenceLayout->addWidget(referenceEntry_, 1);
  referenceLayout->addWidget(chooseReferenceButton_);
  root().addWidget(referenceRow_);

  rowsGrid_ = new QWidget;
  rowsGrid_->setObjectName("rowsGrid");
  rowsLayout_ = HalvesGrid(rowsGrid_);
  rowsLayout_->setContentsMargins(0, 10, 0, 0);
  // The headers take grid row 0, which is why AddRow numbers its rows from 1.
  rowsLayout_->addWidget(Label(ThresholdHeaderText), 0, 0, Qt::AlignVCenter);
  rowsLayout_->addWidget(Label(BandColorHeaderText), 0, 1, Qt::AlignVCenter);
  root().addWidget(rowsGrid_);
  root().addStretch(1);

  connect(maxEntry_, &QLineEdit::textChanged, this, &ThresholdSettingsPanel::OnValueTextChanged);
  connect(minEntry_, &QLineEdit::textChanged, this, &ThresholdSettingsPanel::OnValueTextChanged);
  // The three switches share one handler, and each lambda captures its own switch so that the
  // handler knows which one moved.
  for (QCheckBox* option : {absoluteSwitch_, reverseSwitch_, centredSwitch_}) {
    connect(option, &QCheckBox::toggled, this,
            [this, option](bool on) { OnOptionToggled(*option, on); });
  }
  connect(addButton_, &QPushButton::clicked, this, &ThresholdSettingsPanel::OnAddClicked);
  connect(removeButton_, &QPushButton::clicked, this, &ThresholdSettingsPanel::OnRemoveClicked);
  connect(percentSwitch_, &QCheckBox::toggled, this, &ThresholdSettingsPanel::OnPercentToggled);
  connect(referenceEntry_, &QLineEdit::textChanged, this,
          &ThresholdSettingsPanel::OnReferenceChannelChanged);
  connect(chooseReferenceButton_, &QPushButton::clicked, this,
          &ThresholdSettingsPanel::OnChooseReferenceChannelClicked);
}

// Filling the widgets fires their change signals. While loading_ is set, the handlers that would
// call Apply hold back; otherwise the first filled entry would write a half-filled form over the
// element's stored settings.
void ThresholdSettingsPanel::Load() {
  loading_ = true;
  // The shortest text that reads back as the stored number, whatever the element's decimals.
  filledMaximum_ = element_->maximum();
  filledMinimum_ = element_->minimum();
  EntryFill::Fill(*maxEntry_, Q(NumberText::Format(filledMaximum_)));
  EntryFill::Fill(*minEntry_, Q(NumberText::Format(filledMinimum_)));
  absoluteSwitch_->setChecked(element_->absolute());
  reverseSwitch_->setChecked(element_->rangeOption());
  // Set after the reverse switch, so if the element has both options on, OnOptionToggled clears
  // reverse and the form shows centred alone. The element keeps both until the next Apply.
  centredSwitch_->setChecked(element_->centred());
  chooseReferenceButton_->setEnabled(false);
  referenceEntry_->setEnabled(false);
  if (element_->percent()) {
    chooseReferenceButton_->setEnabled(true);
    // OnReferenceChannelChanged does not look at loading_, so a non-empty name set here is written
    // back to the element and its source is bound again during the load.
    referenceEntry_->setText(Q(element_->referenceChannel()));
    percentSwitch_->setChecked(true);
  }
  // Without bands the percent and reference rows are hidden along with the grid; OnAddClicked
  // shows them again.
  if (element_->bands().empty()) ShowBandRows(false);
  UpdateCountLabel(false);
  for (int i = 0; i < element_->thresholdCount(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    AddRow(element_->thresholds()[at], element_->bandColors()[at]);
  }
  loading_ = false;
}

void ThresholdSettingsPanel::UpdateCountLabel(bool tell) {
  // Built by appending: prepending to a temporary trips a false -Wrestrict of GCC 12.
  std::string text = SeparatorText;
  text += std::to_string(element_->thresholdCount());
  text += BandCountClosingText;
  countLabel_->setText(Q(text));
  countLabel_->setAccessibleName(countLabel_->text());
  // Load passes false, so opening the panel tells nothing. The notice gets the text without the
  // outer spaces that the label may keep.
  if (tell) countNotice_->Tell(countLabel_->text().trimmed());
}

void ThresholdSettingsPanel::AddRow(double threshold, const Color& color) {
  // Counted before the entry is stored: with two bands present the new one gets row 3, and its
  // list index is 2.
  const int row = static_cast<int>(bandEntries_.size()) + 1;
  const std::string name = ThresholdHeaderText + std::string(SeparatorText) + std::to_string(row);
  QLineEdit* entry = NumberEntry("bandEntry", name);
  // Full precision in the device's number form, read back by the same conversion in Apply.
  EntryFill::Fill(*entry, Q(NumberText::Format(threshold)));
  // Connected only after the fill. OnAddClicked calls this with loading_ off, so an earlier
  // connection would run Apply before the row is in the lists.
  connect(entry, &QLineEdit::textChanged, this, &ThresholdSettingsPanel::OnThresholdTextChanged);
  auto* frame = new Frame;
  frame->setObjectName("bandFrame");
  frame->setAccessibleName(
      Q(BandColorHeaderText + std::string(SeparatorText) + std::to_string(row)));
  frame->setFixedHeight(10);
  frame->SetBorderColor(DefaultTextColor);
  // The frame's background is where the form keeps the band's colour; Apply reads it back from
  // there.
  frame->SetBackgroundColor(color);
  connect(frame, &Frame::tapped, this, [this, frame] { OnRowColorTapped(*frame); });
  rowsLayout_->addWidget(entry, row, 0);
  rowsLayout_->addWidget(frame, row, 1);
  bandEntries_.push_back(entry);
  bandFilled_.push_back(threshold);
  bandFrames_.push_back(frame);
}

void ThresholdSettingsPanel::ShowBandRows(bool shown) {
  rowsGrid_->setVisible(shown);
  percentRow_->setVisible(shown);
  referenceRow_->setVisible(shown);
}

// Copies the whole form into the element. A bound that does not read as a number is skipped, so
// the element keeps the one it has.
void ThresholdSettingsPanel::Apply() {
  if (const std::optional<double> minimum = EnteredNumber(*minEntry_, filledMinimum_)) {
    element_->SetMinimum(*minimum);
  }
  if (const std::optional<double> maximum = EnteredNumber(*maxEntry_, filledMaximum_)) {
    element_->SetMaximum(*maximum);
  }
  element_->SetAbsolute(absoluteSwitch_->isChecked());
  element_->SetRangeOption(reverseSwitch_->isChecked());
  element_->SetCentred(centredSwitch_->isChecked());
  // Percent is cleared first and set again only if the switch is on. With it off, the reference
  // entry's text is not written here.
  element_->SetPercent(false);
  if (percentSwitch_->isChecked()) {
    element_->SetPercent(true);
    element_->SetReferenceChannel(referenceEntry_->text().toStdString());
  }
  ThresholdBands& bands = element_->bands();
  for (std::size_t i = 0; i < bandFrames_.size() && i < bandEntries_.size(); ++i) {
    const int band = static_cast<int>(i);
    bands.SetColor(band, bandFrames_[i]->BackgroundColor());
    // A half-typed threshold ("-") keeps the band where it was; Save refuses it.
    if (const std::optional<double> threshold = EnteredNumber(*bandEntries_[i], bandFilled_[i])) {
      bands.SetThreshold(band, *threshold);
    }
  }
}

// Returns the first refusal in the order maximum, minimum, then thresholds by band; an empty
// string means nothing is refused. The reference channel is checked last, even while percent mode
// is off.
std::string ThresholdSettingsPanel::SaveRefusal() const {
  std::vector<const QLineEdit*> entries{maxEntry_, minEntry_};
  entries.insert(entries.end(), bandEntries_.begin(), bandEntries_.end());
  for (const QLineEdit* entry : entries) {
    if (std::string refusal = EntryChecks::Number(*entry); !refusal.empty()) return refusal;
  }
  return EntryChecks::Text(*referenceEntry_);
}

void ThresholdSettingsPanel::ApplyAndRefresh() {
  Apply();
  element_->Refresh();
}

void ThresholdSettingsPanel::OnValueTextChanged(const QString& text) {
  // An emptied or half-typed bound never reaches the element.
  if (!NumberText::Parse(text.toStdString())) return;
  if (!loading_) ApplyAndRefresh();
}

// Unlike a bound, an unreadable threshold still leads to an Apply, which skips that one band and
// writes the rest.
void ThresholdSettingsPanel::OnThresholdTextChanged() {
  if (!loading_) ApplyAndRefresh();
}

// Unchecking the other switch fires its own toggled signal, so this method runs again inside
// itself. Turning reverse on while centred is on first handles centred going off, with both
// switches already in their final state, then applies once more for reverse. The nested call has
// `on` false, so it goes no deeper.
void ThresholdSettingsPanel::OnOptionToggled(QCheckBox& sender, bool on) {
  // Reverse and growth from the middle exclude each other; magnitude combines with either.
  if (&sender == reverseSwitch_ && on) centredSwitch_->setChecked(false);
  if (&sender == centredSwitch_ && on) reverseSwitch_->setChecked(false);
  if (!loading_) ApplyAndRefresh();
}

void ThresholdSettingsPanel::OnAddClicked() {
  // The band must exist in the element first: the count and the new row's threshold and colour are
  // read back from it, the new band being the last.
  element_->AddBand();
  UpdateCountLabel(true);
  ShowBandRows(true);
  AddRow(element_->thresholds().back(), element_->bandColors().back());
  UpdateTabOrder();
}

void ThresholdSettingsPanel::OnRemoveClicked() {
  if (element_->bands().empty()) return;
  element_->RemoveBand();
  UpdateCountLabel(true);
  if (!bandEntries_.empty()) {
    // Deleting a widget also takes it out of its parent and layout. The pointers are popped
    // straight after, so Apply and SaveRefusal never meet a deleted entry or frame.
    delete bandEntries_.back();
    delete bandFrames_.back();
    bandEntries_.pop_back();
    bandFilled_.pop_back();
    bandFrames_.pop_back();
  }
  if (element_->bands().empty()) ShowBandRows(false);
}

void ThresholdSettingsPanel::OnReferenceChannelChanged() {
  // The name is stored before the source is bound again, so binding and taking values both run
  // with the new channel. An element without a source is only redrawn.
  element_->SetReferenceChannel(referenceEntry_->text().toStdString());
  if (DataSource* own = element_->source()) {
    element_->BindSource(*own);
    element_->TakeValues(*own);
  }
  element_->Refresh();
}

// Switching percent off leaves the channel text in its disabled entry, so it is still there when
// percent is switched on again.
void ThresholdSettingsPanel::OnPercentToggled(bool on) {
  element_->SetPercent(on);
  referenceEntry_->setEnabled(on);
  chooseReferenceButton_->setEnabled(on);
}

void ThresholdSettingsPanel::OnChooseReferenceChannelClicked() {
  // The picker is given the entry itself, so a text it sets there reaches the element through
  // textChanged, just as typing does.
  TextPickerPage::Open(*referenceEntry_, element_->channelNames(), services_);
}

void ThresholdSettingsPanel::OnRowColorTapped(Frame& frame) {
  // Titled as the band's colour is named, after the column's header and the band's row.
  ColorPickerPage::Open(frame, element_->fillColor(), frame.accessibleName().toStdString(),
                        services_);
}

void ThresholdSettingsPanel::OnColorChosen() {
  ApplyAndRefresh();
}
