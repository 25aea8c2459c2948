/*
 * Checks a style wrapper that hands out standard icons at once and has the wrapped style build
 * them only when they are first used. A counting style sits underneath, so its counter shows when
 * the real icon is made: 0 after the request, 1 after the first use. One test compares the late
 * icons with those of a plain style, pixel by pixel; the other puts the wrapper on the application
 * and watches a toolbar.
 */
#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include "platform/drawing/DeferredIconStyle.h"
#include "platform/testkit/TestApplication.h"

namespace {

// The application's style that counts the standard icons it builds.
class CountingStyle : public QProxyStyle {
 public:
  // QProxyStyle takes ownership of its base style, so it gets a new style of the same name and not
  // the application's own object.
  CountingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    ++built;
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  // Mutable because standardIcon is const.
  mutable int built = 0;
};

class DeferredIconStyleTest : public QtTestBase {};

TEST_F(DeferredIconStyleTest, AStandardIconLoadsWhenFirstUsedAndDrawsAsTheStylesOwn) {
  struct Case {
    QStyle::StandardPixmap icon;
    Qt::LayoutDirection direction;
  };
  const Case cases[] = {{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
                        {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
                        {QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight},
                        {QStyle::SP_MessageBoxWarning, Qt::LeftToRight},
                        {QStyle::SP_ArrowBack, Qt::LeftToRight}};
  for (const Case& c : cases) {
    // A new pair for each case, so the counter starts at 0.
    auto* counting = new CountingStyle;
    DeferredIconStyle style(counting);
    // The expected icons come from a separate style, so building them does not raise the counter.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
    QStyleOption option;
    // The direction is given with the request, while the icon is built later, so the wrapper must
    // keep it until then. The arrow asked for in both directions checks this.
    option.direction = c.direction;
    const QIcon icon = style.standardIcon(c.icon, &option);
    EXPECT_EQ(counting->built, 0) << c.icon;

    const QIcon expected = plain->standardIcon(c.icon, &option);
    EXPECT_FALSE(icon.isNull()) << c.icon;
    EXPECT_EQ(icon.availableSizes(), expected.availableSizes()) << c.icon;
    EXPECT_EQ(icon.actualSize(QSize(64, 64)), expected.actualSize(QSize(64, 64))) << c.icon;
    for (const int size : {12, 16, 32}) {
      EXPECT_EQ(icon.pixmap(size, size).toImage(), expected.pixmap(size, size).toImage())
          << c.icon << " at " << size;
      EXPECT_EQ(icon.pixmap(size, size, QIcon::Disabled).toImage(),
                expected.pixmap(size, size, QIcon::Disabled).toImage())
          << c.icon << " at " << size;
    }
    // The size queries and six pixmaps, three sizes in two modes, share one load.
    EXPECT_EQ(counting->built, 1) << c.icon;
  }
}

TEST_F(DeferredIconStyleTest, AToolbarIsBuiltWithoutLoadingItsOverflowArrow) {
  const QString name = QApplication::style()->name();
  DeferredIconStyle::Install();
  // A second call must not wrap the wrapper again: the base style is still the original kind,
  // under its original name.
  DeferredIconStyle::Install();
  auto* installed = qobject_cast<DeferredIconStyle*>(QApplication::style());
  ASSERT_NE(installed, nullptr);
  EXPECT_EQ(qobject_cast<DeferredIconStyle*>(installed->baseStyle()), nullptr);
  EXPECT_EQ(installed->baseStyle()->name(), name);

  auto* counting = new CountingStyle;
  // QApplication owns the style it is given and deletes the one it replaces, so the installed
  // pointer must not be used from here on.
  QApplication::setStyle(new DeferredIconStyle(counting));
  // Built only now, so that the toolbar asks the counting style for its arrow.
  QToolBar bar;
  bar.resize(300, 30);
  // The name Qt itself gives to a toolbar's overflow button.
  auto* arrow = bar.findChild<QToolButton*>("qt_toolbar_ext_button");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(counting->built, 0);
  // Drawn, the arrow is the style's own.
  arrow->resize(16, 16);
  // The toolbar is never shown; grab paints the button off screen, and this painting is the first
  // use that loads the icon.
  arrow->grab();
  EXPECT_EQ(counting->built, 1);
}

}  // namespace
