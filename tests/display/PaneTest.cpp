/*
 * Checks that a pane's element list, its XML sections and the layout's child count stay in step
 * while elements are added, removed or replaced. Each test builds a screen from a small profile
 * through the fake host, makes one kind of change and reads the result back from the list, the
 * document or both. Some also look at the saved file, which tells changes that are saved at once
 * (EnsureElementCount) from those that stay in memory (SetWeight).
 */
#include <gtest/gtest.h>

#include "DisplayTestKit.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/ProportionalLayout.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "platform/drawing/NamedColors.h"

namespace {

// Tags and names are numbered from 0, so PaneXml(2) holds ElementTag0 and ElementTag1 named c0 and
// c1, and an added section is expected to continue with ElementTag2.
std::string PaneXml(int count) {
  std::string xml = "<ScreenTag0 name=\"S\" kind=\"1\"><PaneTag0 weight=\"1\">";
  for (int i = 0; i < count; ++i) {
    xml += "<ElementTag" + std::to_string(i) + " name=\"c" + std::to_string(i) +
           "\" caption=\"C\" kind=\"0\" decimals=\"1\"/>";
  }
  return xml + "</PaneTag0></ScreenTag0>";
}

std::vector<std::string> ListNames(const Pane& pane) {
  std::vector<std::string> names;
  for (const DisplayElement* element : pane.elements()) names.push_back(element->channelName());
  return names;
}

// Reads every child section, including those for which no element was built, so after a partial
// load the result can be longer than ListNames.
std::vector<std::string> DocumentNames(const Pane& pane) {
  std::vector<std::string> names;
  for (pugi::xml_node child = pane.section().first_child(); child; child = child.next_sibling()) {
    names.emplace_back(child.attribute("name").value());
  }
  return names;
}

TEST(PaneTest, EnsureElementCountGrowsWithDefaultTilesAndSaves) {
  FakeScreenHost host(PaneXml(2));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  Pane& pane = *screen->panes()[0];
  pane.EnsureElementCount(4);
  ASSERT_EQ(pane.elements().size(), 4u);
  EXPECT_EQ(ChildNames(pane.section()),
            (std::vector<std::string>{"ElementTag0", "ElementTag1", "ElementTag2", "ElementTag3"}));
  // Only the two added tiles are examined; the first two came from the XML.
  for (int i : {2, 3}) {
    const DisplayElement& added = *pane.elements()[i];
    const pugi::xml_node settings = added.settings();
    // Nodes compare by identity in pugixml, so this shows that the settings sit in the pane's own
    // section and not in an equal copy.
    EXPECT_EQ(settings.parent(), pane.section());
    EXPECT_EQ(added.caption(), DefaultCaptionText);
    EXPECT_EQ(added.channelName(), DefaultCaptionText);
    EXPECT_EQ(added.decimals(), 1);
    EXPECT_EQ(added.weight(), 1);
    EXPECT_EQ(added.fillColor(), DefaultFillColor);
    EXPECT_EQ(added.textColor(), DefaultTextColor);
    EXPECT_EQ(added.frameColor(), DefaultFrameColor);
    // Attributes in their documented order, then the colours of the active (primary) set.
    std::vector<std::string> attributes;
    for (pugi::xml_attribute a : settings.attributes()) attributes.emplace_back(a.name());
    // Comparing the whole list checks the order and also that no further attribute was written.
    EXPECT_EQ(attributes, (std::vector<std::string>{"name", "caption", "kind", "decimals", "weight",
                                                    "frameColor", "fillColor", "textColor"}));
  }
  EXPECT_EQ(screen->layout().count(), 4);
  // The test never asks for a save, so the new tag can only have reached the file through
  // EnsureElementCount.
  EXPECT_NE(host.SavedFile().find("ElementTag3"), std::string::npos);
}

TEST(PaneTest, EnsureElementCountShrinksFromTheEndAndKeepsAtLeastOne) {
  for (int n : {2, 0, -3}) {
    FakeScreenHost host(PaneXml(4));
    std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
    Pane& pane = *screen->panes()[0];
    pane.EnsureElementCount(n);
    // The count is tested before the cast, since -3 as an unsigned size would be huge. 2 stays 2,
    // while 0 and -3 both become 1.
    const std::size_t expected = n < 1 ? 1 : static_cast<std::size_t>(n);
    EXPECT_EQ(pane.elements().size(), expected) << n;
    // Equal names show that the list and the document lost the same elements, which a comparison
    // of counts would not.
    EXPECT_EQ(DocumentNames(pane), ListNames(pane)) << n;
    EXPECT_EQ(screen->layout().count(), static_cast<int>(expected)) << n;
  }
}

TEST(PaneTest, EnsureElementCountWithTheCurrentCountStillSaves) {
  FakeScreenHost host(PaneXml(2));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  // With the file removed first, its existence at the end proves that a save took place although
  // the count did not change.
  std::filesystem::remove(host.profile().filePath());
  screen->panes()[0]->EnsureElementCount(2);
  EXPECT_EQ(ChildNames(screen->panes()[0]->section()),
            (std::vector<std::string>{"ElementTag0", "ElementTag1"}));
  EXPECT_TRUE(std::filesystem::exists(host.profile().filePath()));
}

struct ReplaceCase {
  int count;
  // A zero-based index, which must be below `count`.
  int replaced;
};

class ReplaceElementTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceElementTest, TheNewSectionTakesTheOldOnesPlace) {
  const ReplaceCase c = GetParam();
  FakeScreenHost host(PaneXml(c.count));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  Pane& pane = *screen->panes()[0];
  DisplayElement& old = *pane.elements()[c.replaced];
  std::unique_ptr<DisplayElement> copy = old.CopyAsKind(1);
  // Set while the copy is still detached, so the name has to travel with its section into the
  // pane.
  copy->SetChannelName("new");
  ASSERT_TRUE(copy->detached());
  // The move below empties `copy`; this pointer lets the test check that the pane holds this very
  // object and not another copy.
  DisplayElement* added = copy.get();
  ASSERT_TRUE(screen->ReplaceElement(old, std::move(copy)));

