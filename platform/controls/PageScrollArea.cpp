/*
 * Whenever the application's focus moves to a widget inside the content, it scrolls that widget
 * into view; focus landing elsewhere, or nowhere, leaves the position alone.
 */
#include "platform/controls/PageScrollArea.h"

#include <QApplication>

PageScrollArea::PageScrollArea(QWidget* parent) : QScrollArea(parent) {
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(true);
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                        [this](QWidget*, QWidget* now) { Follow(now); });
}

PageScrollArea::~PageScrollArea() {
  disconnect(focusWatch_);
}

void PageScrollArea::Follow(QWidget* focus) {
  if (focus && widget() && widget()->isAncestorOf(focus)) ensureWidgetVisible(focus);
}
