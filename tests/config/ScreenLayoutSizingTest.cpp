// Sizing of the screen layout editor's form row and preview: the computation by table, and the
// page at 0 x 0 and at a normal size, where applying the sizes settles at once.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>

#include <cmath>
#include <string>
#include <vector>

#include "app/PageWiring.h"
#include "config/PreviewSizing.h"
#include "config/ScreenLayoutEditorPage.h"
#include "platform/CanvasView.h"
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
  // The editor page set up for screen 0 and shown on its own (not pushed), so its layouts run.
  ScreenLayoutEditorPage& ShownEditor() {
    Start(AppTestKit::ScreenXml("S0", "A", "1", "", 2, 2));
    ScreenLayoutEditorPage& editor = PageWiring::Of(*page_).layoutEditorPage();
    editor.Setup(*page_->Screen(0), false);
    editor.show();
    return editor;
  }
};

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
  LayoutRequests requests;
  editor.findChild<QWidget*>("editorContent")->installEventFilter(&requests);
  editor.resize(900, 600);
  // Sizing runs on every layout of the content; were it to apply unchanged sizes again, each
  // layout would ask for the next one and the requests would never stop.
  int quietRounds = 0;
  for (int round = 0; round < 50 && quietRounds < 3; ++round) {
    requests.count = 0;
    ProcessEvents();
    quietRounds = requests.count == 0 ? quietRounds + 1 : 0;
  }
  EXPECT_EQ(quietRounds, 3);

  const QSize preview = editor.previewSurface().minimumSize();
  EXPECT_EQ(editor.previewSurface().maximumSize(), preview);
  ASSERT_GT(preview.height(), 0);
  EXPECT_NEAR(static_cast<double>(preview.width()) / preview.height(), 900.0 / 600.0, 0.02);
  EXPECT_LE(preview.width(), 900 - ScreenLayoutEditorPage::FormWidth);
  EXPECT_GT(editor.mainGrid().rowMinimumHeight(0), preview.height());
  editor.hide();
}

}  // namespace
