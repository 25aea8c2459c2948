// Sizing of the screen layout editor: the form row and preview by table, the page at 0 x 0 and at
// a normal size, where applying the sizes settles at once, and every picker showing its value
// whole at any window width and element count.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <cmath>
#include <string>
#include <vector>

#include "app/PageWiring.h"
#include "config/DivisionPicker.h"
#include "config/PreviewSizing.h"
#include "config/ScreenLayoutEditorPage.h"
#include "config/UniformLayoutEditor.h"
#include "config/WeightedLayoutEditor.h"
#include "platform/controls/Picker.h"
#include "platform/drawing/CanvasView.h"
#include "tests/config/ScreenLayoutTestKit.h"

namespace {

struct SizingCase {
  const char* name;
  PreviewSizing::Measures measures;
  PreviewSizing expected;
};

PreviewSizing::Measures Form(double width, double height, double formWidth,
                             std::vector<double> children) {
  PreviewSizing::Measures m;
  m.pageWidth = width;
  m.pageHeight = height;
  m.formWidth = formWidth;
  m.formChildHeights = std::move(children);
  m.formPaddingTop = m.formPaddingBottom = m.holderPaddingLeft = m.holderPaddingRight = 10;
  return m;
}

TEST(ScreenLayoutSizing, FollowsTheTable) {
  // Six children of 250 together: a form row of 250 + 5 x 10.
  const std::vector<double> six = {30, 40, 30, 50, 50, 50};
  const std::vector<SizingCase> cases = {
      // The preview would be 280 high and 560 wide, more than the 480 beside the form.
      {"TooWide", Form(800, 400, 300, six), {300, 480, 240}},
      // A tall page: 280 high at the page's ratio fits beside the form.
      {"Fits", Form(800, 1600, 300, six), {300, 140, 280}},
      {"ZeroPage", Form(0, 0, 300, six), {300, 0, 0}},
      {"ZeroHeight", Form(800, 0, 300, six), {300, 0, 0}},
      {"ZeroWidth", Form(0, 400, 300, six), {300, 0, 0}},
      // No room beside the form: nothing negative.
      {"FormWiderThanPage", Form(200, 400, 300, six), {300, 0, 0}},
      {"NoChildren", Form(800, 400, 300, {}), {0, 0, 0}},
  };
  for (const SizingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PreviewSizing got = PreviewSizing::Compute(c.measures);
    EXPECT_DOUBLE_EQ(got.formRowHeight, c.expected.formRowHeight);
    EXPECT_DOUBLE_EQ(got.previewWidth, c.expected.previewWidth);
    EXPECT_DOUBLE_EQ(got.previewHeight, c.expected.previewHeight);
  }
}

// Counts the layout requests of one widget.
class LayoutRequests : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) ++count;
    return false;
  }
};

class ScreenLayoutSizingTest : public ScreenLayoutFixture {
 protected:
  // The editor page set up for screen `screen` and shown on its own (not pushed), so its layouts
  // run.
  ScreenLayoutEditorPage& ShownEditor(const std::string& screensXml, int screen = 0) {
    Start(screensXml);
    ScreenLayoutEditorPage& editor = PageWiring::Of(*page_).layoutEditorPage();
    editor.Setup(*page_->Screen(screen), false);
    editor.show();
    return editor;
  }
  ScreenLayoutEditorPage& ShownEditor() {
    return ShownEditor(AppTestKit::ScreenXml("S0", "A", "1", "", 2, 2));
  }
};

// Processes events until the content of `editor` lays itself out no more (three rounds without a
// layout request); false when it still does after fifty rounds.
bool Settle(ScreenLayoutEditorPage& editor) {
  LayoutRequests requests;
  QWidget* content = editor.findChild<QWidget*>("editorContent");
  content->installEventFilter(&requests);
  int quietRounds = 0;
  for (int round = 0; round < 50 && quietRounds < 3; ++round) {
    requests.count = 0;
    ProcessEvents();
    quietRounds = requests.count == 0 ? quietRounds + 1 : 0;
  }
  content->removeEventFilter(&requests);
  return quietRounds == 3;
}

TEST_F(ScreenLayoutSizingTest, APageOfNoSizeRequestsAnEmptyPreview) {
  ScreenLayoutEditorPage& editor = ShownEditor();
  editor.resize(900, 600);
  editor.OnSizeChanged();
  const int formRow = editor.mainGrid().rowMinimumHeight(0);
  ASSERT_GT(formRow, 0);
  editor.resize(0, 0);
  editor.OnSizeChanged();
  ProcessEvents();
  EXPECT_EQ(editor.previewSurface().minimumSize(), QSize(0, 0));
  EXPECT_EQ(editor.previewSurface().maximumSize(), QSize(0, 0));
  // The form's row is the form's own height, whatever the page's size.
  EXPECT_EQ(editor.mainGrid().rowMinimumHeight(0), formRow);
  editor.hide();
}

