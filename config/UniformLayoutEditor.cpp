/*
 * Edits a layout as rows of equally wide columns, with one picker for the rows and one for the
 * columns. The pickers start from the container's panes, and a change in either only asks for a
 * redraw; the panes themselves are changed in Apply. Draw and Apply both take a row's column count
 * from ColumnsOnSave, which keeps uneven rows as they are until the user picks a column count.
 */
#include "config/UniformLayoutEditor.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "config/ConfigTexts.h"
#include "config/DivisionPicker.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/Color.h"
#include "platform/drawing/WidgetColors.h"

UniformLayoutEditor::UniformLayoutEditor(PaneContainer& container, CanvasView& surface,
                                         QWidget* parent)
    : LayoutEditorView(container, surface, parent) {
  BuildLayout();
  // An empty container stays at this 1 by 1 start; otherwise the first pane alone gives the column
  // count shown, even when other rows differ.
  rowsPicker_->SetValue(1);
  columnsPicker_->SetValue(1);
  const auto& panes = container.panes();
  if (!panes.empty()) {
    rowsPicker_->SetValue(static_cast<int>(panes.size()));
    const std::size_t count = panes.front()->elements().size();
    if (count > 0) columnsPicker_->SetValue(static_cast<int>(count));
  }
  // Wired only now: the selections above are the stored divisions, not the user's.
  connect(rowsPicker_, &Picker::selectedIndexChanged, this, [this] { OnPickerChanged(); });
  connect(columnsPicker_, &Picker::selectedIndexChanged, this, [this] {
    columnsChosen_ = true;
    OnPickerChanged();
  });
  // No handler was connected while the pickers were set, so the first preview has to be asked for
  // here.
  AskRedraw();
}

void UniformLayoutEditor::BuildLayout() {
  auto* host = new QWidget(this);
  auto* stack = new QVBoxLayout(host);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  root_->addWidget(host, 0, 0, Qt::AlignLeft | Qt::AlignTop);

  const auto addPicker = [this, host, stack](const char* caption, const char* name) {
    auto* label = new QLabel(caption, host);
    label->setObjectName(QString(name) + "Caption");
    stack->addWidget(label);
    // The grid editor's pickers share the element count colour of the other editors.
    auto* picker = new DivisionPicker(caption, host);
    WidgetColors::SetBackgroundColor(*picker, Color::FromHex(ElementCountPickerColorText));
    picker->setObjectName(name);
    stack->addWidget(picker);
    label->setBuddy(picker);  // readers take the caption as the picker's label
    return picker;
  };
  rowsPicker_ = addPicker(GridRowsCaption, "rowsPicker");
  columnsPicker_ = addPicker(GridColumnsCaption, "columnsPicker");
}

void UniformLayoutEditor::OnPickerChanged() {
  AskRedraw();
}

int UniformLayoutEditor::ColumnsOnSave(int row) const {
  const auto& panes = container().panes();
  const auto index = static_cast<std::size_t>(row);
  // With stored rows of 2 and 3 elements and the column picker untouched, row 0 gives 2, row 1
  // gives 3, and an added row 2 gives the picker's 2. Once the user has chosen 4, each row gives
  // 4.
  if (columnsChosen_ || index >= panes.size() || panes[index]->elements().empty()) {
    return columnsPicker_->Value();
  }
  return static_cast<int>(panes[index]->elements().size());
}

void UniformLayoutEditor::Apply() {
  // The pane count comes first, as the loop below sets the weight and elements of the panes that
  // are there afterwards.
  MatchPaneCount(rowsPicker_->Value());
  const auto& panes = container().panes();
  for (std::size_t i = 0; i < panes.size(); ++i) {
    const int columns = ColumnsOnSave(static_cast<int>(i));
    panes[i]->SetWeight(1);
    if (static_cast<std::size_t>(columns) != panes[i]->elements().size()) {
      panes[i]->EnsureElementCount(columns);
    }
  }
}

void UniformLayoutEditor::Draw(Canvas& canvas) {
  const PreviewArea area = BeginPreview(canvas);
  const float w = area.width;
  const float h = area.height;
  const int rows = rowsPicker_->Value();
  const auto rowEdge = [h, rows](int i) {
    return static_cast<float>(i) * h / static_cast<float>(rows);
  };
  for (int i = 1; i < rows; ++i) canvas.DrawLine(0, rowEdge(i), w, rowEdge(i), area.stroke);
  // Each run of neighbouring rows with the same count shares its column lines.
  for (int first = 0; first < rows;) {
    // For counts 2, 2, 3 and a height of 300, the first run draws one line at w/2 from 0 to 200,
    // the second two lines at w/3 and 2w/3 from 200 to 300.
    const int columns = ColumnsOnSave(first);
    int end = first + 1;
    while (end < rows && ColumnsOnSave(end) == columns) ++end;
    for (int i = 1; i < columns; ++i) {
      const float x = static_cast<float>(i) * w / static_cast<float>(columns);
      canvas.DrawLine(x, rowEdge(first), x, rowEdge(end), area.stroke);
    }
    first = end;
  }
}
