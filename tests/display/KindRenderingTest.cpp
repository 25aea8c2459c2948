/*
 * Paints elements of several kinds off-screen, each in a one-pane screen built from an XML string.
 * The image tests rasterise an element, require more than one colour and then save a PNG; the
 * text-size test paints into a recording canvas and reads back the text operations. The order
 * within a scene is construct, Build, supply a value, paint, because element lookup goes through
 * the screen that Build creates.
 */
#include <gtest/gtest.h>

#include <string>

#include "KindTestKit.h"
#include "display/IndicatorElement.h"
#include "display/TextListElement.h"

namespace {

// Review images of every kind in a few states (<artifact folder>/kinds/*.png). Each test also
// checks that the image is not just the cleared fill colour.

const char* Colors3 = "fillColor=\"#FF000000\" textColor=\"#FFFFFFFF\" frameColor=\"#FF808080\"";
const char* Bands =
    "thresholdCount=\"3\" bandColor1=\"#FFFFFF00\" threshold1=\"25\" bandColor2=\"#FF00FF00\" "
    "threshold2=\"50\" bandColor3=\"#FFFF0000\" threshold3=\"75\"";

// Takes the bottom-left pixel as the reference and samples every third pixel in both directions.
// In a 400 x 200 image the reference is (0, 199), and the samples run from (0, 0) to (399, 198).
// The comparison is exact, so a single antialiased shade is enough to count.
bool HasSeveralColours(const QImage& image) {
  const QRgb first = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      if (image.pixel(x, y) != first) return true;
    }
  }
  return false;
}

struct Scene {
  const char* name;
  std::string xml;
  double value;
  int width;
  int height;
};

TEST(KindRenderingTest, EveryKindInSeveralStates) {
  // The spaces at both ends keep the attributes apart when this is pasted between the kind and the
  // pieces that follow.
  const std::string common = std::string(" decimals=\"1\" caption=\"Level\" ") + Colors3 + " ";
  const std::string bar = std::string(Bands) + " ";
  // The values are spread around the thresholds 25, 50 and 75: 12.5 and -40 lie below all three,
  // 30 between the first two, 55 and 60 between the last two, and 88 above them.
  const Scene scenes[] = {
      {"horizontal_bar_low", "<E name=\"v\" kind=\"4\"" + common + bar + "/>", 12.5, 400, 200},
      {"horizontal_bar_high", "<E name=\"v\" kind=\"4\"" + common + bar + "/>", 88, 400, 200},
      {"horizontal_bar_reverse", "<E name=\"v\" kind=\"4\"" + common + bar + "rangeOption=\"1\"/>",
       60, 400, 200},
      {"horizontal_bar_centred",
       "<E name=\"v\" kind=\"4\"" + common + bar + "centred=\"1\" minimum=\"-100\"/>", -40, 400,
       200},
      {"vertical_bar", "<E name=\"v\" kind=\"5\"" + common + bar + "/>", 55, 200, 300},
      {"vertical_bar_reverse", "<E name=\"v\" kind=\"5\"" + common + bar + "rangeOption=\"1\"/>",
       30, 200, 300},
      {"state_text",
       "<E name=\"v\" kind=\"11\"" + common +
           "stateCount=\"3\" stateText1=\"Closed\" stateText2=\"Opening\" "
           "stateText3=\"Open\"/>",
       1, 400, 300},
      {"input", "<E name=\"v\" kind=\"16\"" + common + "/>", 21.5, 400, 300},
  };
  for (const Scene& s : scenes) {
    KindFixture f(s.xml);
    f.Build();
    f.At().SetValue("", s.value);
    const QImage image = Render(f.At(), s.width, s.height);
    // A non-fatal check, so an image of one colour is still saved for inspection and the remaining
    // scenes still run.
    EXPECT_TRUE(HasSeveralColours(image)) << s.name;
    SaveArtifact(image, s.name);
  }
}

TEST(KindRenderingTest, NoKindDrawsTextTallerThanTheElementWhateverItsTextScale) {
  constexpr int kWidth = 300;
  constexpr int kHeight = 120;
  for (const char* kind : {"0", "4", "5", "11", "16", "21"}) {
    KindFixture f(
        std::string("<E name=\"v\" caption=\"Temp\" decimals=\"2\" textScale=\"1000\" kind=\"") +
        kind + "\" " + Colors3 + "/>");
    f.Build();
    f.At().SetValue("", 21.5);
    const auto canvas = Record(f.At(), kWidth, kHeight);
    const auto texts = canvas->OpsOfKind(RecordingCanvas::OpKind::Text);
    // Without this the size loop would pass for a kind that draws no text at all.
    EXPECT_FALSE(texts.empty()) << kind;
    for (const auto& text : texts) {
      EXPECT_LE(text.paint.textSize(), kHeight) << kind << " " << text.text;
    }
  }
  // A text list draws only its records; its lines take their size from its paint.
  KindFixture list(std::string("<E name=\"v\" decimals=\"1\" textScale=\"1000\" kind=\"") +
                   std::to_string(TextListElement::TypeCode) + "\" " + Colors3 + "/>");
  list.Build();
  Record(list.At(), kWidth, kHeight);
  // The lower bound keeps an unset size of 0 from satisfying the upper one. As() casts a
  // reference, so an element of another class throws here and fails the test.
  EXPECT_GT(list.As<TextListElement>().activePaint().textSize(), 0);
  EXPECT_LE(list.As<TextListElement>().activePaint().textSize(), kHeight);
}

TEST(KindRenderingTest, IndicatorFrameStylesAndAttitudes) {
  const struct {
    const char* name;
    int mode;
    double heading, roll, pitch, third;
    int width;
    int height;
  } scenes[] = {
      {"indicator_mode0_level", 0, 0, 0, 0, 0, 400, 300},
      {"indicator_mode1_turn", 1, 103, 30, 10, 15, 400, 300},
      {"indicator_mode2_wide", 2, 270, -20, -12, 25, 400, 300},
      {"indicator_mode2_tall", 2, 45, 10, 5, 0, 300, 400},
      {"indicator_mode3_round", 3, 350, 45, 20, 30, 400, 300},
  };
  for (const auto& s : scenes) {
    KindFixture f(std::string("<E name=\"hdg\" kind=\"21\" decimals=\"0\" sourceId=\"1\" mode=\"") +
                  std::to_string(s.mode) +
                  "\" rollChannel=\"r\" pitchChannel=\"p\" useThirdChannel=\"1\" "
                  "thirdChannel=\"t\" frameColor=\"#FF404040\"/>");
    // The id matches the sourceId in the XML, and the source is added before Build.
    ListSource& source = f.host.AddSource(1);
    f.Build();
    // Names and numbers pair up by position: in the second scene "hdg" is 103, "r" 30, "p" 10 and
    // "t" 15. The lists are filled before the element takes its values, so its first paint can
    // show them.
    source.SetLists({"hdg", "r", "p", "t"}, {s.heading, s.roll, s.pitch, s.third},
                    {"", "", "", ""});
    f.At().BindSource(source);
    f.At().TakeValues(source);
    const QImage image = Render(f.At(), s.width, s.height);
    EXPECT_TRUE(HasSeveralColours(image)) << s.name;
    SaveArtifact(image, s.name);
  }
}

}  // namespace
