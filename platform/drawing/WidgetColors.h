#pragma once

#include <QWidget>

#include "platform/drawing/Color.h"

// Background and text colours of any widget, kept exactly (None included) as the toolkit's views
// keep them. None clears the background (the parent shows through).
namespace WidgetColors {
void SetBackgroundColor(QWidget& widget, const Color& color);
Color BackgroundColor(const QWidget& widget);
void SetTextColor(QWidget& widget, const Color& color);
Color TextColor(const QWidget& widget);
// The background colour that the widget's children draw with (a picker's field, for one), while
// the widget itself paints none: one setting for many children, cheaper than one each.
void SetChildrenBackgroundColor(QWidget& widget, const Color& color);
}  // namespace WidgetColors
