/*
 * Checks the behaviour shared by the display elements: reading settings, taking values, colour
 * sets, gestures, the refresh message and copying. A test writes element sections as XML, has a
 * fake host build one screen with one pane from them, and then looks at the elements, their
 * settings nodes and what the host recorded. Values travel in two steps: BindSource looks up the
 * position of an element's channel in the source's names, and TakeValues then reads the value at
 * that position. Without a position an element shows its placeholder. Sources and host flags that
 * must be known while elements are built are set before Build.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLocale>
#include <QObject>
#include <QTest>

#include "DisplayTestKit.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/HubMessages.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/ProportionalLayout.h"
#include "display/ValueTileElement.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/services/MessageHub.h"
#include "platform/testkit/RecordingCanvas.h"

namespace {

// One screen with one pane holding the given element sections.
std::string OnePane(const std::string& elements) {
  return "<ScreenTag0 name=\"S\" kind=\"1\"><PaneTag0 weight=\"1\">" + elements +
         "</PaneTag0></ScreenTag0>";
}

// The host is declared before the screen, so the screen and its elements are destroyed first,
// while the hub and profile they use still exist. Build is a separate step so that a test can
// prepare the host beforehand.
struct Fixture {
  explicit Fixture(const std::string& elements) : host(OnePane(elements)) {}
  void Build() { screen = host.BuildScreen(0); }
  // Valid only after Build, and only for the first pane. The reference ends with the element, for
  // instance when that is replaced.
  DisplayElement& At(int i) const { return *screen->panes()[0]->elements()[i]; }
  FakeScreenHost host;
  std::unique_ptr<PaneContainer> screen;
};

// Element 0 leaves the optional attributes out and element 1 gives texts that are no numbers. Both
// must end up with the same defaults and without an alert; a channel index of -1 means no position
// is known.
TEST(DisplayElementTest, MissingOptionalSettingsTakeTheirDefaults) {
  Fixture f(
      "<E name=\"n\" caption=\"c\" kind=\"0\" decimals=\"2\"/>"
      "<E name=\"m\" kind=\"0\" decimals=\"0\" textScale=\"big\" weight=\"w\" sourceId=\"?\"/>");
  f.Build();
  for (int i : {0, 1}) {
    EXPECT_EQ(f.At(i).textScale(), 1.0);
    EXPECT_EQ(f.At(i).weight(), 1);
    EXPECT_EQ(f.At(i).sourceId(), 0);
    EXPECT_EQ(f.At(i).channelIndex(), -1);
    EXPECT_TRUE(f.At(i).firstDraw());
    EXPECT_TRUE(f.At(i).settingsEnabled());
  }
  EXPECT_EQ(f.At(0).numberFormat(), "0.00");
  EXPECT_EQ(f.At(1).numberFormat(), "0");
  EXPECT_TRUE(f.host.alerts.empty());
}

TEST(DisplayElementTest, AMissingDecimalsShowsTheAlertAndKeepsTheElementWithWeightZero) {
  Fixture f("<E name=\"speed\" caption=\"Speed\" kind=\"0\" weight=\"3\"/>");
  f.Build();
  ASSERT_EQ(f.host.alerts.size(), 1u);
  EXPECT_EQ(f.host.alerts[0].title, ErrorAlertTitle);
  // rfind from position 0 returning 0 means "starts with". The rest of the message, after the
  // separator, is left open.
  EXPECT_EQ(f.host.alerts[0].message.rfind(
                std::string(ElementLoadErrorText) + "speed" + ElementLoadErrorSeparator, 0),
            0u);
  EXPECT_EQ(f.host.alerts[0].button, AcknowledgeButtonText);
  DisplayElement& element = f.At(0);
  EXPECT_EQ(element.caption(), "Speed");
  // The file says 3, but the failed load leaves the weight at 0, so the element takes no share of
  // the pane while it stays in the list and can still be reached.
  EXPECT_EQ(element.weight(), 0);
  EXPECT_EQ(element.numberFormat(), "");
  EXPECT_FALSE(element.firstDraw());
  EXPECT_EQ(f.screen->layout().count(), 1);
}

// Only the pattern is limited. The number 2000000000 fits an int and is kept as read, but a
// pattern with that many zeros would take gigabytes. A negative count gives "0" and is likewise
// stored unchanged, as "-4".
TEST(DisplayElementTest, NumberPatternFollowsDecimalsAndHugeDecimalsAreClamped) {
  EXPECT_EQ(DisplayElement::BuildNumberFormat(0), "0");
  EXPECT_EQ(DisplayElement::BuildNumberFormat(3), "0.000");
  Fixture f("<E name=\"n\" kind=\"0\" decimals=\"2000000000\"/>");
  f.Build();
  EXPECT_EQ(f.At(0).decimals(), 2000000000);
  EXPECT_EQ(f.At(0).numberFormat(), DisplayElement::BuildNumberFormat(DisplayElement::MaxDecimals));
  f.At(0).SetDecimals(-4);
  EXPECT_EQ(f.At(0).numberFormat(), "0");
  EXPECT_STREQ(f.At(0).settings().attribute("decimals").value(), "-4");
}

TEST(DisplayElementTest, SettersRewriteTheirAttributes) {
  Fixture f("<E name=\"n\" kind=\"0\" decimals=\"1\"/>");
  f.Build();
  DisplayElement& e = f.At(0);
  e.SetChannelName("depth");
  e.SetCaption("Depth");
  e.SetKind(7);
  e.SetDecimals(3);
  e.SetWeight(2);
  e.SetSourceId(5);
  e.SetTextScale(1.5);
  const pugi::xml_node s = e.settings();
  EXPECT_STREQ(s.attribute("name").value(), "depth");
  EXPECT_STREQ(s.attribute("caption").value(), "Depth");
  EXPECT_STREQ(s.attribute("kind").value(), "7");
  EXPECT_STREQ(s.attribute("decimals").value(), "3");
  EXPECT_STREQ(s.attribute("weight").value(), "2");
  EXPECT_STREQ(s.attribute("sourceId").value(), "5");
  EXPECT_EQ(e.numberFormat(), "0.000");
  EXPECT_EQ(e.textScale(), 1.5);
  // Checked only for being present, so the way 1.5 is written as text is left open.
  EXPECT_FALSE(std::string(s.attribute("textScale").value()).empty());
}

// ---- Value road ----

struct RoadFixture : Fixture {
  // Four elements for four outcomes: 0 and 3 name channels of source 1, 1 asks source 1 for a
  // channel it never lists, and 2 names a source id that does not exist. The sources are added
  // before Build, so the elements can find them as they are built.
  RoadFixture()
      : Fixture(
            "<E name=\"b\" kind=\"0\" decimals=\"1\" sourceId=\"1\"/>"
            "<E name=\"zz\" kind=\"0\" decimals=\"1\" sourceId=\"1\"/>"
            "<E name=\"b\" kind=\"0\" decimals=\"1\" sourceId=\"9\"/>"
            "<E name=\"c\" kind=\"0\" decimals=\"1\" sourceId=\"1\"/>") {
    source = &host.AddSource(1);
    other = &host.AddSource(2);
    Build();
  }
  ListSource* source;
  ListSource* other;
};

TEST(ValueRoadTest, ABoundElementTakesItsChannelFromEveryListOfValues) {
  RoadFixture f;
  f.source->SetLists({"a", "b", "c"}, {1.0, 2.5, 3.0}, {"1", "2.5", "3"});
  // The position comes from the names: "b" is second in a, b, c, hence index 1, and "c" gets 2.
  // TakeValues then reads 2.5 and 3.0 by these indexes, without comparing names again.
  f.screen->BindSource(*f.source);
  EXPECT_EQ(f.At(0).channelIndex(), 1);
  EXPECT_EQ(f.At(1).channelIndex(), -1);
  EXPECT_EQ(f.At(3).channelIndex(), 2);
  f.screen->TakeValues(*f.source);
  EXPECT_EQ(f.At(0).value(), 2.5);
  EXPECT_EQ(f.At(0).text(), "2.5");
  EXPECT_EQ(f.At(3).value(), 3.0);
  EXPECT_EQ(f.At(1).text(), "-.-");  // no such channel: the placeholder
  EXPECT_EQ(f.At(2).text(), "-.-");  // no source with id 9: the placeholder
}

TEST(ValueRoadTest, AssistiveToolsHearTheCaptionAndThenWhatTheElementShows) {
  RoadFixture f;
  // Asks through the accessibility interface of the element's canvas, the way a screen reader
  // would, and not through the element's own getters.
  const auto heard = [&f](int i, QAccessible::Text text) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&f.At(i).canvasView());
    return node->text(text).toStdString();
  };
  f.At(0).SetCaption("Speed");
  f.source->SetLists({"a", "b", "c"}, {1.0, 2.5, 3.0}, {"1", "2.5", "3"});
  f.screen->BindSource(*f.source);
  f.screen->TakeValues(*f.source);
  EXPECT_EQ(heard(0, QAccessible::Name), "Speed");
  EXPECT_EQ(heard(0, QAccessible::Description), "2.5");
  EXPECT_EQ(heard(0, QAccessible::Value), "2.5");
  // Without a caption the channel names the element.
  EXPECT_EQ(heard(3, QAccessible::Name), "c");
  EXPECT_EQ(heard(1, QAccessible::Description), "-.-");
  // New values under the same names need no new bind, as the positions still hold.
  f.source->SetValues({1.0, 7.25, 3.0}, {"1", "7.25", "3"});
  f.screen->TakeValues(*f.source);
  // The spoken text is the formatted one and not the source's "7.25". A double holds 7.25 exactly,
  // so 7.3 shows that halves are rounded up here and not to the even digit.
  EXPECT_EQ(heard(0, QAccessible::Description), "7.3");
  EXPECT_EQ(heard(0, QAccessible::Value), "7.3");
}

TEST(ValueRoadTest, ListsOfAnotherSourceDoNotTouchABoundElement) {
  RoadFixture f;
  f.source->SetLists({"a", "b"}, {1, 2}, {"1", "2"});
  f.screen->BindSource(*f.source);
  f.screen->TakeValues(*f.source);
  // The other source also has a "b", but at index 0 and with value 99. If the element listened to
  // it, both checks below would show that.
  f.other->SetLists({"b"}, {99}, {"99"});
  f.screen->BindSource(*f.other);
  f.screen->TakeValues(*f.other);
  EXPECT_EQ(f.At(0).value(), 2);
  EXPECT_EQ(f.At(0).channelIndex(), 1);
}

TEST(ValueRoadTest, AShortListOfValuesGivesTheNoValueState) {
  RoadFixture f;
  f.source->SetLists({"a", "b", "c"}, {1, 2, 3}, {"1", "2", "3"});
  f.screen->BindSource(*f.source);
  f.screen->TakeValues(*f.source);
  EXPECT_EQ(f.At(3).value(), 3);
  // The names stay, but indexes 1 and 2 now lie beyond a list of one value. Both elements must
  // fall back to the placeholder and not keep their old numbers.
  f.source->SetValues({1}, {"1"});
  f.screen->TakeValues(*f.source);
  EXPECT_EQ(f.At(0).text(), "-.-");
  EXPECT_EQ(f.At(3).text(), "-.-");
}

// A kind that adds nothing, to watch the base and the order of its hooks.
class PlainElement : public DisplayElement {
 public:
  using DisplayElement::DisplayElement;
  // Records the decimals as they are at the time of the call, so the log also shows that they were
  // read before this hook ran.
  void OnNoValue() override { hooks.push_back("OnNoValue:" + std::to_string(decimals())); }
  void ReadKindSettings() override { hooks.push_back("ReadKindSettings"); }
  void OnValueChanged() override { hooks.push_back("OnValueChanged:" + text()); }
  std::vector<std::string> hooks;
};

TEST(ValueRoadTest, AValueWithoutATextTakesTheEmptyText) {
  RoadFixture f;
  // Three values but one text: index 2 has a value and no text to go with it.
  f.source->SetLists({"a", "b", "c"}, {1, 2, 3}, {"1"});
  // The node is only a handle into this document, so the document is declared first and outlives
  // the element made from it.
  pugi::xml_document scratch;
  pugi::xml_node node = scratch.append_child("E");
  node.append_attribute("name") = "c";
  node.append_attribute("kind") = "30";
  node.append_attribute("decimals") = "4";
  node.append_attribute("sourceId") = "1";
  // Make constructs the object and then initialises it. A constructor's virtual calls would not
  // reach the overrides of a derived class, so the two hooks logged before any value depend on
  // this second step. The element is not part of the screen, so it is bound and fed directly
  // below.
  std::unique_ptr<PlainElement> plain = DisplayElement::Make<PlainElement>(node, *f.screen);
  plain->BindSource(*f.source);
  // Replaced by the empty text below, which proves that the missing text is written and not merely
  // skipped.
  plain->SetText("stale");
  plain->TakeValues(*f.source);
  EXPECT_EQ(plain->value(), 3);
  EXPECT_EQ(plain->text(), "");
  EXPECT_EQ(plain->hooks,
            (std::vector<std::string>{"OnNoValue:4", "ReadKindSettings", "OnValueChanged:"}));
}

TEST(ValueRoadTest, SourceIdChangesBindOnlyAtTheNextBind) {
  RoadFixture f;
  f.source->SetLists({"a", "b"}, {1, 2}, {"1", "2"});
  f.screen->BindSource(*f.source);
  DisplayElement& e = f.At(0);
  // An unknown id drops the source and the position at once, so the old index cannot be applied to
  // another source's list.
  e.SetSourceId(77);
  EXPECT_EQ(e.source(), nullptr);
  EXPECT_EQ(e.channelIndex(), -1);
  f.screen->TakeValues(*f.source);
  EXPECT_EQ(e.text(), "-.-");
  e.SetSourceId(1);
  // The source is found again at once, but its names are not looked up here; hence the placeholder
  // until BindSource.
  EXPECT_EQ(e.source(), f.source);
  f.screen->TakeValues(*f.source);
  EXPECT_EQ(e.text(), "-.-");  // channel position unknown until the next bind
  f.screen->BindSource(*f.source);
  f.screen->TakeValues(*f.source);
  EXPECT_EQ(e.value(), 2);
}

TEST(ValueRoadTest, ASingleValueReachesAnElementWithoutASource) {
  RoadFixture f;
  // No lists were set and nothing was bound: this road finds the element by its channel name alone
  // and stops at the first match.
  f.screen->DeliverValue("b", "4.25", 4.25);
  EXPECT_EQ(f.At(0).value(), 4.25);
  EXPECT_EQ(f.At(0).text(), "4.3");  // the tile's own formatting, not the delivered text
  EXPECT_EQ(f.At(2).value(), 0);     // only the first "b" of the pane
}

TEST(ValueRoadTest, ARemovedSourceIsNeverReachedAgain) {
  RoadFixture f;
  f.source->SetLists({"a", "b"}, {1, 2}, {"1", "2"});
  f.screen->BindSource(*f.source);
  // The profile hands the source over to the caller, so it lives on to the end of the test. The
  // elements must forget it on removal, not on its destruction.
  std::unique_ptr<ProtocolSource> removed = f.host.profile().RemoveSource(*f.source);
  ASSERT_TRUE(removed);
  EXPECT_EQ(f.At(0).source(), nullptr);
  EXPECT_EQ(f.At(0).channelNames(), nullptr);
  f.screen->TakeValues(*f.other);
  EXPECT_EQ(f.At(0).text(), "-.-");
}

// Both sides must be larger than one pixel: 1 x 50 and 50 x 1 still lay out nothing, while 2 x 2
// does once.
TEST(ValueRoadTest, RefreshLaysOutOnlyWhenTheCanvasIsLargerThanOnePixel) {
  struct CountingElement : DisplayElement {
    using DisplayElement::DisplayElement;
    void Layout() override {
      DisplayElement::Layout();
      ++layouts;
    }
    int layouts = 0;
  };
  RoadFixture f;
  pugi::xml_document scratch;
  pugi::xml_node node = scratch.append_child("E");
  node.append_attribute("kind") = "0";
  node.append_attribute("decimals") = "0";
  std::unique_ptr<CountingElement> e = DisplayElement::Make<CountingElement>(node, *f.screen);
  const struct {
    QSize size;
    int added;
  } cases[] = {{QSize(1, 1), 0}, {QSize(1, 50), 0}, {QSize(50, 1), 0}, {QSize(2, 2), 1}};
  for (const auto& c : cases) {
    e->canvasView().setFixedSize(c.size);
    // Counted after the resize, so a layout that the new size itself may cause is not taken for
    // one made by Refresh.
    const int before = e->layouts;
    e->Refresh();
    EXPECT_EQ(e->layouts - before, c.added) << c.size.width() << "x" << c.size.height();
  }
}

TEST(ValueRoadTest, AReplacementIsBoundAndStartsWithoutAValue) {
  RoadFixture f;
  f.source->SetLists({"a", "b", "c"}, {1, 2, 3}, {"1", "2", "3"});
  f.screen->BindSource(*f.source);
  f.screen->TakeValues(*f.source);
  DisplayElement& old = f.At(0);
  // The copy is changed while it is still detached. Its channel "c" and its value 9 are there to
  // show what ReplaceElement does with them: it looks up index 2 without a separate BindSource and
  // discards the value.
  std::unique_ptr<DisplayElement> copy = old.CopyAsKind(0);
  copy->SetChannelName("c");
  copy->SetValue("9", 9);
  // Taken before the move, because the screen owns the element afterwards and the unique_ptr is
  // empty.
  DisplayElement* added = copy.get();
  ASSERT_TRUE(f.screen->ReplaceElement(old, std::move(copy)));
  EXPECT_EQ(added->channelIndex(), 2);
  EXPECT_EQ(added->text(), "-.-");
  f.screen->TakeValues(*f.source);
  EXPECT_EQ(added->value(), 3);
}

// ---- Colours ----

TEST(ColorSetTest, PrimaryAttributesApplyAndEmptyOnesKeepTheColour) {
  Fixture f(
      "<E name=\"n\" kind=\"0\" decimals=\"0\" fillColor=\"#FF112233\" textColor=\"\""
      " frameColor=\"\"/>");
  f.Build();
  DisplayElement& e = f.At(0);
  EXPECT_EQ(e.fillColor(), Color::FromHex("#FF112233"));
  // The text colour has no default to fall back on, so an empty attribute leaves it unset, while
  // the empty frame colour gives the default one.
  EXPECT_TRUE(e.textColor().IsNone());
  EXPECT_EQ(e.frameColor(), Color::FromHex(DefaultElementFrameColorText));
}

TEST(ColorSetTest, TheSecondarySetHasDefaultsAndItsSettersWriteTheAltAttributes) {
  Fixture f(
      "<E name=\"n\" kind=\"0\" decimals=\"0\" fillColor=\"#FF112233\""
      " textColor=\"#FF445566\" frameColor=\"#FF778899\"/>");
  f.Build();
  DisplayElement& e = f.At(0);
  // None of the alt attributes is in the section, so the switch shows the defaults and not the
  // primary colours.
  f.screen->SetPrimaryColorSet(false);
  EXPECT_FALSE(e.primaryColorSet());
  EXPECT_EQ(e.fillColor(), Color::FromHex(DefaultAltFillColorText));
  EXPECT_EQ(e.textColor(), Color::FromHex(DefaultAltTextColorText));
  EXPECT_EQ(e.frameColor(), Color::FromHex(DefaultAltFrameColorText));
  // The setters write to the set in use. The primary fillColor attribute must stay as it was, so
  // that switching back shows #FF112233 again and switching once more shows navy.
  e.SetFillColor(Colors::Navy);
  e.SetTextColor(Colors::Yellow);
  e.SetFrameColor(Colors::Silver);
  const pugi::xml_node s = e.settings();
  EXPECT_EQ(std::string(s.attribute("altFillColor").value()), Colors::Navy.ToHex());
  EXPECT_EQ(std::string(s.attribute("altTextColor").value()), Colors::Yellow.ToHex());
  EXPECT_EQ(std::string(s.attribute("altFrameColor").value()), Colors::Silver.ToHex());
  EXPECT_STREQ(s.attribute("fillColor").value(), "#FF112233");
  f.screen->SetPrimaryColorSet(true);
  EXPECT_EQ(e.fillColor(), Color::FromHex("#FF112233"));
  EXPECT_EQ(e.frameColor(), Color::FromHex("#FF778899"));
  f.screen->SetPrimaryColorSet(false);
  EXPECT_EQ(e.fillColor(), Colors::Navy);
}

TEST(ColorSetTest, ElementsReadThePagesFlagWhenBuilt) {
  Fixture f("<E name=\"n\" kind=\"0\" decimals=\"0\" fillColor=\"#FF112233\"/>");
  // Set before Build, since an element takes the flag over while it is built; nothing switches the
  // screen afterwards.
  f.host.SetPrimaryColorSet(false);
  f.Build();
  EXPECT_FALSE(f.At(0).primaryColorSet());
  EXPECT_EQ(f.At(0).fillColor(), Color::FromHex(DefaultAltFillColorText));
}

// ---- Gestures ----

TEST(GestureTest, DoubleTapOpensSettingsOnlyWhenUnlockedAndEnabled) {
  Fixture f("<E name=\"n\" kind=\"0\" decimals=\"0\"/>");
  f.Build();
  DisplayElement& e = f.At(0);
  e.canvasView().InjectDoubleTap();
  ASSERT_EQ(f.host.openedSettings.size(), 1u);
  EXPECT_EQ(f.host.openedSettings[0], &e);
  f.host.SetLocked(true);
  e.canvasView().InjectDoubleTap();
  EXPECT_EQ(f.host.openedSettings.size(), 1u);
  EXPECT_EQ(f.host.unlockRequests, 0);  // this platform is not LockedTapPlatform
  // Unlocked again, so that the next double tap is stopped by the settings flag alone.
  f.host.SetLocked(false);
  e.SetSettingsEnabled(false);
  e.canvasView().InjectDoubleTap();
  EXPECT_EQ(f.host.openedSettings.size(), 1u);
}

TEST(GestureTest, ReturnOpensTheSettingsOrAsksOnceToUnlock) {
  struct Case {
    bool locked;
    std::size_t opened;
    int unlockRequests;
  };
  // The two outcomes exclude each other: the key opens the settings when unlocked, and asks to
  // unlock, without opening anything, when locked.
  const Case cases[] = {{false, 1, 0}, {true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locked);
    Fixture f("<E name=\"n\" kind=\"0\" decimals=\"0\"/>");
    f.Build();
    f.host.SetLocked(c.locked);
    QTest::keyClick(&f.At(0).canvasView(), Qt::Key_Return);
    EXPECT_EQ(f.host.openedSettings.size(), c.opened);
    EXPECT_EQ(f.host.unlockRequests, c.unlockRequests);
    EXPECT_FALSE(f.At(0).gestureToggle());  // the next hold asks again
  }
}

// The toggle flips with each event while locked, and only the flip to true asks. Of five events
// the first, third and fifth ask, which makes 3. An event while unlocked leaves the toggle alone,
// so the count starts at the first locked one.
TEST(GestureTest, TheSecondGestureAsksToUnlockOnEveryOtherEventWhileLocked) {
  Fixture f("<E name=\"n\" kind=\"0\" decimals=\"0\"/>");
  f.Build();
  DisplayElement& e = f.At(0);
  e.canvasView().InjectSecondGesture();
  EXPECT_EQ(f.host.unlockRequests, 0);
  EXPECT_FALSE(e.gestureToggle());
  f.host.SetLocked(true);
  for (int i = 0; i < 5; ++i) e.canvasView().InjectSecondGesture();
  EXPECT_EQ(f.host.unlockRequests, 3);
}

TEST(GestureTest, EveryPressAndHoldOnALockedDisplayAsksToUnlockOnce) {
  Fixture f("<E name=\"n\" kind=\"0\" decimals=\"0\"/>");
  f.Build();
  // Real mouse events need a visible window and a view with some size, unlike the injected
  // gestures of the other tests.
  f.screen->resize(200, 100);
  f.screen->show();
  f.host.SetLocked(true);
  CanvasView& view = f.At(0).canvasView();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.screen.get()));
  const QPoint middle = view.rect().center();
  for (int hold = 1; hold <= 3; ++hold) {
    QTest::mousePress(&view, Qt::LeftButton, {}, middle);
    // The request comes after a holding time, so the test waits for it, for up to five seconds. A
    // toggle left over from the hold before would keep hold 2 silent, and the count would stay at
    // 1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.host.unlockRequests == hold; }, 5000));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, middle);
    // The release must not ask a second time.
    EXPECT_EQ(f.host.unlockRequests, hold);
  }
}

// ---- Refresh message and life ----

TEST(RefreshMessageTest, WithAnArgumentSavesAndLooksTheChannelUpAgain) {
  Fixture f("<E name=\"b\" kind=\"0\" decimals=\"0\" sourceId=\"1\"/>");
  ListSource& source = f.host.AddSource(1);
  f.Build();
  source.SetLists({"a", "b"}, {1, 2}, {"1", "2"});
  // With the file gone, its return can only come from a save made after this line.
  std::filesystem::remove(f.host.profile().filePath());
  QObject sender;
  QObject* none = nullptr;
  // A message with a null argument must do nothing: no save, and no lookup even though the names
  // are already there.
  f.host.hub().Send(ElementRefreshMessage, sender, none);
  EXPECT_EQ(f.At(0).channelIndex(), -1);
  EXPECT_FALSE(std::filesystem::exists(f.host.profile().filePath()));
  QObject* argument = &sender;
  // The argument only has to be non-null. The handler then finds "b" at index 1, without a
  // BindSource from the test.
  f.host.hub().Send(ElementRefreshMessage, sender, argument);
  EXPECT_EQ(f.At(0).channelIndex(), 1);
  EXPECT_TRUE(std::filesystem::exists(f.host.profile().filePath()));
}

TEST(RefreshMessageTest, ADroppedElementIsNoLongerSubscribed) {
  Fixture f("<E name=\"b\" kind=\"0\" decimals=\"0\"/><E name=\"c\" kind=\"0\" decimals=\"0\"/>");
  // Taken before Build, so that subscribers other than the elements cancel out in the comparisons.
  const int before = f.host.hub().SubscriberCount(ElementRefreshMessage);
  f.Build();
  EXPECT_EQ(f.host.hub().SubscriberCount(ElementRefreshMessage), before + 2);
  // Shrinks the pane to one element. The dropped one must give up its own subscription and leave
  // the other's in place.
  f.screen->panes()[0]->EnsureElementCount(1);
  EXPECT_EQ(f.host.hub().SubscriberCount(ElementRefreshMessage), before + 1);
  f.screen.reset();
  EXPECT_EQ(f.host.hub().SubscriberCount(ElementRefreshMessage), before);
  QObject sender;
  QObject* argument = &sender;
  // Sent with all the elements gone: a subscription left behind would call into a destroyed object
  // here.
  f.host.hub().Send(ElementRefreshMessage, sender, argument);
}

// ---- Copies and two-step construction ----

TEST(CopyTest, CopyAsKindWorksOnADetachedCloneWithTheNewCode) {
  Fixture f("<E name=\"n\" caption=\"N\" kind=\"0\" decimals=\"2\" custom=\"kept\"/>");
  f.Build();
  DisplayElement& e = f.At(0);
  std::unique_ptr<DisplayElement> copy = e.CopyAsKind(2);
  EXPECT_TRUE(copy->detached());
  // Different roots mean different documents, so changes to the copy cannot reach the profile
  // through a shared node.
  EXPECT_NE(copy->settings().root(), e.settings().root());
  // The new code must be in the object and in its settings node, while unknown attributes such as
  // custom are carried along and the original keeps its 0.
  EXPECT_EQ(copy->kind(), 2);
  EXPECT_STREQ(copy->settings().attribute("kind").value(), "2");
  EXPECT_STREQ(copy->settings().attribute("custom").value(), "kept");
  EXPECT_STREQ(e.settings().attribute("kind").value(), "0");
  // The kind's override of the no-value hook ran during initialisation, while the clone still
  // held the old code; the next no-value state follows the new one.
  EXPECT_EQ(copy->text(), "-.--");
  copy->OnNoValue();
  EXPECT_EQ(copy->text(), std::string(RemoveButtonText) + ClockPlaceholderTail);
  copy->SetCaption("Changed");
  EXPECT_STREQ(e.settings().attribute("caption").value(), "N");
}

TEST(CopyTest, CopySettingsFromCopiesTheCommonSettings) {
  Fixture f(
      "<E name=\"a\" caption=\"A\" kind=\"0\" decimals=\"2\" weight=\"3\" sourceId=\"4\""
      " fillColor=\"#FF010203\" textScale=\"2\"/>"
      "<E name=\"b\" kind=\"1\" decimals=\"0\"/>");
  f.Build();
  // Overwrites the settings of an existing element, the kind number included, but creates no new
  // object: element 1 stays the class it was built as.
  f.At(1).CopySettingsFrom(f.At(0));
  EXPECT_EQ(f.At(1).channelName(), "a");
  EXPECT_EQ(f.At(1).caption(), "A");
  EXPECT_EQ(f.At(1).decimals(), 2);
  EXPECT_EQ(f.At(1).kind(), 0);
  EXPECT_EQ(f.At(1).weight(), 3);
  EXPECT_EQ(f.At(1).sourceId(), 4);
  EXPECT_EQ(f.At(1).fillColor(), Color::FromHex("#FF010203"));
  // The text scale is not among the settings copied: element 0 has 2 and element 1 keeps its
  // default of 1.
  EXPECT_EQ(f.At(1).textScale(), 1.0);
}

TEST(CopyTest, AnUnclaimedCodeBuildsAValueTileCarryingThatCode) {
  Fixture f("<E name=\"a\" kind=\"99\" decimals=\"2\"/>");
  f.Build();
  EXPECT_NE(dynamic_cast<ValueTileElement*>(&f.At(0)), nullptr);
  // The unknown code is kept and not replaced by the value tile's own, so the element still
  // carries the kind its settings name.
  EXPECT_EQ(f.At(0).kind(), 99);
  EXPECT_EQ(f.At(0).text(), "-.--");
}

}  // namespace
