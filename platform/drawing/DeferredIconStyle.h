#pragma once

#include <QProxyStyle>

// The application's style with its standard icons loaded when first used (DeferredIconEngine);
// everything else is the style's own. Installed before the first widget is made.
class DeferredIconStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // Takes ownership of `base`.
  explicit DeferredIconStyle(QStyle* base);

  // Wraps the application's current style, once per process.
  static void Install();

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
