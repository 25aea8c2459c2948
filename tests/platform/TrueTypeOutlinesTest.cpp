/*
 * Checks the TrueType outline reader against hand-built fonts and against Qt. For the first part,
 * small byte helpers write glyphs, Font packs them into tables, and Outline reads one back for
 * comparison with a path built from plain points. The malformed cases start from the same fonts
 * and damage them before reading. The second part takes installed fonts through QRawFont and
 * compares bounds and filled coverage with Qt's own outlines, then checks that styles a face does
 * not carry get no outline. Paths are measured in ems with y pointing down, while glyph data has y
 * pointing up.
 */
#include "platform/TrueTypeOutlines.h"

#include <gtest/gtest.h>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/TrueTypeGlyphReader.h"
#include "platform/testkit/TestApplication.h"

// Paths print as their elements, in font units at 1000 per em.
void PrintTo(const QPainterPath& path, std::ostream* out) {
  // GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the global
  // namespace with QPainterPath and not move into the unnamed one below. The y values print as
  // stored, negative above the baseline.
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    *out << " " << static_cast<int>(e.type) << "(" << e.x * 1000 << "," << e.y * 1000 << ")";
  }
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// The raw tables, kept as editable bytes so that a test can damage a field before ToQt converts
// them. An empty vector stands for a table the font does not have.
struct FontTables {
  Bytes head;
  Bytes maxp;
  Bytes loca;
  Bytes glyf;
  Bytes os2;
  bool variable = false;
};

// Font data is big-endian. Only the low 16 bits are kept, so negative values come out in two's
// complement: -100 is written as ff 9c.
void Put16(Bytes& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
  bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
}

// Overwrites in place and never grows the vector, so offset + 1 must already lie inside it.
void Set16(Bytes& bytes, std::size_t offset, int value) {
  bytes[offset] = static_cast<std::uint8_t>((value >> 8) & 0xff);
  bytes[offset + 1] = static_cast<std::uint8_t>(value & 0xff);
}

// A glyph header: the contour count and a bounding box the reader does not need.
Bytes GlyphHeader(int contours) {
  Bytes bytes;
  Put16(bytes, contours);
  // Two bytes of count and four zeroed 16-bit box values make up the ten bytes, so the glyph's own
  // data starts at offset 10.
  bytes.resize(10);
  return bytes;
}

