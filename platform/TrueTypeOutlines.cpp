/*
 * Turns the glyphs of a raw font into painter paths. The font's tables are kept as byte arrays,
 * the glyph reader views them as spans, and each glyph's contours pass through a sink that appends
 * them to a path. Whether the face carries the asked style is settled at construction; if not,
 * every glyph is refused.
 */
#include "platform/TrueTypeOutlines.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

TrueTypeOutlines::Tables TablesOf(const QRawFont& font) {
  return {font.fontTable("head"), font.fontTable("maxp"), font.fontTable("loca"),
          font.fontTable("glyf"), font.fontTable("OS/2"), !font.fontTable("gvar").isEmpty()};
}

// The span points into the array's own buffer, so it holds only while that array lives unchanged.
TrueTypeGlyphReader::Table View(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

TrueTypeGlyphReader::Tables Views(const TrueTypeOutlines::Tables& tables) {
  return {View(tables.head), View(tables.maxp), View(tables.loca),
          View(tables.glyf), View(tables.os2),  tables.variable};
}

class PathSink : public TrueTypeGlyphReader::Sink {
 public:
  explicit PathSink(QPainterPath& path) : path_(path) {}
  void MoveTo(double x, double y) override { path_.moveTo(x, y); }
  void LineTo(double x, double y) override { path_.lineTo(x, y); }
  void QuadTo(double controlX, double controlY, double x, double y) override {
    path_.quadTo(controlX, controlY, x, y);
  }
  void Close() override { path_.closeSubpath(); }

 private:
  QPainterPath& path_;
};

}  // namespace

TrueTypeOutlines::TrueTypeOutlines(const QRawFont& font)
    : TrueTypeOutlines(TablesOf(font), font.weight() >= QFont::DemiBold,
                       font.style() != QFont::StyleNormal) {}

// Members initialise in the order they are declared: tables_ must be in place before reader_ views
// it, and reader_ before it is asked about the style.
TrueTypeOutlines::TrueTypeOutlines(Tables tables, bool bold, bool italic)
    : tables_(std::move(tables)),
      reader_(Views(tables_)),
      matchesStyle_(reader_.CarriesStyle(bold, italic)) {}

std::optional<QPainterPath> TrueTypeOutlines::UnitOutline(quint32 glyph) const {
  if (!matchesStyle_) return std::nullopt;
  QPainterPath path;
  // A path's default odd-even fill would leave holes where contours overlap.
  path.setFillRule(Qt::WindingFill);
  PathSink sink(path);
  if (!reader_.Read(glyph, sink)) return std::nullopt;
  return path;
}
