/*
 * Edits a screen's panes and their elements through rows of pickers and draws the preview from
 * those same pickers. The constructor builds the fixed controls and the first row, then fills the
 * rows from the container while ready_ is false, so that picker signals run nothing. After that a
 * picker change runs OnPickerChanged, which brings each row's element weight pickers in line with
 * its count before it asks for a redraw. Apply then writes the picker values to the panes and
 * elements. Five vectors share the pane row number as their index and must grow and shrink
 * together.
 */
#include "config/WeightedLayoutEditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/ConfigTexts.h"
#include "config/DivisionPicker.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "platform/accessibility/Notice.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/Color.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/navigation/TabOrder.h"

namespace {

constexpr int kButtonWidth = 40;

// Indexes count from 0 but are shown from 1: index 0 gives the prefix followed by "1".
std::string Numbered(const std::string& prefix, int index) {
  return prefix + std::to_string(index + 1);
}

// The accessible name of a picker of pane row `row`: which pane, then what it sets.
std::string PaneName(int row, const std::string& what) {
  return Numbered(PaneNamePrefix, row) + what;
}

}  // namespace

WeightedLayoutEditor::WeightedLayoutEditor(PaneContainer& container, CanvasView& surface,
                                           const std::string& caption, QWidget* parent)
    : LayoutEditorView(container, surface, parent) {
  BuildLayout(caption);

  // Until ready, selections made here run nothing: the rows get their weight pickers below.
  const auto& panes = container.panes();
  for (std::size_t j = 0; j < panes.size(); ++j) {
    const int row = static_cast<int>(j);
    // BuildLayout has already made row 0, so three panes add only rows 1 and 2.
    if (row > 0) AddPaneRow(row);
    paneWeightPickers_[j]->SetValue(panes[j]->weight());
    const std::vector<DisplayElement*>& elements = panes[j]->elements();
    // Such a pane keeps the count of 1 that its row was made with, and the loop below gives it its
    // picker.
    if (elements.empty()) continue;
    elementCountPickers_[j]->SetValue(static_cast<int>(elements.size()));
    // The pickers are made one by one here because OnPickerChanged returns at once until ready_ is
    // set; setting the count alone would add none.
    for (std::size_t k = 0; k < elements.size(); ++k) {
      AddElementPicker(row, static_cast<int>(k), elements[k]->weight());
    }
  }
  // A pane without elements (or the first row of a screen without panes) gets one element.
  for (std::size_t j = 0; j < paneRows_.size(); ++j) {
    if (elementWeightPickers_[j].empty()) AddElementPicker(static_cast<int>(j), 0, 1);
  }
  // From here on a picker change runs OnPickerChanged in full. Set any earlier, each value filled
  // in above would go through all rows and ask for a redraw.
  ready_ = true;
  AskRedraw();
}

void WeightedLayoutEditor::BuildLayout(const std::string& caption) {
  auto* host = new QWidget(this);
  paneRowsHost_ = new QVBoxLayout(host);
  paneRowsHost_->setContentsMargins(0, 0, 0, 0);
  root_->addWidget(host, 0, 0, Qt::AlignLeft | Qt::AlignTop);

  auto* captionLabel = new QLabel(QString::fromStdString(caption), host);
  captionLabel->setObjectName("editorCaption");
  paneRowsHost_->addWidget(captionLabel);

  auto* buttons = new QWidget(host);
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  addButton_ = new QPushButton(AddButtonText, buttons);
  addButton_->setObjectName("addPaneButton");
  addButton_->setAccessibleName(AddPaneAccessibleName);
  removeButton_ = new QPushButton(RemoveButtonText, buttons);
  removeButton_->setObjectName("removePaneButton");
  removeButton_->setAccessibleName(RemovePaneAccessibleName);
  for (QPushButton* button : {addButton_, removeButton_}) {
    button->setFixedWidth(kButtonWidth);
    buttonRow->addWidget(button);
  }
  buttonRow->addStretch(1);
  paneNotice_ = new Notice(*buttons);
  connect(addButton_, &QPushButton::clicked, this, [this] { OnAddPaneClicked(); });
  connect(removeButton_, &QPushButton::clicked, this, [this] { OnRemovePaneClicked(); });
  // Placed before the first row: AppendRow adds at the end of this layout, so the caption and the
  // buttons stay above the rows however many follow.
  paneRowsHost_->addWidget(buttons);

  // The first pane row carries fixed titles of its own.
  auto* row = new QWidget(host);
  DivisionPicker* count = MakePicker("elementCountPicker0", FirstElementCountTitle,
                                     PaneName(0, ElementCountNameText), row);
  DivisionPicker* weight =
      MakePicker("paneWeightPicker0", FirstPaneWeightTitle, PaneName(0, PaneWeightNameText), row);
  AppendRow(row, count, weight);
  // The picker is already connected, but ready_ is still false, so this adds no element weight
  // picker; the constructor does that once it knows the pane's elements.
  count->SetValue(1);
  weight->SetValue(1);
}

