/*
 * Puts a proxy over the application's style that answers icon requests with a deferred engine.
 */
#include "platform/drawing/DeferredIconStyle.h"

#include <QApplication>
#include <QStyleFactory>

#include "platform/drawing/DeferredIconEngine.h"

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

void DeferredIconStyle::Install() {
  QStyle* current = QApplication::style();
  if (current == nullptr || qobject_cast<DeferredIconStyle*>(current) != nullptr) return;
  // A fresh instance, because setStyle deletes the style it replaces.
  QStyle* base = QStyleFactory::create(current->name());
  if (base == nullptr) return;
  QApplication::setStyle(new DeferredIconStyle(base));
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
  // Hands over the base: with this style, loading would call this override again without end.
  return QIcon(new DeferredIconEngine(*baseStyle(), standardIcon, option, widget));
}
