#pragma once

#include <array>
#include <string>

#include <QWidget>

class DataSource;

// One row of the source list: the source's name, port and link state (with the reason of a
// failure that has one) in three columns of the list's widths, drawn as text (the list rebuilds
// a row whenever its source's state changes, so a row is cheap to make). Its accessible name
// holds the three texts, the port and the state after their columns' captions; as a row of its
// list it also tells whether it is selected.
class SourceRow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int RowHeight = 24;
  // Column widths shared with the header; the last column takes the rest.
  static constexpr std::array<int, 2> ColumnWidths = {140, 80};

  explicit SourceRow(const DataSource& source, QWidget* parent = nullptr);

  // The three texts, by column.
  const std::string& Text(int column) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<std::string, 3> texts_;
};