DivisionPicker* WeightedLayoutEditor::MakePicker(const std::string& objectName,
                                                 const std::string& title, const std::string& name,
                                                 QWidget* parent) {
  auto* picker = new DivisionPicker(title, parent);
  picker->setObjectName(QString::fromStdString(objectName));
  picker->setAccessibleName(QString::fromStdString(name));
  return picker;
}

void WeightedLayoutEditor::AppendRow(QWidget* row, DivisionPicker* count, DivisionPicker* weight) {
  // Read before the row is listed, so the size is the new row's own number: the first row becomes
  // "paneRow0".
  const std::string index = std::to_string(paneRows_.size());
  row->setObjectName(QString::fromStdString("paneRow" + index));
  WidgetColors::SetBackgroundColor(*count, Color::FromHex(ElementCountPickerColorText));
  WidgetColors::SetBackgroundColor(*weight, Color::FromHex(PaneWeightPickerColorText));
  // The element weight pickers sit in a strip of their own that gives them their colour: one
  // setting for up to ten pickers, which an editor makes a hundred of on every change of kind.
  auto* weights = new QWidget(row);
  weights->setObjectName(QString::fromStdString("elementWeights" + index));
  WidgetColors::SetChildrenBackgroundColor(*weights, Color::FromHex(ElementWeightPickerColorText));
  // AddElementPicker reaches this layout through the strip's layout(), so the strip needs one
  // before its first picker.
  auto* weightsLayout = new QHBoxLayout(weights);
  weightsLayout->setContentsMargins(0, 0, 0, 0);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(count);
  layout->addWidget(weight);
  layout->addWidget(weights);
  layout->addStretch(1);
  // Both run the same handler: a new count changes the number of element weight pickers, a new
  // weight changes only the preview.
  for (DivisionPicker* picker : {count, weight}) {
    connect(picker, &Picker::selectedIndexChanged, this, [this] { OnPickerChanged(); });
  }
  paneRowsHost_->addWidget(row);
  // All five lists get their entry here, the element weights an empty one. The loops of this class
  // use one index for several of them, so a list left out would pair a row with another row's
  // pickers.
  elementCountPickers_.push_back(count);
  paneWeightPickers_.push_back(weight);
  elementWeightPickers_.emplace_back();
  elementWeightHosts_.push_back(weights);
  paneRows_.push_back(row);
}

void WeightedLayoutEditor::AddPaneRow(int index) {
  auto* row = new QWidget(paneRowsHost_->parentWidget());
  const std::string number = std::to_string(index);
  DivisionPicker* count =
      MakePicker("elementCountPicker" + number, Numbered(ElementCountTitlePrefix, index),
                 PaneName(index, ElementCountNameText), row);
  DivisionPicker* weight =
      MakePicker("paneWeightPicker" + number, Numbered(PaneWeightTitlePrefix, index),
                 PaneName(index, PaneWeightNameText), row);
  // The row must be listed and connected before its values are set: OnPickerChanged goes through
  // the listed rows, and would not find this one otherwise.
  AppendRow(row, count, weight);
  // Once ready, the count's selection gives the row its first element weight picker.
  count->SetValue(1);
  weight->SetValue(1);
}