void Append(Bytes& bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

// The square (0,0) (100,0) (100,100) (0,100), every point on the curve, all coordinates as words
// under one repeated flag.
Bytes Square() {
  // Several malformed cases patch this glyph by offset: the contour's end point is at 10, the
  // instruction length at 12, the first flag at 16 and its repeat count at 17. The whole glyph is
  // 34 bytes, so a change to its layout means changing those cases too.
  Bytes bytes = GlyphHeader(1);
  Put16(bytes, 3);  // the contour's last point
  Put16(bytes, 2);  // two bytes of instructions, skipped
  Append(bytes, {0xb0, 0x01});
  Append(bytes, {0x01 | 0x08, 3});  // on the curve, repeated for three more points
  // Coordinates are stored as steps from the previous point: 0, +100, 0, -100 gives x = 0, 100,
  // 100, 0, and the y steps below give 0, 0, 100, 100.
  for (int x : {0, 100, 0, -100}) Put16(bytes, x);
  for (int y : {0, 0, 100, 0}) Put16(bytes, y);
  return bytes;
}

// The same square with the short and same-as-before forms.
Bytes ShortSquare() {
  Bytes bytes = GlyphHeader(1);
  Put16(bytes, 3);
  Put16(bytes, 0);
  // (0,0): both the same; (+100,0): short positive x; (0,+100): short positive y; (-100,0):
  // short negative x.
  Append(bytes, {0x31, 0x33, 0x35, 0x23});
  // Short coordinates hold only a magnitude and the flag holds the sign, so the step of -100 is
  // also written as 100.
  Append(bytes, {100, 100});  // x bytes of the second and fourth points
  Append(bytes, {100});       // y byte of the third point
  return bytes;
}

// One placement of another glyph inside a composite, before it is encoded.
struct Component {
  int glyph;
  int dx;
  int dy;
  std::vector<double> matrix;  // none, one scale, x and y scales, or two by two
  // Added to the flags that Composite works out, for bits that the other fields cannot express.
  int extraFlags = 0;
  // Writes dx and dy as one signed byte each, so they must lie within -128 to 127.
  bool byteArgs = false;
  bool pointNumbers = false;  // the arguments match points instead of giving an offset
};

Bytes Composite(const std::vector<Component>& components) {
  // A contour count of -1 marks the glyph as a composite.
  Bytes bytes = GlyphHeader(-1);
  for (std::size_t i = 0; i < components.size(); ++i) {
    const Component& c = components[i];
    int flags = (c.pointNumbers ? 0 : 0x0002) | c.extraFlags;
    if (!c.byteArgs) flags |= 0x0001;
    // Set on every component but the last, since the data holds no component count and this bit
    // alone says whether another follows.
    if (i + 1 < components.size()) flags |= 0x0020;
    if (c.matrix.size() == 1) flags |= 0x0008;
    if (c.matrix.size() == 2) flags |= 0x0040;
    if (c.matrix.size() == 4) flags |= 0x0080;
    Put16(bytes, flags);
    Put16(bytes, c.glyph);
    if (c.byteArgs) {
      bytes.push_back(static_cast<std::uint8_t>(c.dx));
      bytes.push_back(static_cast<std::uint8_t>(c.dy));
    } else {
      Put16(bytes, c.dx);
      Put16(bytes, c.dy);
    }
    // Matrix values are fixed-point numbers with 14 fraction bits: 1.5 becomes 24576 and -1
    // becomes -16384. Values must be at least -2 and below 2 to fit.
    for (double value : c.matrix) Put16(bytes, static_cast<int>(std::lround(value * 16384)));
  }
  return bytes;
}

Bytes Head(int unitsPerEm, int locaFormat) {
  Bytes head(54, 0);
  // Offset 18 holds the units per em and offset 50 the loca format, 0 for short offsets and 1 for
  // long ones. The malformed cases overwrite the same two places.
  Set16(head, 18, unitsPerEm);
  Set16(head, 50, locaFormat);
  return head;
}

// A font of the given glyphs at 1000 units per em.
FontTables Font(const std::vector<Bytes>& glyphs, bool longLoca = false) {
  FontTables tables;
  tables.head = Head(1000, longLoca ? 1 : 0);
  // A four-byte version followed by the glyph count, which is the shortest form of this table.
  tables.maxp = {0x00, 0x00, 0x50, 0x00};
  Put16(tables.maxp, static_cast<int>(glyphs.size()));
  std::size_t offset = 0;
  // Writes where the next glyph starts. Square, ShortSquare and an empty glyph start at 0, 34 and
  // 56 and end at 56, so the short form stores 0, 17, 28, 28. Two equal entries in a row mean a
  // glyph without data.
  auto putOffset = [&] {
    if (longLoca) {
      Put16(tables.loca, static_cast<int>(offset >> 16));
      Put16(tables.loca, static_cast<int>(offset & 0xffff));
    } else {
      // Halving drops the lowest bit, so the padding below must keep each offset even.
      // ShortSquare, for one, has 21 bytes and is padded to 22.
      Put16(tables.loca, static_cast<int>(offset / 2));
    }
  };
  for (const Bytes& glyph : glyphs) {
    putOffset();
    Append(tables.glyf, glyph);
    if (glyph.size() % 2) tables.glyf.push_back(0);  // short offsets count words
    offset = tables.glyf.size();
  }
  // One entry more than there are glyphs: a glyph's length is the distance to the next entry, so
  // the last glyph needs an end as well.
  putOffset();
  return tables;
}

QByteArray ToQByteArray(const Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

TrueTypeOutlines::Tables ToQt(const FontTables& tables) {
  return {ToQByteArray(tables.head), ToQByteArray(tables.maxp), ToQByteArray(tables.loca),
          ToQByteArray(tables.glyf), ToQByteArray(tables.os2),  tables.variable};
}

std::optional<QPainterPath> Outline(const FontTables& tables, quint32 glyph) {
  // Asks for neither bold nor italic, so that a refusal comes from the glyph data or tables and
  // not from a style the face lacks.
  return TrueTypeOutlines(ToQt(tables), false, false).UnitOutline(glyph);
}

struct UnitPoint {
  double x;
  double y;
};

// A closed polygon from points in font units at 1000 per em.
QPainterPath Polygon(const std::vector<UnitPoint>& points) {
  QPainterPath path;
  // Comparing two QPainterPaths includes the fill rule, so an expected path with Qt's default
  // odd-even rule would differ even with equal points.
  path.setFillRule(Qt::WindingFill);
  // Negating y turns the font's upward axis into Qt's downward one. The first point is read
  // without a check, so the list must not be empty.
  path.moveTo(points[0].x / 1000, -points[0].y / 1000);
  for (std::size_t i = 1; i < points.size(); ++i)
    path.lineTo(points[i].x / 1000, -points[i].y / 1000);
  // Spells out the closing edge, so a square has five elements: one move and four lines.
  path.lineTo(points[0].x / 1000, -points[0].y / 1000);
  path.closeSubpath();
  return path;
}

const std::vector<UnitPoint> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

std::vector<UnitPoint> Mapped(const std::vector<UnitPoint>& points,
                              const std::function<UnitPoint(UnitPoint)>& map) {
  // Works in font units, before Polygon flips y, and keeps the order of the points, because paths
  // compare element by element.
  std::vector<UnitPoint> result;
  for (const UnitPoint& p : points) result.push_back(map(p));
  return result;
}

QPainterPath Joined(const std::vector<QPainterPath>& paths) {
  QPainterPath joined;
  joined.setFillRule(Qt::WindingFill);
  // The order of the paths must follow the order of the components in the composite, since the
  // joined path is compared element by element.
  for (const QPainterPath& path : paths) joined.addPath(path);
  return joined;
}

TEST(TrueTypeGlyphReaderTest, ReadsSimpleGlyphsInEveryCoordinateForm) {
  for (bool longLoca : {false, true}) {
    SCOPED_TRACE(longLoca ? "long offsets" : "short offsets");
    const FontTables font = Font({Square(), ShortSquare(), {}}, longLoca);
    EXPECT_EQ(Outline(font, 0), Polygon(kSquare));
    EXPECT_EQ(Outline(font, 1), Polygon(kSquare));
    // A glyph without data is blank, which is an answer.
    const std::optional<QPainterPath> blank = Outline(font, 2);
    ASSERT_TRUE(blank.has_value());
    EXPECT_TRUE(blank->isEmpty());
  }
}

TEST(TrueTypeGlyphReaderTest, ImpliesOnCurvePointsBetweenOffCurvePoints) {
  // Two contours: four off-curve points (a rounded diamond), then off, on, off, on, so the
  // contour starts at its last point.
  Bytes glyph = GlyphHeader(2);
  // End points count through the whole glyph: the first contour holds points 0 to 3 and the second
  // points 4 to 7.
  Put16(glyph, 3);
  Put16(glyph, 7);
  Put16(glyph, 0);
  Append(glyph, {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
  // The steps carry on across contours. The fifth point starts from the fourth at (-100,0), and
  // its step of (300,100) leads to (200,100).
  for (int x : {0, 100, -100, -100, 300, 100, 0, -100}) Put16(glyph, x);
  for (int y : {100, -100, -100, 100, 100, 0, -100, 0}) Put16(glyph, y);
  // Points: (0,100) (100,0) (0,-100) (-100,0); (200,100) (300,100) (300,0) (200,0).
  auto at = [](double x, double y) { return QPointF(x / 1000, -y / 1000); };
  QPainterPath expected;
  expected.setFillRule(Qt::WindingFill);
  // All four points of this contour are off the curve, so it starts halfway between the last,
  // (-100,0), and the first, (0,100), which is (-50,50). The other curve ends are midpoints found
  // in the same way.
  expected.moveTo(at(-50, 50));
  expected.quadTo(at(0, 100), at(50, 50));
  expected.quadTo(at(100, 0), at(50, -50));
  expected.quadTo(at(0, -100), at(-50, -50));
  expected.quadTo(at(-100, 0), at(-50, 50));
  expected.closeSubpath();
  expected.moveTo(at(200, 0));
  expected.quadTo(at(200, 100), at(300, 100));
  expected.quadTo(at(300, 0), at(200, 0));
  expected.closeSubpath();
  EXPECT_EQ(Outline(Font({glyph}), 0), expected);
}

TEST(TrueTypeGlyphReaderTest, PlacesComponentsByOffsetAndTransform) {
  // Glyph 0 is the square, glyph 1 places it three times, glyph 2 tests the larger matrices, glyph
  // 3 nests glyph 1, and glyph 4 sets an extra flag. The third part of glyph 1 uses byte arguments
  // with a negative offset, which must be read as signed.
  const FontTables font = Font({
      Square(), Composite({{0, 50, 20, {}}, {0, 0, 0, {0.5}}, {0, -5, 7, {}, 0, true}}),
      Composite({{0, 0, 0, {1.5, 0.5}}, {0, 10, 0, {0, 1, -1, 0}}}),  // x and y scale; a turn
      Composite({{1, 10, 0, {1.5}}}),                                 // nested: 1.5 * p + (10, 0)
      Composite({{0, 30, 0, {}, 0x0800}}),  // scaled offset without a transform: plain
  });
  auto moved = [](double dx, double dy, double scale = 1) {
    return [=](UnitPoint p) { return UnitPoint{scale * p.x + dx, scale * p.y + dy}; };
  };
  const std::vector<QPainterPath> parts = {Polygon(Mapped(kSquare, moved(50, 20))),
                                           Polygon(Mapped(kSquare, moved(0, 0, 0.5))),
                                           Polygon(Mapped(kSquare, moved(-5, 7)))};
  EXPECT_EQ(Outline(font, 1), Joined(parts));
  auto stretched = [](UnitPoint p) { return UnitPoint{1.5 * p.x, 0.5 * p.y}; };
  // The matrix {0, 1, -1, 0} sends (x, y) to (-y, x), and the offset then adds 10 to x: (100,0)
  // lands on (10,100).
  auto turned = [](UnitPoint p) { return UnitPoint{10 - p.y, p.x}; };  // a quarter turn, moved
  EXPECT_EQ(Outline(font, 2),
            Joined({Polygon(Mapped(kSquare, stretched)), Polygon(Mapped(kSquare, turned))}));
  std::vector<QPainterPath> nested;
  for (auto map : {moved(50, 20), moved(0, 0, 0.5), moved(-5, 7)}) {
    // The inner placement applies first and the outer one to its result, offsets included: (100,0)
    // moves to (150,20), then 1.5 times that plus (10,0) is (235,30).
    nested.push_back(Polygon(Mapped(Mapped(kSquare, map), moved(10, 0, 1.5))));
  }
  EXPECT_EQ(Outline(font, 3), Joined(nested));
  EXPECT_EQ(Outline(font, 4), Polygon(Mapped(kSquare, moved(30, 0))));
}

TEST(TrueTypeGlyphReaderTest, FollowsComponentsDownToTheDepthLimit) {
  // Glyph k places glyph k - 1, so glyph k nests k composites.
  std::vector<Bytes> glyphs = {Square()};
  // Goes one glyph past the limit, so that the deepest accepted nesting and the first refused one
  // come from the same font.
  for (int k = 1; k <= TrueTypeGlyphReader::kMaxComponentDepth + 1; ++k) {
    glyphs.push_back(Composite({{k - 1, 1, 0, {}}}));
  }
  const FontTables font = Font(glyphs);
  const int limit = TrueTypeGlyphReader::kMaxComponentDepth;
  // Each level moves the square by one unit, so a shift of exactly `limit` shows that no level was
  // skipped or applied twice.
  EXPECT_EQ(Outline(font, limit), Polygon(Mapped(kSquare, [=](UnitPoint p) {
              return UnitPoint{p.x + limit, p.y};
            })));
  EXPECT_FALSE(Outline(font, limit + 1).has_value());
}

// A font that must be refused and the glyph to ask for. Many composite cases keep a sound square
// as glyph 0 and ask for glyph 1.
struct MalformedCase {
  const char* name;
  std::function<FontTables()> make;
  quint32 glyph = 0;
};

// Cuts the glyph data to `size` bytes, loca following.
FontTables Truncated(std::size_t size) {
  Bytes glyph = Square();
  // Font pads an odd size with a zero byte. Cut to 17 bytes, the square keeps its first flag, and
  // the padding stands in for the repeat count, so the flags of the other three points are still
  // absent.
  glyph.resize(size);
  return Font({glyph});
}

std::vector<MalformedCase> MalformedCases() {
  std::vector<MalformedCase> cases = {
      {"glyph data cut in the y coordinates", [] { return Truncated(Square().size() - 2); }},
      {"glyph data cut in the flags", [] { return Truncated(17); }},
      {"glyph data cut in the header", [] { return Truncated(6); }},
      {"loca pointing past glyf",
       [] {
         FontTables font = Font({Square()});
         // Moves the glyph's end to 0x4000 words, or 32768 bytes, while glyf holds 34.
         Set16(font.loca, 2, 0x4000);
         return font;
       }},
      {"loca not increasing",
       [] {
         FontTables font = Font({Square(), Square()});
         // The entries were 0, 17 and 34 words or bytes halved; the last one becomes 1, so glyph 1
         // would end before it starts.
         Set16(font.loca, 4, 0x0001);
         return font;
       },
       1},
      {"loca shorter than the glyph count",
       [] {
         FontTables font = Font({Square()});
         // Two entries need four bytes, so the end of the only glyph is cut in half.
         font.loca.resize(3);
         return font;
       }},
      {"contour end points not increasing",
       [] {
         Bytes glyph = GlyphHeader(2);
         Put16(glyph, 3);
         Put16(glyph, 2);
         Put16(glyph, 0);
         // Flags and coordinates for four points follow, so the data does not run short and the
         // order of the end points is what has to be caught.
         Append(glyph, {0x09, 3});
         for (int i = 0; i < 8; ++i) Put16(glyph, 10);
         return Font({glyph});
       }},
      {"contour end past the points given",
       [] {
         Bytes glyph = Square();
         Set16(glyph, 10, 60000);
         return Font({glyph});
       }},
      {"flag repeat running past the points",
       [] {
         Bytes glyph = Square();
         glyph[17] = 4;  // the repeat count: five flags for four points
         return Font({glyph});
       }},
      {"flag repeat count missing",
       [] {
         Bytes glyph = GlyphHeader(1);
         Put16(glyph, 0);
         Put16(glyph, 0);
         glyph.push_back(0x09);
         return Font({glyph});
       }},
      {"instructions running past the glyph",
       [] {
         Bytes glyph = Square();
         Set16(glyph, 12, 500);
         return Font({glyph});
       }},
      {"composite placing itself",
       [] {
         // Following this without a bound would never end, and neither would the pair in the next
         // case.
         return Font({Composite({{0, 0, 0, {}}})});
       }},
      {"composites placing each other",
       [] {
         return Font({Composite({{1, 0, 0, {}}}), Composite({{0, 0, 0, {}}})});
       }},
      {"composite placing a component by matching points",
       [] {
         // Without the offset bit the 1 and 2 are point numbers to line up. Reading them as an
         // offset would give a wrong outline instead of a refusal.
         return Font({Square(), Composite({{0, 1, 2, {}, 0, false, true}})});
       },
       1},
      {"composite placing a glyph past the count",
       [] {
         return Font({Square(), Composite({{7, 0, 0, {}}})});
       },
       1},
      {"composite cut in a component",
       [] {
         Bytes glyph = Composite({{0, 0, 0, {1, 0, 0, 1}}});
         // The whole glyph takes 26 bytes. Cut to 23 and padded to 24, it lacks the last matrix
         // value.
         glyph.resize(glyph.size() - 3);
         return Font({Square(), glyph});
       },
       1},
      {"composite promising more components",
       [] {
         Bytes glyph = Composite({{0, 0, 0, {}}});
         // The flags for word arguments and an offset stay as they were; the added 0x0020
         // announces another component, but the glyph ends there.
         Set16(glyph, 10, 0x0023);
         return Font({Square(), glyph});
       },
       1},
      {"composite multiplying components past the limit",
       [] {
         // Only two levels deep, so the depth limit does not apply, yet it would place 100 times
         // 100, or 10,000, squares. It is the total that must be bounded.
         std::vector<Component> hundred(100, Component{0, 0, 0, {}});
         std::vector<Component> nested(100, Component{1, 0, 0, {}});
         return Font({Square(), Composite(hundred), Composite(nested)});
       },
       2},
      {"scaled component offset under a transform",
       [] {
         // With a real scale the flag changes what the offset means. The placement test accepts
         // the same flag where there is no transform and the question does not arise.
         return Font({Square(), Composite({{0, 10, 0, {0.5}, 0x0800}})});
       },
       1},
      {"unknown negative contour count",
       [] {
         Bytes glyph = Composite({{0, 0, 0, {}}});
         Set16(glyph, 0, -2);
         return Font({Square(), glyph});
       },
       1},
      {"glyph index past the glyph count", [] { return Font({Square()}); }, 1},
      {"glyph index far past the glyph count", [] { return Font({Square()}); }, 0xffffffffu},
      {"zero units per em",
       [] {
         FontTables font = Font({Square()});
         Set16(font.head, 18, 0);
         return font;
       }},
      {"unknown loca format",
       [] {
         FontTables font = Font({Square()});
         Set16(font.head, 50, 2);
         return font;
       }},
      {"head too short",
       [] {
         FontTables font = Font({Square()});
         // Ends the table just before the loca format at offset 50.
         font.head.resize(50);
         return font;
       }},
      {"no maxp",
       [] {
         FontTables font = Font({Square()});
         font.maxp.clear();
         return font;
       }},
      {"no glyf, as in a font of other outlines",
       [] {
         FontTables font = Font({Square()});
         font.glyf.clear();
         font.loca.clear();
         return font;
       }},
      {"variable font",
       [] {
         FontTables font = Font({Square()});
         font.variable = true;
         return font;
       }},
  };
  return cases;
}

TEST(TrueTypeGlyphReaderTest, RefusesMalformedData) {
  // The composite that multiplies components is fine on its own level.
  EXPECT_TRUE(
      Outline(Font({Square(), Composite(std::vector<Component>(100, Component{0, 0, 0, {}}))}), 1)
          .has_value());
  for (const MalformedCase& c : MalformedCases()) {
    SCOPED_TRACE(c.name);
    // The result must be empty altogether. A blank path would be wrong here, since that is the
    // valid answer for a glyph without data.
    EXPECT_FALSE(Outline(c.make(), c.glyph).has_value());
  }
}

// The style bits a face records, the style asked for, and whether the face should count as
// carrying it.
struct StyleCase {
  int macStyle;
  int weightClass;  // -1: no OS/2 table
  int selection;
  bool bold;
  bool italic;
  bool carried;
};

TEST(TrueTypeGlyphReaderTest, TellsWhetherTheFaceCarriesTheAskedStyle) {
  // Bold counts when bit 1 of macStyle is set or the weight is at least 600, so 599 fails. Italic
  // counts by bit 2 of macStyle or by 0x01 or 0x200 in the selection. If both are asked for, both
  // must be present: weight 700 without an italic mark fails. Without an OS/2 table macStyle
  // decides alone.
  const StyleCase cases[] = {
      {0, 400, 0x40, false, false, true}, {0, 400, 0x40, true, false, false},
      {0, 600, 0x00, true, false, true},  {0, 599, 0x00, true, false, false},
      {1, 400, 0x00, true, false, true},  {0, -1, 0, true, false, false},
      {1, -1, 0, true, false, true},      {0, 400, 0x01, false, true, true},
      {0, 400, 0x200, false, true, true}, {2, 400, 0x00, false, true, true},
      {0, 400, 0x20, false, true, false}, {0, 700, 0x01, true, true, true},
      {0, 700, 0x00, true, true, false},  {0, -1, 0, false, true, false},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "macStyle " << c.macStyle << " weight " << c.weightClass << " selection "
                 << c.selection << " bold " << c.bold << " italic " << c.italic);
    FontTables font = Font({Square()});
    Set16(font.head, 44, c.macStyle);
    if (c.weightClass >= 0) {
      // A zeroed table long enough for the weight at offset 4 and the selection at 62. For a
      // weight of -1 the table stays empty.
      font.os2.assign(78, 0);
      Set16(font.os2, 4, c.weightClass);
      Set16(font.os2, 62, c.selection);
    }
    const TrueTypeOutlines outlines(ToQt(font), c.bold, c.italic);
    EXPECT_EQ(outlines.MatchesStyle(), c.carried);
    // A face lacking the style gives no outline even for a sound glyph, so a caller cannot draw
    // the wrong face by mistake.
    EXPECT_EQ(outlines.UnitOutline(0).has_value(), c.carried);
  }
}

// Against Qt's own outlines of the default font.
class TrueTypeOutlinesQtTest : public QtTestBase {
 protected:
  static QRawFont DefaultRawFont(bool bold) {
    QFont font;
    font.setHintingPreference(QFont::PreferNoHinting);
    if (bold) font.setWeight(QFont::Bold);
    return QRawFont::fromFont(font);
  }

  // Qt's outline at one pixel per em, taken at the font's units per em as the glyph cache did.
  static QPainterPath QtUnitOutline(const QRawFont& font, quint32 glyph) {
    // Works on a copy, so the caller's font keeps its pixel size. At as many pixels as there are
    // units per em, one pixel is one font unit, and the scale below brings the result to one em.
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

    // Checks only that a header fits at the glyph's start. A glyph without data shares its start
    // with the next one and would give that glyph's box, so callers must sort out blank glyphs
    // first.
    std::optional<QRectF> Of(quint32 glyph) const {
      const bool longOffsets = U16(head_, 50) == 1;
      const qsizetype at = static_cast<qsizetype>(glyph) * (longOffsets ? 4 : 2);
      // The long form joins two 16-bit halves, widened before the shift so that the high half
      // cannot overflow an int. The short form counts words, hence the factor of two.
      const qsizetype begin =
          longOffsets ? qsizetype{U16(loca_, at)} << 16 | U16(loca_, at + 2) : U16(loca_, at) * 2;
      if (begin + 10 > glyf_.size()) return std::nullopt;
      auto coordinate = [&](int offset) {
        // U16 returns an unsigned value; the cast brings back the sign, so ff 9c reads as -100 and
        // not 65436.
        return static_cast<std::int16_t>(U16(glyf_, begin + offset)) * scale_;
      };
      // The header stores the box as left, bottom, right, top. With y negated, the font's highest
      // value becomes the top edge of the rectangle.
      return QRectF(QPointF(coordinate(2), -coordinate(8)), QPointF(coordinate(6), -coordinate(4)));
    }

   private:
    static int U16(const QByteArray& bytes, qsizetype at) {
      // Reads outside the table give 0 instead of failing. With no tables at all the offset is
      // then 0, and the length check in Of returns nothing.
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
    // The count sits at offset 4. A shorter table counts as no glyphs, which the bounds test
    // reports as a failure instead of passing over an empty loop.
    if (maxp.size() < 6) return 0;
    return static_cast<quint32>(static_cast<std::uint8_t>(maxp[4]) << 8 |
                                static_cast<std::uint8_t>(maxp[5]));
  }

  // The largest difference in coverage between the two outlines filled at `size` pixels, with
  // the origin at a few quarter-pixel offsets.
  static int LargestAlphaDifference(const QPainterPath& a, const QPainterPath& b, qreal size) {
    int largest = 0;
    // Leaves room around the em: the origin sits 0.25 em from the left and 1.2 em down, so 1.35 em
    // remain to the right and 0.4 em below the baseline.
    const int extent = static_cast<int>(std::ceil(size * 1.6));
    for (const QPoint quarter : {QPoint(0, 0), QPoint(1, 2), QPoint(2, 1), QPoint(3, 3)}) {
      QImage images[2];
      const QPainterPath* paths[2] = {&a, &b};
      for (int i = 0; i < 2; ++i) {
        images[i] = QImage(extent, extent, QImage::Format_Alpha8);
        // A new QImage has undefined contents, so without this the two images could differ where
        // neither path paints.
        images[i].fill(0);
        // Declared inside the loop so that painting has ended before the pixels are read below.
        QPainter painter(&images[i]);
        painter.setRenderHint(QPainter::Antialiasing);
        // Comes before the scale, so the offsets are in pixels: quarter steps of up to three
        // quarters, which shift the edges against the pixel grid.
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

TEST_F(TrueTypeOutlinesQtTest, EveryGlyphOfTheDefaultFontHasQtsBounds) {
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    const QRawFont font = DefaultRawFont(bold);
    ASSERT_TRUE(font.isValid());
    const TrueTypeOutlines outlines(font);
    ASSERT_TRUE(outlines.MatchesStyle());
    const quint32 glyphs = GlyphCount(font);
    ASSERT_GT(glyphs, 0u);
    // Two font units, expressed in ems like the bounds.
    const qreal tolerance = 2 / font.unitsPerEm();
    const RecordedBoxes boxes(font);
    quint32 answered = 0;
    for (quint32 glyph = 0; glyph < glyphs; ++glyph) {
      const std::optional<QPainterPath> ours = outlines.UnitOutline(glyph);
      // A refused glyph is passed over here but still fails the test, because the number answered
      // must equal the glyph count at the end.
      if (!ours) continue;
      ++answered;
      SCOPED_TRACE(testing::Message() << "glyph " << glyph);
      const QPainterPath qt = QtUnitOutline(font, glyph);
      ASSERT_EQ(ours->isEmpty(), qt.isEmpty());
      // Skips blank glyphs before the recorded box is looked up, as the box found for them would
      // belong to another glyph.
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
        // A difference from Qt is accepted only if Qt's edge left the recorded one and ours is on
        // it. If all three disagree, or Qt agrees with the record, the test fails.
        EXPECT_TRUE(!near(qtEdge, recordedEdge) && near(ourEdge, recordedEdge))
            << name << ": ours " << ourEdge << ", Qt's " << qtEdge << ", recorded " << recordedEdge;
      }
    }
    // A plain TrueType font is read whole, composites included.
    EXPECT_EQ(answered, glyphs);
    // Valid indices end at the count minus one, so the count itself is the first to be refused.
    EXPECT_FALSE(outlines.UnitOutline(glyphs).has_value());
  }
}

TEST_F(TrueTypeOutlinesQtTest, ValueGlyphsFillLikeQts) {
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    const QRawFont font = DefaultRawFont(bold);
    const TrueTypeOutlines outlines(font);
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

TEST_F(TrueTypeOutlinesQtTest, SyntheticStylesAreLeftToQt) {
  // A family without a bold or slanted face: Qt would make those up.
  const QStringList families = QFontDatabase::families();
  // Looks for the first family that has styles, none of them bold, italic or of weight DemiBold
  // and up, so that a bold or italic request can only be met by an imitation.
  const auto plain = std::find_if(families.begin(), families.end(), [](const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    return !styles.isEmpty() && std::none_of(styles.begin(), styles.end(), [&](const QString& s) {
      return QFontDatabase::bold(family, s) || QFontDatabase::italic(family, s) ||
             QFontDatabase::weight(family, s) >= QFont::DemiBold;
    });
  });
  if (plain == families.end()) GTEST_SKIP() << "every installed family has bold and slanted faces";
  // Style 0 is the plain face, 1 asks for bold and 2 for italic. Only the first should give an
  // outline.
  for (int style = 0; style < 3; ++style) {
    QFont font(*plain);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(style == 1);
    font.setItalic(style == 2);
    const QRawFont raw = QRawFont::fromFont(font);
    // Font matching may put another family in place of the one asked for, and that one could have
    // a real bold or italic face, which would void the expectations below.
    if (raw.familyName() != *plain) GTEST_SKIP() << "the family did not load as itself";
    const TrueTypeOutlines outlines(raw);
    const quint32 glyph = raw.glyphIndexesForString(QStringLiteral("8")).value(0);
    EXPECT_EQ(outlines.MatchesStyle(), style == 0);
    EXPECT_EQ(outlines.UnitOutline(glyph).has_value(), style == 0);
  }
}

TEST_F(TrueTypeOutlinesQtTest, AnInvalidFontGivesNothing) {
  // Braces are needed: with round brackets this line would declare a function instead of an
  // object.
  const TrueTypeOutlines outlines{QRawFont()};
  EXPECT_FALSE(outlines.UnitOutline(0).has_value());
}

}  // namespace
