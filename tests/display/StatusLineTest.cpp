#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

#include <cmath>
#include <string>
#include <vector>

#include "DisplayTestKit.h"
#include "display/DisplayTexts.h"
#include "display/StatusLine.h"
#include "link/LinkTexts.h"
#include "platform/drawing/NamedColors.h"
#include "platform/drawing/Paint.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/services/FramePacer.h"
#include "platform/testkit/AccessibleEvents.h"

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

// The colour shows a failed link; the label's description says the state in words.
TEST(StatusLineTest, AFailedLinkShowsTheAlertColourWhateverTheMessageAndTheStateIsSaid) {
  struct Case {
    bool message;
    LinkState state;
    Color background;
    Color text;
    const char* words;
  };
  const Case cases[] = {
      {false, LinkState::Online, NormalStatusColor, DefaultFillColor, OnlineStateText},
      {false, LinkState::Off, NormalStatusColor, DefaultFillColor, OffStateText},
      {false, LinkState::DeviceError, NormalStatusColor, DefaultFillColor, DeviceErrorStateText},
      {false, LinkState::Failed, AlertColor, DefaultFillColor, FailedStateText},
      {true, LinkState::Online, MessageColor, DefaultTextColor, OnlineStateText},
      {true, LinkState::Failed, AlertColor, DefaultTextColor, FailedStateText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words + std::string(c.message ? " with a message" : ""));
    Fixture f;
    f.status.SetTitle("Engine · Default");
    if (c.message) f.status.ShowMessage("Note");
    f.status.ShowLinkState(c.state);
    EXPECT_EQ(f.status.backgroundColor(), c.background);
    EXPECT_EQ(WidgetColors::BackgroundColor(f.status.label()), c.background);
    EXPECT_EQ(WidgetColors::TextColor(f.status.label()), c.text);
    EXPECT_EQ(f.status.linkFailed(), c.state == LinkState::Failed);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(&f.status.label());
    EXPECT_EQ(label->text(QAccessible::Name).toStdString(), "Engine · Default");
    EXPECT_EQ(label->text(QAccessible::Description).toStdString(), c.words);
  }
}

// Wherever the focus is, a reader hears each change of the links' worst state once: not the steps
// that repeat it, nor the blink of every list of values. Links that come up are no news at the
// first step; a link that fails from the start is.
TEST(StatusLineTest, EachChangeOfTheLinkStateIsToldOnceAndNoBlinkIsTold) {
  struct Case {
    const char* name;
    std::vector<LinkState> steps;
    std::vector<QString> told;
  };
  const Case cases[] = {
      {"links that come up", {LinkState::Online, LinkState::Online}, {}},
      {"a link failed from the start", {LinkState::Failed, LinkState::Failed}, {FailedStateText}},
      {"a failure and the recovery",
       {LinkState::Online, LinkState::Failed, LinkState::Failed, LinkState::Online,
        LinkState::Online},
       {FailedStateText, OnlineStateText}},
      {"a device error from the start and its end",
       {LinkState::DeviceError, LinkState::Online},
       {DeviceErrorStateText, OnlineStateText}},
      {"sources started and stopped",
       {LinkState::Off, LinkState::Online, LinkState::Off},
       {OnlineStateText, OffStateText}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    AccessibleEvents events;
    f.status.SetTitle("Engine · Default");
    for (const LinkState step : c.steps) {
      for (int i = 0; i < 3; ++i) f.status.Pulse();
      f.status.ShowLinkState(step);
      FramePacer::RunFrameNow();
    }
    EXPECT_EQ(events.Notifications(), c.told);
  }
}

// The blink of every list of values is drawn, never told: a listening reader would get an event
// for each (five a second from an instrument), also for a title that is still empty, which the
// label's text names.
TEST(StatusLineTest, TheBlinkIsDrawnAndSendsNoAccessibilityEvent) {
  for (const std::string title : {"", "Engine · Default"}) {
    SCOPED_TRACE(title);
    Fixture f;
    f.status.SetTitle(title);
    FramePacer::RunFrameNow();
    AccessibleEvents events;
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
      f.status.Pulse();
      FramePacer::RunFrameNow();
      shown.push_back(f.status.label().shownText().toStdString());
    }
    const std::string decorated = TitlePrefixText + title + TitleSuffixText;
    EXPECT_EQ(shown, (std::vector<std::string>{decorated, title, decorated, title}));
    EXPECT_TRUE(events.events.empty())
        << events.events.size() << " events, the first of " << events.events.front().type;
  }
}

// A title or message the user brought is heard once as it changes; one set quietly (a display
// that starts), a repeat, or the blink between its forms is not.
TEST(StatusLineTest, ATitleOrMessageIsToldOncePerChangeWhenAsked) {
  struct Step {
    const char* title;    // set as the title, when not null
    const char* message;  // shown, when not null
    bool tell;
  };
  const Step steps[] = {
      {"Main · Default", nullptr, false}, {"Main · Default", nullptr, true},
      {"Other · Default", nullptr, true}, {"Other · Default", nullptr, true},
      {"Main · Default", nullptr, false}, {nullptr, "Pump 3", true},
      {nullptr, "Pump 3", true},          {nullptr, "Pump 4", false},
      {nullptr, "Pump 3", true},          {"Other · Default", nullptr, true},
  };
  Fixture f;
  AccessibleEvents events;
  for (const Step& step : steps) {
    if (step.title) f.status.SetTitle(step.title, step.tell);
    if (step.message) f.status.ShowMessage(step.message, step.tell);
    for (int i = 0; i < 3; ++i) f.status.Pulse();
    FramePacer::RunFrameNow();
  }
  EXPECT_EQ(events.Notifications(),
            (std::vector<QString>{"Other · Default", "Pump 3", "Pump 3", "Other · Default"}));
}

// A title wider than the line shows its start and ends with "…", as a plain label showing the
// elided text does, in whatever font the label has; what assistive tools read stays whole.
TEST(StatusLineTest, ATitleWiderThanTheLineShowsItsStartAndEndsWithAnEllipsis) {
  TestApplication();
  QWidget parent;
  parent.resize(240, 100);
  StatusLine status(parent);
  QLabel& label = status.label();
  ASSERT_EQ(label.width(), 240);
  std::string title = "Engine room starboard";
  while (QFontMetrics(label.font()).horizontalAdvance(QString::fromStdString(title)) < 3 * 240) {
    title += " and port";
  }
  title += " · Default";
  status.SetTitle(title);
  FramePacer::RunFrameNow();

  const QString elided =
      QFontMetrics(label.font())
          .elidedText(QString::fromStdString(title), Qt::ElideRight, label.contentsRect().width());
  ASSERT_TRUE(elided.endsWith(QStringLiteral("\u2026")));
  ASSERT_TRUE(QString::fromStdString(title).startsWith(elided.chopped(1)));
  QLabel expected(elided);
  expected.setFont(label.font());
  expected.setAlignment(label.alignment());
  expected.setContentsMargins(label.contentsMargins());
  expected.setFixedSize(label.size());
  WidgetColors::SetBackgroundColor(expected, status.backgroundColor());
  WidgetColors::SetTextColor(expected, status.textColor());
  EXPECT_EQ(label.grab().toImage(), expected.grab().toImage());
  EXPECT_EQ(label.text().toStdString(), title);
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&label);
  EXPECT_EQ(node->text(QAccessible::Name).toStdString(), title);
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
