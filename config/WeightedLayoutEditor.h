#pragma once

#include <string>
#include <vector>

#include "config/LayoutEditorView.h"

class DivisionPicker;
class Notice;
class QPushButton;
class QVBoxLayout;

// The code that the rows and the columns editors share: one pane row per pane, holding the pane's
// element count, its weight and one weight per element; the subclasses draw the preview along
// their own axis. UI thread only.
class WeightedLayoutEditor : public LayoutEditorView {
  Q_OBJECT

 public:
  // Starts from the divisions that `container` holds; `caption` heads the editor.
  WeightedLayoutEditor(PaneContainer& container, CanvasView& surface, const std::string& caption,
                       QWidget* parent = nullptr);

  // Pane rows become panes (new ones at the end, extra ones dropped from the end), then every
  // pane takes its row's weight, element count and element weights.
  void Apply() override;

  // A new pane row numbered `index`, at count 1 and weight 1 (once ready, with one element
  // weight picker at weight 1). Does not redraw.
  void AddPaneRow(int index);
  // Drops the last pane row while there are at least two. Does not redraw.
  void RemoveLastPaneRow();
  // Appends one element weight picker at `weight` to row `pane`; its own selection runs nothing.
  void AddElementPicker(int pane, int index, int weight);
  // Any picker changed: every row gets as many element weight pickers as its count, then a redraw.
  void OnPickerChanged();
  // The add and remove buttons; the new number of panes is told (Notice), as the rows it adds
  // or drops show away from the button that keeps the focus.
  void OnAddPaneClicked();
  void OnRemovePaneClicked();

  int PaneRowCount() const { return static_cast<int>(paneRows_.size()); }
  DivisionPicker& ElementCountPicker(int row) const;
  DivisionPicker& PaneWeightPicker(int row) const;
  const std::vector<DivisionPicker*>& ElementWeightPickers(int row) const;
  QPushButton& AddButton() const { return *addButton_; }
  QPushButton& RemoveButton() const { return *removeButton_; }

 protected:
  // The preview of both kinds, drawn from the pickers: panes across the canvas by their weights
  // (stacked rows when panesAreRows, otherwise side by side columns), each pane's elements along
  // it by theirs. A divider between panes runs from edge to edge; an element line spans only its
  // own pane.
  void DrawDivisions(Canvas& canvas, bool panesAreRows) const;

 private:
  void BuildLayout(const std::string& caption);
  // A picker of this editor with its objectName, title and accessible name.
  DivisionPicker* MakePicker(const std::string& objectName, const std::string& title,
                             const std::string& name, QWidget* parent);
  // The editor's controls in the Tab order in which they show, from its first on: a picker made
  // later would come last. The page that places a new editor orders its controls with its own.
  void UpdateTabOrder();
  void TellPaneCount();
  // Appends the row with its element count and pane weight pickers (coloured here) and an empty
  // strip for its element weight pickers.
  void AppendRow(QWidget* row, DivisionPicker* count, DivisionPicker* weight);
  // The picker values that the preview draws: pane weights, and per pane its element weights.
  std::vector<int> PaneWeights() const;
  std::vector<int> ElementWeights(int row) const;
  // The length of one weight unit when `weights` share `length`. A hand-edited file may hold
  // weights that add up to nothing: the unit is then the whole length.
  static float WeightUnit(const std::vector<int>& weights, float length);

  std::vector<DivisionPicker*> elementCountPickers_;
  std::vector<DivisionPicker*> paneWeightPickers_;
  std::vector<std::vector<DivisionPicker*>> elementWeightPickers_;
  // Per row, the strip that holds (and colours) its element weight pickers.
  std::vector<QWidget*> elementWeightHosts_;
  std::vector<QWidget*> paneRows_;
  QVBoxLayout* paneRowsHost_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  Notice* paneNotice_ = nullptr;  // owned by the buttons' row, its Qt parent
  bool ready_ = false;
};
