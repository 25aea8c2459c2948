// The three division editors over working copies of real screens (a main display page over a
// real profile file): what they start from, how their pickers follow one another, and what Apply
// writes into the working copy.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/ColumnsLayoutEditor.h"
#include "config/ConfigTexts.h"
#include "config/DivisionPicker.h"
#include "config/RowsLayoutEditor.h"
#include "config/UniformLayoutEditor.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "link/LinkTexts.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/Color.h"
#include "platform/testkit/AccessibleEvents.h"
#include "tests/config/ScreenLayoutTestKit.h"

namespace {

// Builds a screen from pane fixtures, takes a working copy of it and puts one editor over that
// copy. The editor works on *copy_ and surface_ by reference, so editor_ is declared last and is
// destroyed before both.
class DivisionEditorTest : public ScreenLayoutFixture {
 protected:
  // Screen 0 of the profile as a working copy of `kind` and the editor of that kind over it.
  WeightedLayoutEditor& Weighted(const std::vector<PaneFixture>& panes, int kind) {
    // A pane fixture is a pane weight followed by its element weights: {"2", {"1", "3"}} is a pane
    // of weight 2 with two elements of weights 1 and 3. Call this once per test, because a second
    // call replaces copy_ while the previous editor still works on the old one.
    Start(ScreenSection("S0", "A", std::to_string(kind), panes));
    copy_ = WorkingCopy(0, kind);
    if (kind == 1) {
      editor_ = std::make_unique<RowsLayoutEditor>(*copy_, surface_);
    } else {
      editor_ = std::make_unique<ColumnsLayoutEditor>(*copy_, surface_);
    }
    return static_cast<WeightedLayoutEditor&>(*editor_);
  }
  UniformLayoutEditor& Uniform(const std::vector<PaneFixture>& panes) {
    Start(ScreenSection("S0", "A", "0", panes));
    copy_ = WorkingCopy(0, 0);
    editor_ = std::make_unique<UniformLayoutEditor>(*copy_, surface_);
    return static_cast<UniformLayoutEditor&>(*editor_);
  }

  static std::vector<int> Values(const std::vector<DivisionPicker*>& pickers) {
    std::vector<int> values;
    for (const DivisionPicker* picker : pickers) values.push_back(picker->Value());
    return values;
  }
  static std::vector<std::string> Titles(const std::vector<DivisionPicker*>& pickers) {
    std::vector<std::string> titles;
    for (const DivisionPicker* picker : pickers) titles.push_back(picker->title());
    return titles;
  }
  // The working copy's panes as (weight, element weights).
  std::vector<std::pair<int, std::vector<int>>> CopyDivisions() const {
    std::vector<std::pair<int, std::vector<int>>> divisions;
    for (const auto& pane : copy_->panes()) {
      std::vector<int> weights;
      for (const DisplayElement* element : pane->elements()) weights.push_back(element->weight());
      divisions.emplace_back(pane->weight(), weights);
    }
    return divisions;
  }
  // Prints the whole section, so comparing two results also catches changes that CopyDivisions
  // does not read, such as names and other attributes.
  std::string CopyXml() const {
    std::ostringstream xml;
    copy_->section().print(xml);
    return xml.str();
  }

  CanvasView surface_;
  std::unique_ptr<PaneContainer> copy_;
  std::unique_ptr<LayoutEditorView> editor_;
};

using Divisions = std::vector<std::pair<int, std::vector<int>>>;

// The parameter is the kind of the screen, 1 for rows and 2 for columns. Each TEST_P below runs
// once for either kind and expects the same behaviour; the caption is the one expectation that
// depends on the kind.
class WeightedKinds : public DivisionEditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(WeightedKinds, StartFromTheStoredDivisionsWithTheirTitlesAndCaption) {
  WeightedLayoutEditor& editor = Weighted({{"2", {"1", "3"}}, {"1", {"2"}}, {"4", {}}}, GetParam());
  ASSERT_EQ(editor.PaneRowCount(), 3);
  EXPECT_EQ(editor.ElementCountPicker(0).Value(), 2);
  EXPECT_EQ(editor.PaneWeightPicker(0).Value(), 2);
  EXPECT_EQ(Values(editor.ElementWeightPickers(0)), (std::vector<int>{1, 3}));
  EXPECT_EQ(editor.ElementCountPicker(1).Value(), 1);
  EXPECT_EQ(editor.PaneWeightPicker(1).Value(), 1);
  EXPECT_EQ(Values(editor.ElementWeightPickers(1)), (std::vector<int>{2}));
  // The third pane holds no element: it shows one element of weight 1.
  EXPECT_EQ(Values(editor.ElementWeightPickers(2)), (std::vector<int>{1}));
  EXPECT_EQ(editor.PaneWeightPicker(2).Value(), 4);

