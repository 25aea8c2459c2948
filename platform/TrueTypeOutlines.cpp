#include "platform/TrueTypeOutlines.h"

#include <utility>

#include <QByteArray>

namespace {

TrueTypeGlyphReader::Bytes TableOf(const QRawFont& font, const char* tag) {
  const QByteArray table = font.fontTable(tag);
  return TrueTypeGlyphReader::Bytes(table.begin(), table.end());
}

TrueTypeGlyphReader::Tables TablesOf(const QRawFont& font) {
  TrueTypeGlyphReader::Tables tables;
  tables.head = TableOf(font, "head");
  tables.maxp = TableOf(font, "maxp");
  tables.loca = TableOf(font, "loca");
  tables.glyf = TableOf(font, "glyf");
  tables.os2 = TableOf(font, "OS/2");
  tables.variable = !font.fontTable("gvar").isEmpty();
  return tables;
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

TrueTypeOutlines::TrueTypeOutlines(TrueTypeGlyphReader::Tables tables, bool bold, bool italic)
    : reader_(std::move(tables)), matchesStyle_(reader_.CarriesStyle(bold, italic)) {}

std::optional<QPainterPath> TrueTypeOutlines::UnitOutline(quint32 glyph) const {
  if (!matchesStyle_) return std::nullopt;
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  PathSink sink(path);
  if (!reader_.Read(glyph, sink)) return std::nullopt;
  return path;
}
