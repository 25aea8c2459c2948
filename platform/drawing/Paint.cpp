#include "platform/drawing/Paint.h"

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include <QPainterPath>
#include <QString>
#include <QTransform>

#include "platform/drawing/FontOutlines.h"

namespace {

constexpr size_t kFontCacheLimit = 256;
// Outlines of a few dozen points each: a count bounds them.
constexpr size_t kGlyphOutlineCacheLimit = 4096;
// A typeface's reader keeps the font tables it has read (the outline table is about half a
// megabyte).
constexpr size_t kOutlineTypefaceLimit = 8;
constexpr int kOutlinesBuiltByQt = 16;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont BaseFont(const std::string& family, TypefaceStyle style) {
  QFont font;
  if (!family.empty()) font.setFamily(QString::fromStdString(family));
  font.setWeight(style == TypefaceStyle::Bold || style == TypefaceStyle::BoldItalic
                     ? QFont::Bold
                     : QFont::Normal);
  font.setItalic(style == TypefaceStyle::Italic || style == TypefaceStyle::BoldItalic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(12);
  return font;
}

// The entry of `cache` for `key`, made by `make` when there is none. A cache at `limit` entries
// starts afresh: what it holds can be made again, and it must not grow without bound.
template <typename Map, typename Make>
typename Map::mapped_type& FindOrMake(Map& cache, typename Map::key_type key, std::size_t limit,
                                      Make make) {
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() >= limit) cache.clear();
  return cache.emplace(std::move(key), make()).first->second;
}

// Qt's font loading rounds sizes to whole pixels; raw fonts keep the fraction, so the canvas
// measures and draws text at exactly the size asked for. Only the UI thread draws.
QRawFont CachedRawFont(const std::string& family, TypefaceStyle style, float size) {
  using Key = std::tuple<std::string, int, float>;
  static std::map<Key, QRawFont> cache;
  return FindOrMake(cache, Key{family, static_cast<int>(style), size}, kFontCacheLimit, [&] {
    QRawFont raw = QRawFont::fromFont(BaseFont(family, style));
    raw.setPixelSize(size > 0 ? size : 0.01);
    return raw;
  });
}

// Where a typeface's outlines come from. Qt builds each one for about 50 µs (it runs the font's
// hinting programs every time); HarfBuzz draws one for a few, but first takes a copy of the font's
// outline and metrics tables, about 0.7 MB a typeface. So Qt builds a typeface's first outlines
// (a value and its caption need about that many), and a typeface that shows more gets a reader.
struct TypefaceOutlines {
  int builtByQt = 0;
  std::unique_ptr<FontOutlines> reader;
};

TypefaceOutlines& OutlinesOf(const std::string& family, TypefaceStyle style) {
  using Key = std::pair<std::string, int>;
  static std::map<Key, TypefaceOutlines> typefaces;
  return FindOrMake(typefaces, Key{family, static_cast<int>(style)}, kOutlineTypefaceLimit,
                    [] { return TypefaceOutlines{}; });
}

// A glyph's outline at a text size of one pixel: one outline per glyph serves every size, both
// for measuring and for drawing. A glyph the reader cannot give as Qt would draw it (a style Qt
// makes up) comes from Qt, built at the font's units per em.
const QPainterPath& UnitOutline(const std::string& family, TypefaceStyle style,
                                const QRawFont& font, quint32 glyph) {
  using Key = std::tuple<std::string, int, quint32>;
  static std::map<Key, QPainterPath> cache;
  const Key key{family, static_cast<int>(style), glyph};
  return FindOrMake(cache, key, kGlyphOutlineCacheLimit, [&] {
    TypefaceOutlines& typeface = OutlinesOf(family, style);
    if (typeface.builtByQt >= kOutlinesBuiltByQt) {
      if (!typeface.reader) typeface.reader = std::make_unique<FontOutlines>(font);
      if (std::optional<QPainterPath> read = typeface.reader->UnitOutline(glyph)) return *read;
    }
    ++typeface.builtByQt;
    const auto unitsPerEm = static_cast<float>(font.unitsPerEm());
    const QRawFont reference = CachedRawFont(family, style, unitsPerEm > 0 ? unitsPerEm : 1000);
    const qreal scale = 1 / reference.pixelSize();
    QPainterPath built = QTransform::fromScale(scale, scale).map(reference.pathForGlyph(glyph));
    // Glyphs are filled by the non-zero rule, as text is drawn and as the reader gives them.
    built.setFillRule(Qt::WindingFill);
    return built;
  });
}

}  // namespace

std::string_view Paint::LaidOutPart(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80 && characters++ == MaxLaidOutCharacters) return text.substr(0, i);
  }
  return text;
}

void Paint::SetTextSize(float size) {
  textSize_ = size < 0 ? 0 : size;
}

void Paint::SetTypeface(const std::string& family, TypefaceStyle style) {
  family_ = family;
  typefaceStyle_ = style;
}

QRawFont Paint::RawFont() const {
  return CachedRawFont(family_, typefaceStyle_, textSize_);
}

QFont Paint::FontForDpi(int logicalDpi) const {
  QFont font = BaseFont(family_, typefaceStyle_);
  font.setStyleStrategy(antialias_ ? QFont::PreferAntialias : QFont::NoAntialias);
  double points = static_cast<double>(textSize_) * 72.0 / (logicalDpi > 0 ? logicalDpi : 72);
  font.setPointSizeF(points > 0.01 ? points : 0.01);
  return font;
}

QGlyphRun Paint::GlyphRun(std::string_view text, float* advance) const {
  QRawFont raw = RawFont();
  const QList<quint32> glyphs = raw.glyphIndexesForString(ToQString(LaidOutPart(text)));
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  qreal x = 0;
  for (const QPointF& a : advances) {
    positions.append(QPointF(x, 0));
    x += a.x();
  }
  if (advance) *advance = static_cast<float>(x);
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  return run;
}

float Paint::MeasureText(std::string_view text) const {
  return MeasureText(text, nullptr);
}

float Paint::MeasureText(std::string_view text, Rect* bounds) const {
  float advance = 0;
  if (text.empty()) {
    if (bounds) *bounds = Rect{};
    return 0;
  }
  QGlyphRun run = GlyphRun(text, &advance);
  if (bounds) {
    const qreal size = textSize_;
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    std::optional<QRectF> ink;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      const QPainterPath& outline = UnitOutline(family_, typefaceStyle_, raw, glyphs[i]);
      if (outline.isEmpty()) continue;
      const QRectF unit = outline.boundingRect();
      const QRectF glyph(positions[i].x() + unit.x() * size, positions[i].y() + unit.y() * size,
                         unit.width() * size, unit.height() * size);
      ink = ink ? ink->united(glyph) : glyph;
    }
    *bounds = ink ? Rect{static_cast<float>(ink->left()), static_cast<float>(ink->top()),
                         static_cast<float>(ink->right()), static_cast<float>(ink->bottom())}
                  : Rect{};
  }
  return advance;
}

QPainterPath Paint::GlyphOutline(quint32 glyph) const {
  const QPainterPath& unit = UnitOutline(family_, typefaceStyle_, RawFont(), glyph);
  return QTransform::fromScale(textSize_, textSize_).map(unit);
}

FontMetrics Paint::GetFontMetrics() const {
  QRawFont raw = RawFont();
  return FontMetrics{-static_cast<float>(raw.ascent()), static_cast<float>(raw.descent()),
                     static_cast<float>(raw.leading())};
}