  // Row 0 has titles of its own, while later rows use a prefix and their number counted from 1, so
  // the row at index 1 ends in "2". Element titles count from 1 within their pane.
  EXPECT_EQ(editor.ElementCountPicker(0).title(), FirstElementCountTitle);
  EXPECT_EQ(editor.PaneWeightPicker(0).title(), FirstPaneWeightTitle);
  EXPECT_EQ(editor.ElementCountPicker(1).title(), std::string(ElementCountTitlePrefix) + "2");
  EXPECT_EQ(editor.PaneWeightPicker(2).title(), std::string(PaneWeightTitlePrefix) + "3");
  EXPECT_EQ(Titles(editor.ElementWeightPickers(0)),
            (std::vector<std::string>{std::string(ElementWeightTitlePrefix) + "1",
                                      std::string(ElementWeightTitlePrefix) + "2"}));
  const auto* caption = editor.findChild<QLabel*>("editorCaption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text().toStdString(), GetParam() == 1 ? RowsKindText : ColumnsKindText);
  for (DivisionPicker* picker : editor.findChildren<DivisionPicker*>()) {
    // The pickers offer 1 to 10 and nothing else, so a stored weight of 0, -2 or 15 has no item to
    // select.
    EXPECT_EQ(picker->Items(),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_FALSE(picker->accessibleName().isEmpty());
    EXPECT_FALSE(picker->objectName().isEmpty());
  }
}

TEST_P(WeightedKinds, ControlsSayWhichPaneTheySetAndWhatTheButtonsDo) {
  WeightedLayoutEditor& editor = Weighted({{"2", {"1", "3"}}, {"1", {"2"}}}, GetParam());
  // The added third row shows that names are also given to controls made after the editor was
  // built. Indices count from 0 but the spoken numbers from 1: element picker 1 of row 0 is pane
  // 1, element 2.
  editor.OnAddPaneClicked();
  const auto name = [](const QWidget& control) { return control.accessibleName().toStdString(); };
  const std::string pane = PaneNamePrefix;
  const std::vector<std::pair<const QWidget*, std::string>> cases = {
      {&editor.AddButton(), AddPaneAccessibleName},
      {&editor.RemoveButton(), RemovePaneAccessibleName},
      {&editor.ElementCountPicker(0), pane + "1" + ElementCountNameText},
      {&editor.PaneWeightPicker(0), pane + "1" + PaneWeightNameText},
      {editor.ElementWeightPickers(0)[1], pane + "1" + ElementWeightNamePrefix + "2"},
      {&editor.ElementCountPicker(1), pane + "2" + ElementCountNameText},
      {editor.ElementWeightPickers(1)[0], pane + "2" + ElementWeightNamePrefix + "1"},
      {&editor.PaneWeightPicker(2), pane + "3" + PaneWeightNameText},
      {editor.ElementWeightPickers(2)[0], pane + "3" + ElementWeightNamePrefix + "1"},
  };
  for (const auto& [control, expected] : cases) EXPECT_EQ(name(*control), expected);
  EXPECT_EQ(editor.AddButton().text().toStdString(), AddButtonText);
  EXPECT_EQ(editor.RemoveButton().text().toStdString(), RemoveButtonText);
}

TEST_P(WeightedKinds, TabGoesThroughThePanesInTheirOrder) {
  // The first row's weight pickers are made after the other rows, and a new row's last.
  WeightedLayoutEditor& editor = Weighted({{"1", {"1", "1"}}, {"1", {"1"}}}, GetParam());
  editor.OnAddPaneClicked();
  // Together with the added row, this makes the order of creation differ from the order of the
  // panes: the third weight picker of row 0 is now newer than the controls of rows 1 and 2, yet
  // Tab must reach it before them.
  editor.ElementCountPicker(0).SetValue(3);
  // The editor's window: Tab's chain, from the first button round to it again.
  std::vector<std::string> chain;
  QWidget* stop = &editor.AddButton();
  // Qt's focus chain is a ring that also holds widgets Tab does not stop at, hence the filter on
  // the focus policy. Should the ring lead past Tab stops without returning to the first button,
  // the walk ends at 100 names and the comparison with the 13 expected ones fails.
  do {
    if (stop->focusPolicy() & Qt::TabFocus) chain.push_back(stop->objectName().toStdString());
    stop = stop->nextInFocusChain();
  } while (stop != &editor.AddButton() && chain.size() < 100);
  EXPECT_EQ(chain,
            (std::vector<std::string>{
                "addPaneButton", "removePaneButton", "elementCountPicker0", "paneWeightPicker0",
                "elementWeightPicker0_0", "elementWeightPicker0_1", "elementWeightPicker0_2",
                "elementCountPicker1", "paneWeightPicker1", "elementWeightPicker1_0",
                "elementCountPicker2", "paneWeightPicker2", "elementWeightPicker2_0"}));
}

TEST_P(WeightedKinds, RaisingACountKeepsTheFirstWeightsAndLoweringItDropsTheLast) {
  WeightedLayoutEditor& editor = Weighted({{"1", {"3", "2"}}}, GetParam());
  // Going from two elements to four keeps 3 and 2 and fills up with weight 1. The pickers are
  // fetched again after every change of the count, since the list grows and shrinks with it.
  editor.ElementCountPicker(0).SetValue(4);
  EXPECT_EQ(Values(editor.ElementWeightPickers(0)), (std::vector<int>{3, 2, 1, 1}));
  editor.ElementWeightPickers(0)[3]->SetValue(7);
  editor.ElementCountPicker(0).SetValue(2);
  EXPECT_EQ(Values(editor.ElementWeightPickers(0)), (std::vector<int>{3, 2}));
  editor.ElementCountPicker(0).SetValue(3);
  EXPECT_EQ(Values(editor.ElementWeightPickers(0)), (std::vector<int>{3, 2, 1}));
}

TEST_P(WeightedKinds, NewPaneRowsStartAfreshAndTheLastRowIsNeverRemoved) {
  WeightedLayoutEditor& editor = Weighted({{"3", {"2", "2"}}}, GetParam());
  // With a single row the click changes nothing, so the count stays at 1.
  editor.RemoveButton().click();
  ASSERT_EQ(editor.PaneRowCount(), 1);

  editor.AddButton().click();
  ASSERT_EQ(editor.PaneRowCount(), 2);
  EXPECT_EQ(editor.ElementCountPicker(1).Value(), 1);
  EXPECT_EQ(editor.PaneWeightPicker(1).Value(), 1);
  EXPECT_EQ(Values(editor.ElementWeightPickers(1)), (std::vector<int>{1}));

  // The row gets a count of 3 and a weight of 5 before it is removed. The row added in its place
  // must start at 1 and 1 again, which shows that a removed row's values are not carried over.
  editor.ElementCountPicker(1).SetValue(3);
  editor.PaneWeightPicker(1).SetValue(5);
  editor.RemoveButton().click();
  editor.AddButton().click();
  EXPECT_EQ(editor.ElementCountPicker(1).Value(), 1);
  EXPECT_EQ(editor.PaneWeightPicker(1).Value(), 1);
  EXPECT_EQ(Values(editor.ElementWeightPickers(1)), (std::vector<int>{1}));
  // The first row is untouched by all of it.
  EXPECT_EQ(Values(editor.ElementWeightPickers(0)), (std::vector<int>{2, 2}));
}

// A pane row comes or goes beside the buttons, which keep the focus: each new number of panes is
// heard once, and a remove that leaves the last row tells nothing.
TEST_P(WeightedKinds, EachNewNumberOfPanesIsHeardOnce) {
  WeightedLayoutEditor& editor = Weighted({{"1", {"1"}}}, GetParam());
  AccessibleEvents events;
  editor.AddButton().click();
  editor.AddButton().click();
  // Five clicks give four messages: the count goes 1, 2, 3, then 2, 1, and the third remove finds
  // only one row and stays silent. A single pane has a text of its own instead of the plural one.
  for (int i = 0; i < 3; ++i) editor.RemoveButton().click();
  EXPECT_EQ(events.Notifications(),
            (std::vector<QString>{QString("2") + PanesCountText, QString("3") + PanesCountText,
                                  QString("2") + PanesCountText, QString("1") + OnePaneText}));
}

// Each kind of picker shows its own colour, also the pickers that a new row or a raised count adds.
TEST_P(WeightedKinds, EveryPickerShowsTheColourOfItsKind) {
  WeightedLayoutEditor& editor = Weighted({{"1", {"1", "2"}}, {"2", {"1"}}}, GetParam());
  // Raising the count from 1 to 3 creates elementWeightPicker1_2, and the click below creates the
  // controls of row 2. The table thus covers pickers from the start, from a raised count and from
  // a new row.
  editor.ElementCountPicker(1).SetValue(3);
  editor.AddButton().click();
  const struct {
    const char* name;
    const char* color;
  } cases[] = {
      {"elementCountPicker0", ElementCountPickerColorText},
      {"elementCountPicker2", ElementCountPickerColorText},
      {"paneWeightPicker0", PaneWeightPickerColorText},
      {"paneWeightPicker2", PaneWeightPickerColorText},
      {"elementWeightPicker0_1", ElementWeightPickerColorText},
      {"elementWeightPicker1_2", ElementWeightPickerColorText},
      {"elementWeightPicker2_0", ElementWeightPickerColorText},
  };
  for (const auto& c : cases) {
    const auto* picker = editor.findChild<DivisionPicker*>(c.name);
    ASSERT_NE(picker, nullptr) << c.name;
    EXPECT_EQ(picker->palette().color(QPalette::Button), Color::FromHex(c.color).ToQColor())
        << c.name;
  }
}

TEST_P(WeightedKinds, NothingReachesTheWorkingCopyBeforeApply) {
  WeightedLayoutEditor& editor = Weighted({{"1", {"1"}}, {"2", {"1", "1"}}}, GetParam());
  // The snapshot is taken before one edit of each sort: a new row, an element count, a pane weight
  // and an element weight. Until Apply these values live in the pickers alone, so the printed
  // section must stay identical.
  const std::string before = CopyXml();
  editor.AddButton().click();
  editor.ElementCountPicker(0).SetValue(5);
  editor.PaneWeightPicker(1).SetValue(9);
  editor.ElementWeightPickers(1)[0]->SetValue(4);
  EXPECT_EQ(CopyXml(), before);
  EXPECT_EQ(copy_->panes().size(), 2u);
}

TEST_P(WeightedKinds, ApplyAddsPanesNamedByTheirCountAndWritesEveryRow) {
  WeightedLayoutEditor& editor = Weighted({{"1", {"2", "1"}}, {"3", {"1"}}}, GetParam());
  editor.AddButton().click();
  editor.AddButton().click();
  // Row 0 goes from {2, 1} to {2, 1, 1}, and the next line turns its last weight into 6. Row 2 is
  // left as added, with weight 1 and one element, while row 3 gets weight 4 and two elements of
  // weight 1.
  editor.ElementCountPicker(0).SetValue(3);
  editor.ElementWeightPickers(0)[2]->SetValue(6);
  editor.PaneWeightPicker(3).SetValue(4);
  editor.ElementCountPicker(3).SetValue(2);
  editor.Apply();

  std::vector<std::string> names;
  for (const auto& pane : copy_->panes()) names.emplace_back(pane->section().name());
  // The stored panes keep their tags. A new pane is named by the number of panes before it, so the
  // third gets the suffix 2 and the fourth the suffix 3.
  EXPECT_EQ(names, (std::vector<std::string>{"PaneTag0", "PaneTag1", std::string(PaneTag) + "2",
                                             std::string(PaneTag) + "3"}));
  EXPECT_EQ(CopyDivisions(), (Divisions{{1, {2, 1, 6}}, {3, {1}}, {1, {1}}, {4, {1, 1}}}));
  // The weight must also stand in the XML attribute, not just in the pane object that
  // CopyDivisions reads.
  EXPECT_STREQ(copy_->panes()[3]->section().attribute("weight").value(), "4");
}

TEST_P(WeightedKinds, ApplyWithFewerRowsRemovesTheLastPanes) {
  WeightedLayoutEditor& editor =
      Weighted({{"1", {"1"}}, {"2", {"1"}}, {"3", {"1", "1"}}}, GetParam());
  editor.RemoveButton().click();
  editor.RemoveButton().click();
  editor.Apply();
  EXPECT_EQ(CopyDivisions(), (Divisions{{1, {1}}}));
  // Counts the child nodes of the section: the two removed panes must be gone from the XML as well
  // as from the list of panes.
  EXPECT_EQ(std::distance(copy_->section().begin(), copy_->section().end()), 1);
}

TEST_P(WeightedKinds, StoredValuesOutsideThePickersAreShownReadAndKept) {
  std::vector<std::string> twelve(12, "1");
  twelve[0] = "-2";
  WeightedLayoutEditor& editor = Weighted({{"15", twelve}, {"0", {"1"}}}, GetParam());
  // A value without an item leaves the selection at -1 and appears as the placeholder, and Value()
  // still returns it. Reading the selected index as a number would lose the stored 15.
  EXPECT_EQ(editor.PaneWeightPicker(0).SelectedIndex(), -1);
  EXPECT_EQ(editor.PaneWeightPicker(0).Value(), 15);
  EXPECT_EQ(editor.PaneWeightPicker(0).placeholderText().toStdString(), "15");
  EXPECT_EQ(editor.ElementCountPicker(0).SelectedIndex(), -1);
  EXPECT_EQ(editor.ElementCountPicker(0).Value(), 12);
  ASSERT_EQ(editor.ElementWeightPickers(0).size(), 12u);
  EXPECT_EQ(editor.ElementWeightPickers(0)[0]->Value(), -2);
  EXPECT_EQ(editor.PaneWeightPicker(1).Value(), 0);

  // Applied unchanged, every stored value stays; a value the user picks replaces it.
  editor.PaneWeightPicker(1).SetSelectedIndex(2);
  editor.Apply();
  EXPECT_EQ(copy_->panes()[0]->weight(), 15);
  EXPECT_EQ(copy_->panes()[0]->elements().size(), 12u);
  EXPECT_EQ(copy_->panes()[0]->elements()[0]->weight(), -2);
  EXPECT_EQ(copy_->panes()[1]->weight(), 3);

  // A number given in place of a kept one goes straight to its item: lowering the count from 12
  // to 3 keeps the first three weights (no passing through "1" on the way).
  editor.ElementWeightPickers(0)[1]->SetValue(4);
  // Had the picker passed through 1 on its way from 12 to 3, the row would have been cut to its
  // first weight and refilled as {-2, 1, 1}, losing the 4 set above.
  editor.ElementCountPicker(0).SetValue(3);
  EXPECT_EQ(Values(editor.ElementWeightPickers(0)), (std::vector<int>{-2, 4, 1}));
  EXPECT_TRUE(editor.ElementCountPicker(0).placeholderText().isEmpty());
}

// Names the two runs Rows and Columns in the test output. Another kind added to the values would
// also be called Columns, and the names of the runs must be unique.
INSTANTIATE_TEST_SUITE_P(RowsAndColumns, WeightedKinds, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 1 ? std::string("Rows") : std::string("Columns");
                         });

TEST_F(DivisionEditorTest, UniformEditorStartsFromThePaneCountAndTheFirstPanesElements) {
  // The panes hold three elements and one; the columns picker takes the 3 from the first pane and
  // ignores the second.
  UniformLayoutEditor& editor = Uniform({{"1", {"1", "1", "1"}}, {"1", {"1"}}});
  EXPECT_EQ(editor.rowsPicker().Value(), 2);
  EXPECT_EQ(editor.columnsPicker().Value(), 3);
  EXPECT_EQ(editor.rowsPicker().title(), GridRowsCaption);
  EXPECT_EQ(editor.columnsPicker().title(), GridColumnsCaption);
}

TEST_F(DivisionEditorTest, UniformUnchangedApplyKeepsEveryPanesElementsAndTheirWeights) {
  UniformLayoutEditor& editor = Uniform({{"3", {"2"}}, {"4", {"1", "5", "1"}}});
  editor.Apply();
  // The stored pane weights 3 and 4 read 1 after Apply. The element counts, one and three, stay
  // unequal because no column count was picked.
  EXPECT_EQ(CopyDivisions(), (Divisions{{1, {2}}, {1, {1, 5, 1}}}));

  // A picked count reaches every pane; the weights of the elements that stay are kept.
  editor.columnsPicker().SetValue(2);
  editor.Apply();
  EXPECT_EQ(CopyDivisions(), (Divisions{{1, {2, 1}}, {1, {1, 5}}}));
}

TEST_F(DivisionEditorTest, UniformRowsAddPanesWithTheShownCountAndDropTheLast) {
  UniformLayoutEditor& editor = Uniform({{"1", {"1", "1"}}, {"1", {"1"}}});
  // The two new panes get two elements each, the count shown in the columns picker. The existing
  // second pane keeps its single element, since that picker was not touched.
  editor.rowsPicker().SetValue(4);
  editor.Apply();
  EXPECT_EQ(CopyDivisions(), (Divisions{{1, {1, 1}}, {1, {1}}, {1, {1, 1}}, {1, {1, 1}}}));
  editor.rowsPicker().SetValue(1);
  editor.Apply();
  EXPECT_EQ(CopyDivisions(), (Divisions{{1, {1, 1}}}));
}

TEST_F(DivisionEditorTest, UniformPaneCountOutsideThePickerIsKept) {
  std::vector<PaneFixture> panes(12, PaneFixture{"1", {"1"}});
  UniformLayoutEditor& editor = Uniform(panes);
  EXPECT_EQ(editor.rowsPicker().SelectedIndex(), -1);
  EXPECT_EQ(editor.rowsPicker().Value(), 12);
  // Apply has to go by the kept value 12 rather than by the selected index, which is -1 here, or
  // panes would be lost.
  editor.Apply();
  EXPECT_EQ(copy_->panes().size(), 12u);
}

TEST_F(DivisionEditorTest, ADetachedCopySavesNothingWhileTheProfilesPanesStillSave) {
  Start(ScreenSection("S0", "A", "2", {{"1", {"1"}}}));
  // With the file gone, a save shows itself by creating it again, so its existence tells whether
  // anything was saved.
  std::filesystem::remove(FilePath());
  // A detached section without panes gets its default pane and element.
  pugi::xml_document scratch;
  pugi::xml_node empty = scratch.append_child("S1");
  empty.append_attribute("kind") = "2";
  copy_ = page_->CreatePaneContainer(2, empty);
  ASSERT_EQ(CopyDivisions(), (Divisions{{1, {1}}}));
  ColumnsLayoutEditor editor(*copy_, surface_);
  editor.ElementCountPicker(0).SetValue(3);
  editor.AddButton().click();
  editor.Apply();
  EXPECT_EQ(CopyDivisions(), (Divisions{{1, {1, 1, 1}}, {1, {1}}}));
  EXPECT_FALSE(std::filesystem::exists(FilePath()));

  // The counterpart to the check above: a change to the profile's own screen does bring the file
  // back. Without it, the missing file could also mean that saving does not work in this setup.
  page_->Screen(0)->panes()[0]->EnsureElementCount(2);
  EXPECT_TRUE(std::filesystem::exists(FilePath()));
  // copy_ belongs to the fixture and would outlive the local document, while its section is just a
  // handle into that document, so it is dropped before the document goes.
  copy_.reset();
}

}  // namespace
