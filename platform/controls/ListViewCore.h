#pragma once

#include <functional>
#include <vector>

#include <QScrollArea>
#include <QVBoxLayout>

// The untyped part of ListView: a header widget over a column of rows, and a selected row that a
// tap, code or the keyboard sets (the Up and Down arrows select the row above or below, scrolled
// into sight; with none selected, the first). Rows are built by the row template for each item.
class ListViewCore : public QScrollArea {
  Q_OBJECT

 public:
  explicit ListViewCore(QWidget* parent = nullptr);

  // The list takes ownership of the header (null removes it).
  void SetHeader(QWidget* header);
  QWidget* Header() const { return header_; }
  // The list that shows `widget` as one of its rows; null for any other widget.
  static ListViewCore* Holding(const QWidget& widget);
  int RowCount() const { return static_cast<int>(rows_.size()); }
  QWidget* RowWidget(int index) const;
  int SelectedIndex() const { return selected_; }
  // Taps on row i select it (for tests: the same as a user's tap).
  void TapRow(int index);

 signals:
  // The selection moved (to -1 for none), by tap or code.
  void selectionChanged(int index);
  void rowTapped(int index);

 protected:
  // Rebuilds all rows with the factory, then selects newSelection without raising a change when
  // the selected item stays the same (selectionMoved false).
  void RebuildRows(int count, const std::function<QWidget*(int)>& factory, int newSelection,
                   bool selectionMoved);
  // Puts the row that `make` builds in place of the row at the index.
  void ReplaceRow(int index, const std::function<QWidget*()>& make);
  void Select(int index);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // Runs a row template: a row that it returns null for is an empty widget.
  static QWidget* BuildRow(const std::function<QWidget*()>& make);
  void Highlight();
  // Tells a listening assistive tool that the row's selected state changed.
  void NotifySelected(int index);
  // Tells a listening assistive tool that the selected row has the focus, as the focused list
  // shows it.
  void NotifyFocused();
  QWidget* content_;
  QVBoxLayout* layout_;
  QWidget* header_ = nullptr;
  std::vector<QWidget*> rows_;
  int selected_ = -1;
};