TEST_F(ScreenLayoutSizingTest, APreviewTakesThePagesRatioAndTheLayoutSettles) {
  ScreenLayoutEditorPage& editor = ShownEditor();
  editor.resize(900, 600);
  // Sizing runs on every layout of the content; were it to apply unchanged sizes again, each
  // layout would ask for the next one and the requests would never stop.
  EXPECT_TRUE(Settle(editor));

  const QSize preview = editor.previewSurface().minimumSize();
  EXPECT_EQ(editor.previewSurface().maximumSize(), preview);
  ASSERT_GT(preview.height(), 0);
  EXPECT_NEAR(static_cast<double>(preview.width()) / preview.height(), 900.0 / 600.0, 0.02);
  EXPECT_LE(preview.width(), 900 - ScreenLayoutEditorPage::FormWidth);
  EXPECT_GT(editor.mainGrid().rowMinimumHeight(0), preview.height());
  editor.hide();
}

// The text a picker shows: its selected item, or else its placeholder.
QString ShownText(const Picker& picker) {
  return picker.currentIndex() >= 0 ? picker.currentText() : picker.placeholderText();
}

// The width that the picker's style gives a closed picker around `text` (measured by its ink, as
// the picker measures its items): what it takes to show that text whole.
int WidthToShow(const Picker& picker, const QString& text) {
  QStyleOptionComboBox option;
  option.initFrom(&picker);
  option.editable = false;
  option.frame = true;
  option.currentText = text;
  const QFontMetrics metrics = picker.fontMetrics();
  const QSize textSize(metrics.boundingRect(text).width(), metrics.height());
  return picker.style()->sizeFromContents(QStyle::CT_ComboBox, &option, textSize, &picker).width();
}

// Sets the element count of every pane row, or both pickers of the grid editor, to `count`.
void SetCounts(LayoutEditorView& editor, int count) {
  if (auto* uniform = qobject_cast<UniformLayoutEditor*>(&editor)) {
    uniform->rowsPicker().SetValue(count);
    uniform->columnsPicker().SetValue(count);
    return;
  }
  auto& weighted = static_cast<WeightedLayoutEditor&>(editor);
  for (int row = 0; row < weighted.PaneRowCount(); ++row) {
    weighted.ElementCountPicker(row).SetValue(count);
  }
}

struct EditorCase {
  const char* kind;
  int screen;
  bool grid;
};

// A narrow portrait window, a small and a wide one; each editor with every element count its
// pickers offer (a stored pane weight outside them shows as its number): every picker shows its
// text whole, and taking the focus brings it whole into the page's sight.
TEST_F(ScreenLayoutSizingTest, EveryPickerShowsItsValueWholeAtEveryWidthAndCount) {
  const std::vector<PaneFixture> panes = {{"1", {"1"}}, {"250", {"2", "3"}}};
  const std::vector<EditorCase> kinds = {
      {"Grid", 0, true}, {"Rows", 1, false}, {"Columns", 2, false}};
  ScreenLayoutEditorPage& editor = ShownEditor(ScreenSection("S0", "Grid", "0", panes) +
                                               ScreenSection("S1", "Rows", "1", panes) +
                                               ScreenSection("S2", "Columns", "2", panes));
  for (const EditorCase& kind : kinds) {
    editor.Setup(*page_->Screen(kind.screen), false);
    for (int width : {320, 480, 900}) {
      editor.resize(width, 800);
      for (int count = DivisionPicker::Smallest; count <= DivisionPicker::Largest; ++count) {
        SCOPED_TRACE(std::string(kind.kind) + " " + std::to_string(width) + " " +
                     std::to_string(count));
        SetCounts(*editor.editor(), count);
        ASSERT_TRUE(Settle(editor));
        int pickers = 0;
        for (Picker* picker : editor.findChildren<Picker*>()) {
          if (!picker->isVisibleTo(&editor)) continue;
          ++pickers;
          const std::string name = picker->objectName().toStdString();
          const QString text = ShownText(*picker);
          ASSERT_FALSE(text.isEmpty()) << name;
          EXPECT_GE(picker->width(), WidthToShow(*picker, text))
              << name << " " << text.toStdString();
          picker->setFocus(Qt::TabFocusReason);
          ASSERT_EQ(QApplication::focusWidget(), picker) << name;
          ASSERT_TRUE(Settle(editor));
          // Compared as a truth: the test prints no region.
          EXPECT_TRUE(picker->visibleRegion() == QRegion(picker->rect())) << name;
        }
        // The form's two, and the grid's two or each of the two pane rows' count, weight and
        // element weights.
        EXPECT_EQ(pickers, kind.grid ? 4 : 2 + 2 * (2 + count));
      }
    }
  }
  editor.hide();
}

}  // namespace
