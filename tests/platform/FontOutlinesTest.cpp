#include "platform/drawing/FontOutlines.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/testkit/TestApplication.h"
#include "platform/testkit/TestFonts.h"

namespace {

class FontOutlinesTest : public QtTestBase {
 protected:
  // A face of DejaVu Sans, read from its file; invalid when it is not installed.
  static QRawFont DejaVuSans(bool bold) {
    const QString file =
        TestFonts::FindFile(bold ? TestFonts::DejaVuSansBoldFile : TestFonts::DejaVuSansFile);
    if (file.isEmpty()) return QRawFont();
    return QRawFont(file, 12, QFont::PreferNoHinting);
  }

  // Qt's outline at one pixel per em, taken at the font's units per em as the glyph cache did.
  static QPainterPath QtUnitOutline(const QRawFont& font, quint32 glyph) {
    QRawFont reference = font;
    reference.setPixelSize(font.unitsPerEm());
    const qreal scale = 1 / font.unitsPerEm();
    return QTransform::fromScale(scale, scale).map(reference.pathForGlyph(glyph));
  }

  // The box each glyph's header records, in Qt's orientation at one unit per em. Qt's outlines
  // are those the font's hinting programs give at its units per em, which now and then move a
  // point; the recorded box tells which of the two outlines is the font's own.
  class RecordedBoxes {
   public:
    explicit RecordedBoxes(const QRawFont& font)
        : head_(font.fontTable("head")),
          loca_(font.fontTable("loca")),
          glyf_(font.fontTable("glyf")),
          scale_(1 / font.unitsPerEm()) {}

    std::optional<QRectF> Of(quint32 glyph) const {
      const bool longOffsets = U16(head_, 50) == 1;
      const qsizetype at = static_cast<qsizetype>(glyph) * (longOffsets ? 4 : 2);
      const qsizetype begin =
          longOffsets ? qsizetype{U16(loca_, at)} << 16 | U16(loca_, at + 2) : U16(loca_, at) * 2;
      if (begin + 10 > glyf_.size()) return std::nullopt;
      auto coordinate = [&](int offset) {
        return static_cast<std::int16_t>(U16(glyf_, begin + offset)) * scale_;
      };
      return QRectF(QPointF(coordinate(2), -coordinate(8)), QPointF(coordinate(6), -coordinate(4)));
    }

   private:
    static int U16(const QByteArray& bytes, qsizetype at) {
      if (at < 0 || at + 2 > bytes.size()) return 0;
      return static_cast<std::uint8_t>(bytes[at]) << 8 | static_cast<std::uint8_t>(bytes[at + 1]);
    }

    QByteArray head_;
    QByteArray loca_;
    QByteArray glyf_;
    qreal scale_;
  };

  static quint32 GlyphCount(const QRawFont& font) {
    const QByteArray maxp = font.fontTable("maxp");
    if (maxp.size() < 6) return 0;
    return static_cast<quint32>(static_cast<std::uint8_t>(maxp[4]) << 8 |
                                static_cast<std::uint8_t>(maxp[5]));
  }