  // Read after the replacement. For count 3 and index 1 the names should be c0, new, c2: the first
  // check pins the replaced position, and the second holds the document to the same order.
  std::vector<std::string> expected = ListNames(pane);
  EXPECT_EQ(expected[c.replaced], "new");
  EXPECT_EQ(DocumentNames(pane), expected);
  EXPECT_EQ(pane.elements()[c.replaced], added);
  EXPECT_FALSE(added->detached());
  EXPECT_EQ(added->settings().parent(), pane.section());
  EXPECT_STREQ(added->settings().attribute("kind").value(), "1");
  EXPECT_EQ(screen->layout().count(), c.count);
  // Later setters write into the profile's document.
  added->SetCaption("Placed");
  // Looks the section up again from the pane, so a setter still writing into the copy's former,
  // detached section would be noticed.
  EXPECT_STREQ(pane.section().child(added->settings().name()).attribute("caption").value(),
               "Placed");
}

// Covers a sole element and the first, middle and last positions.
INSTANTIATE_TEST_SUITE_P(Positions, ReplaceElementTest,
                         ::testing::Values(ReplaceCase{1, 0}, ReplaceCase{3, 0}, ReplaceCase{3, 1},
                                           ReplaceCase{3, 2}, ReplaceCase{2, 1}));

TEST(PaneTest, ReplaceAfterAPartialLoadKeepsListAndDocumentInStep) {
  FakeScreenHost host(ReadFixture("partial_pane.xml"));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  Pane& pane = *screen->panes()[0];
  ASSERT_EQ(pane.elements().size(), 2u);  // a, b; then c cannot be read, d gets no element
  DisplayElement& last = *pane.elements()[1];
  std::unique_ptr<DisplayElement> copy = last.CopyAsKind(0);
  copy->SetChannelName("b2");
  ASSERT_TRUE(screen->ReplaceElement(last, std::move(copy)));
  // The document has more sections than the list has elements, so the new section must go where
  // the old one stood. Appending it at the end would give a, c, d, b2.
  EXPECT_EQ(DocumentNames(pane), (std::vector<std::string>{"a", "b2", "c", "d"}));
  EXPECT_EQ(ListNames(pane), (std::vector<std::string>{"a", "b2"}));
}

TEST(PaneTest, ReplaceWithAnElementOfAnotherPaneChangesNothingHere) {
  FakeScreenHost host(ReadFixture("three_screens.xml"));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  std::unique_ptr<PaneContainer> other = host.BuildScreen(1);
  Pane& pane = *screen->panes()[1];
  // Belongs to the second screen, while the replacement is asked of the first.
  DisplayElement& foreign = *other->panes()[0]->elements()[0];
  std::unique_ptr<DisplayElement> copy = foreign.CopyAsKind(0);
  const std::vector<std::string> before = DocumentNames(pane);
  // The copy has been moved into the call, so it is not used again even though the call is
  // refused.
  EXPECT_FALSE(screen->ReplaceElement(foreign, std::move(copy)));
  EXPECT_EQ(DocumentNames(pane), before);
  // `before` holds the document's names; matching the list against it also shows that every
  // section of this pane has its element.
  EXPECT_EQ(ListNames(pane), before);
}

TEST(PaneTest, DeliverValueReachesTheFirstMatchOfEveryPane) {
  FakeScreenHost host(
      "<ScreenTag0 name=\"S\" kind=\"1\">"
      "<PaneTag0 weight=\"1\"><ElementTag0 name=\"x\" kind=\"0\" decimals=\"0\"/>"
      "<ElementTag1 name=\"y\" kind=\"0\" decimals=\"0\"/>"
      "<ElementTag2 name=\"x\" kind=\"0\" decimals=\"0\"/></PaneTag0>"
      "<PaneTag1 weight=\"1\"><ElementTag0 name=\"X\" kind=\"0\" decimals=\"0\"/>"
      "<ElementTag1 name=\"x\" kind=\"0\" decimals=\"0\"/></PaneTag1></ScreenTag0>");
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  // The search starts afresh in each pane and stops at its first match: the third element of the
  // first pane is also named x but keeps 0.
  screen->DeliverValue("x", "7", 7);
  const auto& first = screen->panes()[0]->elements();
  const auto& second = screen->panes()[1]->elements();
  EXPECT_EQ(first[0]->value(), 7);
  EXPECT_EQ(first[1]->value(), 0);
  EXPECT_EQ(first[2]->value(), 0);
  EXPECT_EQ(second[0]->value(), 0);  // names compare case-sensitively
  EXPECT_EQ(second[1]->value(), 7);
  // A name that matches no element must simply be tolerated; no values are checked afterwards.
  screen->DeliverValue("nobody", "1", 1);
}

TEST(PaneTest, SetWeightWritesTheAttributeOnly) {
  FakeScreenHost host(PaneXml(1));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  // Compared with the file at the end: the new weight must show in the document but not on disk.
  const std::string before = host.SavedFile();
  screen->panes()[0]->SetWeight(4);
  EXPECT_EQ(screen->panes()[0]->weight(), 4);
  EXPECT_STREQ(screen->panes()[0]->section().attribute("weight").value(), "4");
  EXPECT_EQ(host.SavedFile(), before);
}

}  // namespace
