#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>

#include <optional>

// A style's standard icon that is loaded when it is first drawn or asked about, then answers
// exactly as the loaded icon does. Loading an icon reads its image files, and the first one
// makes the toolkit look through every image plugin: too dear for icons built at start and
// rarely shown, such as a toolbar's overflow arrow. UI thread only.
class DeferredIconEngine : public QIconEngine {
 public:
  // `style` gives the icon; `option` and `widget` are as handed to QStyle::standardIcon (the
  // option is copied, the widget is not used once it is gone).
  DeferredIconEngine(const QStyle& style, QStyle::StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override;
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
               QIcon::State state) override;
  QIconEngine* clone() const override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QString iconName() override;
  bool isNull() override;

  bool loaded() const { return loaded_.has_value(); }

 private:
  QIcon& Loaded();

  QPointer<const QStyle> style_;
  QStyle::StandardPixmap icon_;
  std::optional<QStyleOption> option_;
  QPointer<const QWidget> widget_;
  std::optional<QIcon> loaded_;
};
