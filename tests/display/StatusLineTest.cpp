#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

#include <cmath>
#include <string>

#include "DisplayTestKit.h"
#include "display/DisplayTexts.h"
#include "display/StatusLine.h"
#include "platform/FramePacer.h"
#include "platform/NamedColors.h"
#include "platform/Paint.h"
#include "platform/WidgetColors.h"

namespace {

struct Fixture {
  QApplication& application = TestApplication();
  QWidget parent;
  StatusLine status{parent};
};

// Where the centred label starts drawing `part` when it shows `shown` (part after `before`).
double StartOf(const QLabel& label, const std::string& shown, const std::string& before) {
  const QFontMetricsF metrics(label.font());
  const double width = 600;
  return (width - metrics.horizontalAdvance(QString::fromStdString(shown))) / 2 +
         metrics.horizontalAdvance(QString::fromStdString(before));
}

TEST(StatusLineTest, TheCentredTitleAndMessageStandStillWhileTheyBlink) {
  Fixture f;
  const QLabel& label = f.status.label();
  f.status.SetTitle("Engine · Default");
  f.status.Pulse();
  const std::string decorated = f.status.text();
  f.status.Pulse();
  const std::string plain = f.status.text();
  ASSERT_EQ(plain, "Engine · Default");
  ASSERT_NE(decorated, plain);
  EXPECT_LT(std::abs(StartOf(label, decorated, TitlePrefixText) - StartOf(label, plain, "")), 1.0);

  f.status.ShowMessage("Pump Valve");
  f.status.Pulse();
  const std::string message = f.status.text();
  f.status.Pulse();
  ASSERT_EQ(f.status.text(), "Pump Valve");
  EXPECT_LT(std::abs(StartOf(label, message, MessagePrefixText) - StartOf(label, "Pump Valve", "")),
            1.0);
}

TEST(StatusLineTest, AssistiveToolsReadTheTitleOrMessageWithoutTheBlink) {
  Fixture f;
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(&f.status.label());
  const auto heard = [label] { return label->text(QAccessible::Name).toStdString(); };
  f.status.SetTitle("Engine · Default");
  EXPECT_EQ(heard(), "Engine · Default");
  f.status.Pulse();
  EXPECT_EQ(heard(), "Engine · Default");
  f.status.ShowMessage("Pump Valve");
  for (int i = 0; i < 2; ++i) {
    f.status.Pulse();
    EXPECT_EQ(heard(), "Pump Valve") << i;
  }
  for (int i = 0; i <= MessageListCount; ++i) f.status.Pulse();
  EXPECT_EQ(heard(), "Engine · Default");
}

TEST(StatusLineTest, AFailedLinkShowsTheAlertColourWhateverTheMessage) {
  struct Case {
    bool message;
    bool failed;
    Color background;
    Color text;
  };
  const Case cases[] = {
      {false, false, NormalStatusColor, DefaultFillColor},
      {false, true, AlertColor, DefaultFillColor},
      {true, false, MessageColor, DefaultTextColor},
      {true, true, AlertColor, DefaultTextColor},
  };
  for (const Case& c : cases) {
    Fixture f;
    if (c.message) f.status.ShowMessage("Note");
    f.status.ShowLinkState(c.failed);
    EXPECT_EQ(f.status.backgroundColor(), c.background) << c.message << c.failed;
    EXPECT_EQ(WidgetColors::BackgroundColor(f.status.label()), c.background);
    EXPECT_EQ(WidgetColors::TextColor(f.status.label()), c.text);
  }
}

TEST(StatusLineTest, AHugeTitleOrMessageShowsOnlyTheStartALineCanShow) {
  Fixture f;
  // Two-byte characters, so a cut between bytes would show as a broken character.
  std::string huge;
  for (int i = 0; i < 1 << 20; ++i) huge += "\xC3\xA9";
  const std::string start(Paint::LaidOutPart(huge));
  ASSERT_EQ(QString::fromStdString(start).size(),
            static_cast<qsizetype>(Paint::MaxLaidOutCharacters));
  f.status.SetTitle(huge);
  FramePacer::RunFrameNow();
  EXPECT_EQ(f.status.text(), start);
  EXPECT_EQ(f.status.label().text(), QString::fromStdString(start));
  f.status.ShowMessage(huge);
  f.status.Pulse();
  FramePacer::RunFrameNow();
  EXPECT_EQ(f.status.transientMessage(), start);
  EXPECT_LE(f.status.label().text().size(), static_cast<qsizetype>(Paint::MaxLaidOutCharacters));
  f.status.Pulse();
  FramePacer::RunFrameNow();
  EXPECT_EQ(f.status.label().text(), QString::fromStdString(start));
}

}  // namespace