  // The largest difference in coverage between the two outlines filled at `size` pixels, with
  // the origin at a few quarter-pixel offsets.
  static int LargestAlphaDifference(const QPainterPath& a, const QPainterPath& b, qreal size) {
    int largest = 0;
    const int extent = static_cast<int>(std::ceil(size * 1.6));
    for (const QPoint quarter : {QPoint(0, 0), QPoint(1, 2), QPoint(2, 1), QPoint(3, 3)}) {
      QImage images[2];
      const QPainterPath* paths[2] = {&a, &b};
      for (int i = 0; i < 2; ++i) {
        images[i] = QImage(extent, extent, QImage::Format_Alpha8);
        images[i].fill(0);
        QPainter painter(&images[i]);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(size * 0.25 + quarter.x() / 4.0, size * 1.2 + quarter.y() / 4.0);
        painter.scale(size, size);
        painter.fillPath(*paths[i], Qt::black);
      }
      for (int y = 0; y < extent; ++y) {
        const uchar* rowA = images[0].constScanLine(y);
        const uchar* rowB = images[1].constScanLine(y);
        for (int x = 0; x < extent; ++x) largest = std::max(largest, std::abs(rowA[x] - rowB[x]));
      }
    }
    return largest;
  }
};

TEST_F(FontOutlinesTest, EveryGlyphOfDejaVuSansHasQtsBounds) {
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    const QRawFont font = DejaVuSans(bold);
    if (!font.isValid()) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
    const FontOutlines outlines(font);
    ASSERT_TRUE(outlines.MatchesStyle());
    const quint32 glyphs = GlyphCount(font);
    ASSERT_GT(glyphs, 0u);
    const qreal tolerance = 2 / font.unitsPerEm();
    const RecordedBoxes boxes(font);
    quint32 answered = 0;
    for (quint32 glyph = 0; glyph < glyphs; ++glyph) {
      const std::optional<QPainterPath> ours = outlines.UnitOutline(glyph);
      if (!ours) continue;
      ++answered;
      SCOPED_TRACE(testing::Message() << "glyph " << glyph);
      const QPainterPath qt = QtUnitOutline(font, glyph);
      ASSERT_EQ(ours->isEmpty(), qt.isEmpty());
      if (qt.isEmpty()) continue;
      const QRectF a = ours->boundingRect();
      const QRectF b = qt.boundingRect();
      const std::optional<QRectF> recorded = boxes.Of(glyph);
      ASSERT_TRUE(recorded.has_value());
      // Each edge is Qt's, or, where hinting moved Qt's edge off the recorded one, the record's.
      auto near = [&](qreal x, qreal y) { return std::abs(x - y) <= tolerance; };
      const std::pair<const char*, qreal (QRectF::*)() const> edges[] = {
          {"left", &QRectF::left},
          {"top", &QRectF::top},
          {"right", &QRectF::right},
          {"bottom", &QRectF::bottom}};
      for (const auto& [name, edge] : edges) {
        const qreal ourEdge = (a.*edge)();
        const qreal qtEdge = (b.*edge)();
        const qreal recordedEdge = ((*recorded).*edge)();
        if (near(ourEdge, qtEdge)) continue;
        EXPECT_TRUE(!near(qtEdge, recordedEdge) && near(ourEdge, recordedEdge))
            << name << ": ours " << ourEdge << ", Qt's " << qtEdge << ", recorded " << recordedEdge;
      }
    }
    // Every glyph is read, composites included.
    EXPECT_EQ(answered, glyphs);
    EXPECT_FALSE(outlines.UnitOutline(glyphs).has_value());
  }
}

TEST_F(FontOutlinesTest, ValueGlyphsFillLikeQts) {
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    const QRawFont font = DejaVuSans(bold);
    if (!font.isValid()) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
    const FontOutlines outlines(font);
    // Digits and signs as values show them, and accented letters ('é' is a composite here).
    for (quint32 glyph : font.glyphIndexesForString(QStringLiteral("0123456789-.%\u00e9\u00c5"))) {
      SCOPED_TRACE(testing::Message() << "glyph " << glyph);
      const std::optional<QPainterPath> ours = outlines.UnitOutline(glyph);
      ASSERT_TRUE(ours.has_value());
      // Both give the same coverage here; the bound leaves room for rounding in the curves.
      EXPECT_LE(LargestAlphaDifference(*ours, QtUnitOutline(font, glyph), 73.8), 2);
    }
  }
}

TEST_F(FontOutlinesTest, SyntheticStylesAreLeftToQt) {
  // DejaVu Sans under a name of its own: a family with one face, whose bold and slanted faces
  // Qt makes up.
  QFile file(TestFonts::FindFile(TestFonts::DejaVuSansFile));
  if (!file.open(QIODevice::ReadOnly))
    GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
  const QString family = QStringLiteral("Quillet Single Face");
  const int id =
      QFontDatabase::addApplicationFontFromData(TestFonts::Renamed(file.readAll(), family));
  ASSERT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{family});
  for (int style = 0; style < 3; ++style) {
    SCOPED_TRACE(style);
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(style == 1);
    font.setItalic(style == 2);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_EQ(raw.familyName(), family);
    const FontOutlines outlines(raw);
    const quint32 glyph = raw.glyphIndexesForString(QStringLiteral("8")).value(0);
    ASSERT_NE(glyph, 0u);
    EXPECT_EQ(outlines.MatchesStyle(), style == 0);
    EXPECT_EQ(outlines.UnitOutline(glyph).has_value(), style == 0);
  }
  QFontDatabase::removeApplicationFont(id);
}

TEST_F(FontOutlinesTest, AnInvalidFontGivesNothing) {
  const FontOutlines outlines{QRawFont()};
  EXPECT_FALSE(outlines.UnitOutline(0).has_value());
}

}  // namespace
