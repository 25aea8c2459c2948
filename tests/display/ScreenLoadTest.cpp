/*
 * Checks how screens are built from profile sections and how edits find their way back.
 * FakeScreenHost parses a fixture or an inline section, BuildScreen creates the container with its
 * panes and elements, and the tests compare these with the stored nodes. Panes and elements keep
 * handles into their section, so setters write straight into the document held in memory. A copy
 * starts in a document of its own and has to be placed into the profile, which moves those handles
 * to the new nodes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeindex>
#include <typeinfo>

#include "DisplayTestKit.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/ElementKind.h"
#include "display/HorizontalBarElement.h"
#include "display/IndicatorElement.h"
#include "display/InputElement.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/ProportionalLayout.h"
#include "display/StateTextElement.h"
#include "display/TextListElement.h"
#include "display/UniformPaneContainer.h"
#include "display/ValueTileElement.h"
#include "display/VerticalBarElement.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"

namespace {

// Joins the names of the elements that were really built, in pane order, so a skipped element
// shows up as a gap in the list.
std::vector<std::string> ChannelNamesOf(const PaneContainer& screen) {
  std::vector<std::string> names;
  for (const auto& pane : screen.panes()) {
    for (const DisplayElement* element : pane->elements()) names.push_back(element->channelName());
  }
  return names;
}

// Counts elements, not panes: the elements of all panes sit directly in the screen's one layout.
int LayoutChildCount(const PaneContainer& screen) {
  return screen.layout().count();
}

TEST(ScreenLoadTest, LoadsThePanesAndElementsOfEachKind) {
  FakeScreenHost host(ReadFixture("three_screens.xml"));
  struct Expected {
    const char* type;
    const char* name;
    int kind;
    int orientation;
    std::vector<int> elementCounts;
  };
  const Expected expected[] = {{"UniformPaneContainer", "Grid", 0, 1, {1, 3}},
                               {"RowsPaneContainer", "Rows", 1, 0, {1, 3}},
                               {"ColumnsPaneContainer", "Columns", 2, 2, {1, 2}}};
  for (int i = 0; i < 3; ++i) {
    std::unique_ptr<PaneContainer> screen = host.BuildScreen(i);
    // Qt's class name identifies the container's own class, which a cast to a base class could not
    // do.
    EXPECT_STREQ(screen->metaObject()->className(), expected[i].type);
    EXPECT_EQ(screen->name(), expected[i].name);
    EXPECT_EQ(screen->kind(), expected[i].kind);
    EXPECT_EQ(screen->orientation(), expected[i].orientation);
    // Stops here on a mismatch, because the loop below uses the pane index on the expected counts
    // too.
    ASSERT_EQ(screen->panes().size(), expected[i].elementCounts.size());
    int total = 0;
    for (std::size_t p = 0; p < screen->panes().size(); ++p) {
      EXPECT_EQ(screen->panes()[p]->elements().size(),
                static_cast<std::size_t>(expected[i].elementCounts[p]));
      total += expected[i].elementCounts[p];
    }
    EXPECT_EQ(LayoutChildCount(*screen), total);
  }
  EXPECT_TRUE(host.alerts.empty());
}

// Several codes share the tile class, so the element has to remember its code; otherwise codes 1
// and 2 could not be told apart after loading.
TEST(ScreenLoadTest, ElementKindsComeFromTheFactoryAndKeepTheirCode) {
  FakeScreenHost host(ReadFixture("three_screens.xml"));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  const Pane& pane = *screen->panes()[1];
  EXPECT_EQ(pane.elements()[1]->kind(), 2);
  EXPECT_EQ(pane.elements()[2]->kind(), 1);
  for (const DisplayElement* element : pane.elements()) {
    EXPECT_NE(dynamic_cast<const ValueTileElement*>(element), nullptr);
  }
}

// Each code is built as its kind's class and keeps its code; a code no kind claims is a tile.
TEST(ScreenLoadTest, EachKindCodeIsBuiltAsItsOwnClass) {
  // Codes 3 and 30 are the special ones: ElementKind::Find returns nothing for them, yet both are
  // built as tiles that keep their code.
  const std::vector<std::pair<int, std::type_index>> cases = {
      {0, typeid(ValueTileElement)},     {1, typeid(ValueTileElement)},
      {2, typeid(ValueTileElement)},     {3, typeid(ValueTileElement)},
      {4, typeid(HorizontalBarElement)}, {5, typeid(VerticalBarElement)},
      {11, typeid(StateTextElement)},    {16, typeid(InputElement)},
      {18, typeid(TextListElement)},     {21, typeid(IndicatorElement)},
      {30, typeid(ValueTileElement)},
  };
  std::string elements;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    elements += "<ElementTag" + std::to_string(i) + " name=\"n\" kind=\"" +
                std::to_string(cases[i].first) + "\" decimals=\"1\"/>";
  }
  FakeScreenHost host("<ScreenTag0 name=\"S\" kind=\"1\"><PaneTag0 weight=\"1\">" + elements +
                      "</PaneTag0></ScreenTag0>");
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  const auto& built = screen->panes()[0]->elements();
  ASSERT_EQ(built.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    // Compares the exact dynamic type. A cast would also accept a class derived from the expected
    // one.
    EXPECT_EQ(std::type_index(typeid(*built[i])), cases[i].second);
    EXPECT_EQ(built[i]->kind(), cases[i].first);
    const ElementKind* kind = ElementKind::Find(cases[i].first);
    EXPECT_EQ(kind != nullptr, cases[i].first != 3 && cases[i].first != 30) << "offered";
  }
}

// A screen without panes is given one pane of weight 1 with a single default element. The new
// nodes go into the section itself, not just into the objects.
TEST(ScreenLoadTest, AnEmptySectionGetsOneDefaultPaneAndSavesTheProfile) {
  FakeScreenHost host("<ScreenTag3 name=\"Empty\" kind=\"0\"/>");
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  ASSERT_EQ(screen->panes().size(), 1u);
  const pugi::xml_node pane = screen->section().first_child();
  EXPECT_EQ(std::string(pane.name()), std::string(PaneTag) + "0");
  EXPECT_STREQ(pane.attribute("weight").value(), "1");
  ASSERT_EQ(screen->panes()[0]->elements().size(), 1u);
  EXPECT_EQ(screen->panes()[0]->elements()[0]->caption(), DefaultCaptionText);
  // The test never calls Save, so finding the pane in the file shows that the repair was saved
  // during loading.
  EXPECT_NE(host.SavedFile().find(std::string(PaneTag) + "0"), std::string::npos);
}

TEST(ScreenLoadTest, CopyOfAnEmptySectionAlsoGetsItsPane) {
  FakeScreenHost host("<ScreenTag3 name=\"Empty\" kind=\"0\"/>");
  // This section lies outside the profile. Its document is declared before the screen because the
  // screen holds a node handle into it and must be destroyed first.
  pugi::xml_document scratch;
  pugi::xml_node empty = scratch.append_child("Bare");
  empty.append_attribute("kind") = "1";
  std::unique_ptr<PaneContainer> screen = host.CreatePaneContainer(1, empty);
  std::unique_ptr<PaneContainer> copy = screen->CopyAsKind(2);
  EXPECT_EQ(copy->panes().size(), 1u);
  EXPECT_TRUE(copy->detached());
}

// A kind that cannot be read raises one alert but does not stop the load: the name, the panes and
// the elements are still read, and the uniform arrangement stands in as kind 0.
TEST(ScreenLoadTest, AMissingOrUnreadableKindIsArrangedAsUniformAtOnceAndKeptAsStored) {
  for (const std::string kind : {" kind=\"wide\"", ""}) {
    SCOPED_TRACE(kind);
    FakeScreenHost host("<ScreenTag0 name=\"Bad\"" + kind +
                        "><PaneTag0 weight=\"1\"><ElementTag0 name=\"a\" kind=\"0\" "
                        "decimals=\"1\"/></PaneTag0></ScreenTag0>");
    std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0].title, ErrorAlertTitle);
    // Finding the text at position 0 means the message begins with it; whatever follows is left
    // open.
    EXPECT_EQ(host.alerts[0].message.rfind(ScreenLoadErrorText, 0), 0u);
    EXPECT_EQ(host.alerts[0].button, AcknowledgeButtonText);
    EXPECT_EQ(screen->name(), "Bad");
    EXPECT_NE(dynamic_cast<UniformPaneContainer*>(screen.get()), nullptr);
    EXPECT_EQ(screen->kind(), 0);
    EXPECT_EQ(ChannelNamesOf(*screen), std::vector<std::string>{"a"});

    // A save keeps the stored text; an edited copy stores its kind.
    host.profile().Save();
    // The opening tag must still hold the unreadable text, or no kind attribute at all, so loading
    // and saving does not overwrite what the user had.
    EXPECT_NE(host.SavedFile().find("<ScreenTag0 name=\"Bad\"" + kind + ">"), std::string::npos);
    std::unique_ptr<PaneContainer> copy = screen->CopyAsKind(0);
    EXPECT_STREQ(copy->section().attribute("kind").value(), "0");
  }
}

TEST(ScreenLoadTest, MissingOrUnreadableOrientationReadsAsZero) {
  for (const char* attribute : {"", " orientation=\"up\""}) {
    FakeScreenHost host(std::string("<ScreenTag0 name=\"S\" kind=\"0\"") + attribute + "/>");
    EXPECT_EQ(host.BuildScreen(0)->orientation(), 0) << attribute;
  }
}

// The first pane yields a and b and then stops at a child it cannot read, so the readable child d
// behind it is not built either. The second pane is loaded all the same, and no alert is raised.
TEST(ScreenLoadTest, APaneStopsAtAnUnreadableElementAndAnUnreadableWeightCountsAsOne) {
  FakeScreenHost host(ReadFixture("partial_pane.xml"));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  ASSERT_EQ(screen->panes().size(), 2u);
  EXPECT_EQ(ChannelNamesOf(*screen), (std::vector<std::string>{"a", "b", "e", "f"}));
  EXPECT_EQ(screen->panes()[1]->weight(), 1);
  EXPECT_TRUE(host.alerts.empty());
}

// Comments are child nodes in the parsed document, so code that takes any child for a pane or an
// element would miscount here. The element tags also differ from the other tests, which shows that
// they are not matched by name.
TEST(ScreenLoadTest, CommentsOfAHandEditedFileAreNeitherPanesNorElements) {
  FakeScreenHost host(R"(<ScreenTag0 name="S" kind="0"><!-- left -->
      <PaneTag0 weight="2"><!-- first --><E0 kind="0" name="a" decimals="1"/><!-- second --><E1 kind="0" name="b" decimals="1"/>
      </PaneTag0><!-- right --><PaneTag1 weight="1"><E0 kind="0" name="c" decimals="1"/></PaneTag1></ScreenTag0>)");
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  ASSERT_EQ(screen->panes().size(), 2u);
  EXPECT_EQ(ChannelNamesOf(*screen), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(screen->panes()[0]->weight(), 2);
  EXPECT_TRUE(host.alerts.empty());
  // The comments stay in the section, so its first child is not necessarily a pane.
  EXPECT_EQ(screen->section().first_child().type(), pugi::node_comment);
}

TEST(ScreenLoadTest, SettersRewriteTheAttributesInMemory) {
  FakeScreenHost host(ReadFixture("three_screens.xml"));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(1);
  // Taken before the setters run, to show that they change the document but not the saved file.
  const std::string before = host.SavedFile();
  screen->SetName("Renamed");
  screen->SetOrientation(2);
  EXPECT_STREQ(screen->section().attribute("name").value(), "Renamed");
  EXPECT_STREQ(screen->section().attribute("orientation").value(), "2");
  EXPECT_EQ(host.SavedFile(), before);
}

// A refused section must leave the screen as it was, so the check has to come before anything is
// replaced.
TEST(ScreenLoadTest, SetSectionRefusesANodeThatIsNotAnElement) {
  FakeScreenHost host(ReadFixture("three_screens.xml"));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  pugi::xml_document other;
  const pugi::xml_node text = other.append_child(pugi::node_pcdata);
  EXPECT_THROW(screen->SetSection(text), std::invalid_argument);
  EXPECT_EQ(screen->name(), "Grid");
  screen->SetSection(host.Section(2));
  EXPECT_EQ(screen->name(), "Columns");
  // A valid section replaces the old content instead of adding to it: 2 panes and 3 elements
  // remain, with nothing left in the layout from the 4 elements of the first screen.
  EXPECT_EQ(screen->panes().size(), 2u);
  EXPECT_EQ(screen->layout().count(), 3);
}

// An empty node handle is refused in the same way when a screen is created.
TEST(ScreenLoadTest, ANodeThatIsNotAnElementCannotBecomeAScreen) {
  FakeScreenHost host;
  EXPECT_THROW(host.CreatePaneContainer(0, pugi::xml_node()), std::invalid_argument);
}

// Until it is placed, a copy can be edited or dropped without any effect on the profile. PlaceInto
// adds its section to the profile and moves the screen, its panes and its elements over to the new
// nodes.
TEST(ScreenLoadTest, ADetachedCopyStaysOutOfTheProfileUntilPlaced) {
  FakeScreenHost host(ReadFixture("three_screens.xml"));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(1);
  std::unique_ptr<PaneContainer> copy = screen->CopyAsKind(2);
  EXPECT_TRUE(copy->detached());
  // Different roots mean different documents, so the copy is not merely an unlinked part of the
  // profile.
  EXPECT_NE(copy->section().root(), host.profile().document().root());
  EXPECT_EQ(host.profile().ScreenCount(), 3);

  // An edit made while detached has to travel along with the section when it is placed.
  copy->SetName("Placed");
  const pugi::xml_node placed = copy->PlaceInto(host.profile().screensSection());
  EXPECT_FALSE(copy->detached());
  EXPECT_EQ(host.profile().ScreenCount(), 4);
  EXPECT_EQ(copy->section(), placed);
  // Every pane and element now writes into the profile's document.
  copy->panes()[1]->SetWeight(9);
  copy->panes()[1]->elements()[0]->SetCaption("Moved");
  EXPECT_STREQ(placed.child("PaneTag1").attribute("weight").value(), "9");
  EXPECT_STREQ(placed.child("PaneTag1").first_child().attribute("caption").value(), "Moved");
  EXPECT_STREQ(placed.attribute("kind").value(), "2");
  EXPECT_STREQ(placed.attribute("name").value(), "Placed");
}

// Elements cannot be paired with child nodes by position after a partial load. The pane has five
// children, a, b, the unreadable one, d and the added one, but three elements. Pairing by index
// would put the third element on the unreadable child.
TEST(ScreenLoadTest, PlacingAfterAPartialLoadKeepsEveryElementOnItsOwnSection) {
  FakeScreenHost host(ReadFixture("partial_pane.xml"));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  std::unique_ptr<PaneContainer> copy = screen->CopyAsKind(1);
  Pane& pane = *copy->panes()[0];
  ASSERT_EQ(pane.elements().size(), 2u);
  pane.EnsureElementCount(3);  // its section goes after the two children without an element
  pane.elements()[2]->SetChannelName("added");
  // Does in two steps what PlaceInto does in one: the section is added to the profile, and Place
  // then points the screen at the new node.
  const pugi::xml_node placed = host.profile().AppendScreenSection(copy->section());
  copy->Place(placed);
  EXPECT_FALSE(copy->detached());
  for (const auto& p : copy->panes()) {
    EXPECT_EQ(p->section().parent(), placed);
    for (DisplayElement* element : p->elements()) {
      EXPECT_EQ(element->settings().parent(), p->section());
      // Matching names show that the element sits on its own section and not merely on some child
      // of the right pane.
      EXPECT_EQ(element->settings().attribute("name").value(), element->channelName());
    }
  }
  // The added element still follows d, so the children that have no element were copied too and
  // kept their order.
  EXPECT_EQ(pane.elements()[2]->settings().previous_sibling().attribute("name").as_string(),
            std::string("d"));
}

TEST(ScreenLoadTest, AppendAndRemovePanesForTheDivisionEditors) {
  FakeScreenHost host(ReadFixture("three_screens.xml"));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(2);
  // The tag takes the next free number, 2 after PaneTag0 and PaneTag1. Unlike the pane given to an
  // empty screen, this one starts without elements.
  Pane& added = screen->AppendPane();
  EXPECT_EQ(std::string(added.section().name()), std::string(PaneTag) + "2");
  EXPECT_TRUE(added.elements().empty());
  added.EnsureElementCount(2);
  // The two new elements join the three already in the screen's layout as soon as they are
  // created.
  EXPECT_EQ(screen->layout().count(), 5);
  // Has to clear three places together: the list of panes, the layout items of the pane's
  // elements, and the pane's node in the section.
  screen->RemoveLastPane();
  EXPECT_EQ(screen->panes().size(), 2u);
  EXPECT_EQ(screen->layout().count(), 3);
  EXPECT_EQ(ChildNames(screen->section()), (std::vector<std::string>{"PaneTag0", "PaneTag1"}));
}

}  // namespace