void WeightedLayoutEditor::RemoveLastPaneRow() {
  // One row always stays, so row 0 with its own titles is never dropped.
  if (paneRows_.size() < 2) return;
  QWidget* row = paneRows_.back();
  // The lists let go of the pointers before the row is deleted. Deleting it also deletes its child
  // widgets, among them the pickers and the strip, so a pointer kept here would dangle.
  elementCountPickers_.pop_back();
  paneWeightPickers_.pop_back();
  elementWeightPickers_.pop_back();
  elementWeightHosts_.pop_back();
  paneRows_.pop_back();
  paneRowsHost_->removeWidget(row);
  delete row;
}

void WeightedLayoutEditor::AddElementPicker(int pane, int index, int weight) {
  const auto row = static_cast<std::size_t>(pane);
  // A pane number outside the rows makes at() throw before any picker is made.
  QWidget* host = elementWeightHosts_.at(row);
  DivisionPicker* picker =
      MakePicker("elementWeightPicker" + std::to_string(pane) + "_" + std::to_string(index),
                 Numbered(ElementWeightTitlePrefix, index),
                 PaneName(pane, Numbered(ElementWeightNamePrefix, index)), host);
  // Set before the signal is connected. Otherwise OnPickerChanged would run again from inside its
  // own loop while this picker is not yet listed: with a count of 1 and an empty list it would
  // still see 0 pickers and make another, and so on without end.
  picker->SetValue(weight);
  connect(picker, &Picker::selectedIndexChanged, this, [this] { OnPickerChanged(); });
  host->layout()->addWidget(picker);
  elementWeightPickers_[row].push_back(picker);
}

void WeightedLayoutEditor::OnPickerChanged() {
  if (!ready_) return;
  // The handler is not told which picker changed, so it goes through every row; a row that already
  // matches its count is left alone.
  for (std::size_t i = 0; i < paneRows_.size(); ++i) {
    const int wanted = elementCountPickers_[i]->Value();
    std::vector<DivisionPicker*>& weights = elementWeightPickers_[i];
    // New pickers go at the end with weight 1, so the existing weights stay. Going from 2 to 4
    // adds indexes 2 and 3; going back to 2 deletes those two, and their weights are lost.
    while (static_cast<int>(weights.size()) < wanted) {
      AddElementPicker(static_cast<int>(i), static_cast<int>(weights.size()), 1);
    }
    while (static_cast<int>(weights.size()) > wanted) {
      DivisionPicker* last = weights.back();
      weights.pop_back();
      delete last;
    }
  }
  UpdateTabOrder();
  AskRedraw();
}

void WeightedLayoutEditor::UpdateTabOrder() {
  TabOrder::Chain(TabOrder::Stops(*this));
}

void WeightedLayoutEditor::OnAddPaneClicked() {
  // Rows are numbered from 0, so the row count is the next free number: with 2 rows the new one is
  // row 2.
  AddPaneRow(PaneRowCount());
  AskRedraw();
  TellPaneCount();
}

void WeightedLayoutEditor::OnRemovePaneClicked() {
  RemoveLastPaneRow();
  AskRedraw();
  TellPaneCount();
}

void WeightedLayoutEditor::TellPaneCount() {
  const int count = PaneRowCount();
  // The last row is never removed: the same count again is no news (Notice).
  paneNotice_->Tell(QString::number(count) + (count == 1 ? OnePaneText : PanesCountText));
}

