/*
 * Each colour set on a widget lives twice: exactly, as a dynamic property that the getters read
 * back, and as palette roles that Qt draws with. The getters don't consult the palette, so a
 * palette changed elsewhere leaves their answer as it was. SetChildrenBackgroundColor touches the
 * palette alone, so BackgroundColor doesn't report it.
 */
#include "platform/drawing/WidgetColors.h"

#include <QPalette>
#include <QVariant>

namespace {

constexpr char kBackground[] = "quilletBackgroundColor";
constexpr char kText[] = "quilletTextColor";

void Store(QWidget& widget, const char* key, const Color& color) {
  // Setting an invalid QVariant removes a dynamic property, so None leaves no entry, and Load
  // reads that back as an empty list and returns None.
  widget.setProperty(key, color.IsNone()
                              ? QVariant()
                              : QVariant(QVariantList{color.R(), color.G(), color.B(), color.A()}));
}

Color Load(const QWidget& widget, const char* key) {
  QVariant v = widget.property(key);
  QVariantList c = v.toList();
  if (c.size() != 4) return Color::None();
  return Color(c[0].toDouble(), c[1].toDouble(), c[2].toDouble(), c[3].toDouble());
}

void SetBackgroundRoles(QPalette& palette, const Color& color) {
  palette.setColor(QPalette::Window, color.ToQColor());
  palette.setColor(QPalette::Base, color.ToQColor());
  palette.setColor(QPalette::Button, color.ToQColor());
}

}  // namespace

namespace WidgetColors {

void SetBackgroundColor(QWidget& widget, const Color& color) {
  Store(widget, kBackground, color);
  QPalette palette = widget.palette();
  if (color.IsNone()) {
    widget.setAutoFillBackground(false);
  } else {
    SetBackgroundRoles(palette, color);
    widget.setAutoFillBackground(true);
  }
  widget.setPalette(palette);
}

void SetChildrenBackgroundColor(QWidget& widget, const Color& color) {
  QPalette palette = widget.palette();
  SetBackgroundRoles(palette, color);
  // Children inherit the palette roles, while the widget itself is no longer filled with them.
  widget.setAutoFillBackground(false);
  widget.setPalette(palette);
}

Color BackgroundColor(const QWidget& widget) {
  return Load(widget, kBackground);
}

void SetTextColor(QWidget& widget, const Color& color) {
  Store(widget, kText, color);
  QPalette palette = widget.palette();
  // A default QPalette carries the application's colours, so None returns the text to those.
  QColor q = color.IsNone() ? QPalette().color(QPalette::WindowText) : color.ToQColor();
  palette.setColor(QPalette::WindowText, q);
  palette.setColor(QPalette::Text, q);
  palette.setColor(QPalette::ButtonText, q);
  widget.setPalette(palette);
}

Color TextColor(const QWidget& widget) {
  return Load(widget, kText);
}

}  // namespace WidgetColors
