/*
 * Draws one source as three texts copied when the row is built, so a later change of the source
 * shows only in a newly built row. Painting and the accessible name both read these copies.
 */
#include "config/SourceRow.h"

#include <QPainter>

#include <algorithm>

#include "config/ConfigTexts.h"
#include "link/DataSource.h"
#include "platform/drawing/Color.h"

SourceRow::SourceRow(const DataSource& source, QWidget* parent)
    : QWidget(parent), texts_{source.Name(), std::to_string(source.Port()), source.StatusText()} {
  setObjectName("sourceRow");
  setFixedHeight(RowHeight);
  setAccessibleName(QString::fromStdString(
      texts_[0] + SourceRowPartSeparator + SourcePortColumnCaption + " " + texts_[1] +
      SourceRowPartSeparator + SourceStateColumnCaption + " " + texts_[2]));
}

const std::string& SourceRow::Text(int column) const {
  // An index out of range gives the nearest column: -1 the name, 7 the state.
  return texts_[static_cast<std::size_t>(std::clamp(column, 0, 2))];
}

bool SourceRow::ShowsPortOf(const DataSource& source) const {
  return texts_[1] == std::to_string(source.Port());
}

QSize SourceRow::sizeHint() const {
  // The last column has no fixed width; 80 is its share of the hint, which makes 140 + 80 + 80 =
  // 300.
  return QSize(ColumnWidths[0] + ColumnWidths[1] + 80, RowHeight);
}

void SourceRow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  static const QColor text = Color::FromHex(SourceRowTextColorText).ToQColor();
  painter.setPen(text);
  const int lefts[3] = {0, ColumnWidths[0], ColumnWidths[0] + ColumnWidths[1]};
  // At a width of 300 the state gets 300 - 220 = 80; below 220 it gets 0, not a negative width.
  const int widths[3] = {ColumnWidths[0], ColumnWidths[1], std::max(0, width() - lefts[2])};
  for (int i = 0; i < 3; ++i) {
    // The name reads from the left; the port and the state are centred in their columns.
    const int align = (i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    painter.drawText(QRect(lefts[i] + 4, 0, std::max(0, widths[i] - 8), height()), align,
                     QString::fromStdString(texts_[static_cast<std::size_t>(i)]));
  }
}
