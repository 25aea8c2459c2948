#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

#include "DisplayTestKit.h"
#include "display/DisplayElement.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "platform/testkit/RecordingCanvas.h"

// One screen with one pane holding the given element sections, built by the real factories.
struct KindFixture {
  explicit KindFixture(const std::string& elements);
  // Builds the screen (after sources were added, if any).
  void Build();
  DisplayElement& At(int i = 0) const { return *screen->panes()[0]->elements()[i]; }
  template <class K>
  K& As(int i = 0) const {
    return dynamic_cast<K&>(At(i));
  }

  FakeScreenHost host;
  std::unique_ptr<PaneContainer> screen;
};

// One paint pass of the element at width x height into a recording canvas.
std::unique_ptr<RecordingCanvas> Record(DisplayElement& element, int width, int height);
// One paint pass into an image (opaque white before the element draws).
QImage Render(DisplayElement& element, int width, int height);
// Keeps a rendering for review: <artifact folder>/kinds/<name>.png.
void SaveArtifact(const QImage& image, const std::string& name);

// A colour channel-wise within `tolerance` of another (antialiasing and blending leave a little).
bool NearColor(QRgb pixel, const Color& color, int tolerance = 8);

// Whether the drawing `drawn` (cleared with `fill`) shows the whole of `text`, drawn with `paint`
// on `baseline`, ending at the right edge as a text placed by its measured width does: the pixels
// from the text's first ink to the edge, over the height of its ink, match such a drawing.
::testing::AssertionResult EndsAtTheRightEdge(const QImage& drawn, const std::string& text,
                                              const Paint& paint, float baseline,
                                              const Color& fill);
