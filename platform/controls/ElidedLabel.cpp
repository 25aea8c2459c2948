/*
 * The full text stays in the label and is shortened only while painting, so each repaint fits it
 * afresh to the current width. The small minimum width is what lets a layout squeeze the label
 * that far.
 */
#include "platform/controls/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace {
const QString kEllipsis = QStringLiteral("\u2026");
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
}

QSize ElidedLabel::minimumSizeHint() const {
  QSize hint = QLabel::minimumSizeHint();
  const QMargins margins = contentsMargins();
  // The margin lies on both sides: a 12 pixel ellipsis with a margin of 2 and no contents margins
  // needs 16.
  hint.setWidth(fontMetrics().horizontalAdvance(kEllipsis) + margins.left() + margins.right() +
                2 * margin());
  return hint;
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area =
      contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
  const QString shown = fontMetrics().elidedText(ShownText(), Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                        palette(), isEnabled(), shown, foregroundRole());
}