void WeightedLayoutEditor::Apply() {
  // Comes first, so that the panes which the loop fills by row number exist.
  MatchPaneCount(PaneRowCount());
  const auto& panes = container().panes();
  for (std::size_t i = 0; i < panes.size() && i < paneRows_.size(); ++i) {
    Pane& pane = *panes[i];
    pane.SetWeight(paneWeightPickers_[i]->Value());
    // The elements must exist before their weights are set below, so the count is settled before
    // the element list is read.
    pane.EnsureElementCount(elementCountPickers_[i]->Value());
    const std::vector<DisplayElement*>& elements = pane.elements();
    const std::vector<DivisionPicker*>& weights = elementWeightPickers_[i];
    for (std::size_t j = 0; j < elements.size() && j < weights.size(); ++j) {
      elements[j]->SetWeight(weights[j]->Value());
    }
  }
}

DivisionPicker& WeightedLayoutEditor::ElementCountPicker(int row) const {
  // A row out of range throws; a negative one turns into a very large index and is refused as
  // well.
  return *elementCountPickers_.at(static_cast<std::size_t>(row));
}

DivisionPicker& WeightedLayoutEditor::PaneWeightPicker(int row) const {
  return *paneWeightPickers_.at(static_cast<std::size_t>(row));
}

const std::vector<DivisionPicker*>& WeightedLayoutEditor::ElementWeightPickers(int row) const {
  return elementWeightPickers_.at(static_cast<std::size_t>(row));
}

void WeightedLayoutEditor::DrawDivisions(Canvas& canvas, bool panesAreRows) const {
  const PreviewArea area = BeginPreview(canvas);
  // Lengths across the panes and along each pane.
  const float across = panesAreRows ? area.height : area.width;
  const float along = panesAreRows ? area.width : area.height;
  // A line between two points given as (position across the panes, position along them).
  const auto line = [&](float a0, float l0, float a1, float l1) {
    // For rows the position across the panes is the y coordinate, for columns it is x. The code
    // below can thus work in one pair of axes for both kinds.
    if (panesAreRows) {
      canvas.DrawLine(l0, a0, l1, a1, area.stroke);
    } else {
      canvas.DrawLine(a0, l0, a1, l1, area.stroke);
    }
  };
  const std::vector<int> paneWeights = PaneWeights();
  // Weights 1 and 3 across a length of 400 give a unit of 100: panes of 100 and 300 with the
  // divider at 100.
  const float paneUnit = WeightUnit(paneWeights, across);
  float a = 0;
  for (std::size_t j = 0; j < paneWeights.size(); ++j) {
    const float paneLength = paneUnit * static_cast<float>(paneWeights[j]);
    // No divider before the first pane, as that would be the outer edge.
    if (j > 0) line(a, 0, a, along);
    const std::vector<int> elementWeights = ElementWeights(static_cast<int>(j));
    const float elementUnit = WeightUnit(elementWeights, along);
    float l = 0;
    // Starts at 1 because n elements have n - 1 lines between them. Weights 1, 2, 1 along 200 give
    // a unit of 50 and lines at 50 and 150.
    for (std::size_t k = 1; k < elementWeights.size(); ++k) {
      l += elementUnit * static_cast<float>(elementWeights[k - 1]);
      line(a, l, a + paneLength, l);
    }
    // Moved on only after the element lines, which start at this pane's own edge.
    a += paneLength;
  }
}

std::vector<int> WeightedLayoutEditor::PaneWeights() const {
  std::vector<int> weights;
  weights.reserve(paneWeightPickers_.size());
  for (const DivisionPicker* picker : paneWeightPickers_) weights.push_back(picker->Value());
  return weights;
}

std::vector<int> WeightedLayoutEditor::ElementWeights(int row) const {
  std::vector<int> weights;
  for (const DivisionPicker* picker : ElementWeightPickers(row)) weights.push_back(picker->Value());
  return weights;
}

float WeightedLayoutEditor::WeightUnit(const std::vector<int>& weights, float length) {
  float sum = 0;
  for (int weight : weights) sum += static_cast<float>(weight);
  // The test also covers an empty list and avoids dividing by zero. With weights 0 and 0 the unit
  // is the whole length, but each share is still 0.
  return sum > 0 ? length / sum : length;
}
