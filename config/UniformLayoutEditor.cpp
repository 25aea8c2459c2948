#include "config/UniformLayoutEditor.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "config/ConfigTexts.h"
#include "config/DivisionPicker.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/WidgetColors.h"

UniformLayoutEditor::UniformLayoutEditor(PaneContainer& container, CanvasView& surface,
                                         QWidget* parent)
    : LayoutEditorView(container, surface, parent) {
  BuildLayout();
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
    picker->setMinimumWidth(PickerWidth);
    stack->addWidget(picker);
    return picker;
  };
  rowsPicker_ = addPicker(GridRowsCaption, "rowsPicker");
  columnsPicker_ = addPicker(GridColumnsCaption, "columnsPicker");
}

void UniformLayoutEditor::OnPickerChanged() {
  AskRedraw();
}

void UniformLayoutEditor::Apply() {
  MatchPaneCount(rowsPicker_->Value());
  const int columns = columnsPicker_->Value();
  for (const auto& pane : container().panes()) {
    pane->SetWeight(1);
    if (columnsChosen_ || pane->elements().empty()) pane->EnsureElementCount(columns);
  }
}

void UniformLayoutEditor::Draw(Canvas& canvas) {
  const PreviewArea area = BeginPreview(canvas);
  const float w = area.width;
  const float h = area.height;
  const int rows = rowsPicker_->Value();
  for (int i = 1; i < rows; ++i) {
    const float y = static_cast<float>(i) * h / static_cast<float>(rows);
    canvas.DrawLine(0, y, w, y, area.stroke);
  }
  const int columns = columnsPicker_->Value();
  for (int i = 1; i < columns; ++i) {
    const float x = static_cast<float>(i) * w / static_cast<float>(columns);
    canvas.DrawLine(x, 0, x, h, area.stroke);
  }
}
