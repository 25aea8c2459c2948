/*
 * Measures and lays out text from a family, a style and a size. RawFont supplies a cached font,
 * GlyphRun places its glyphs one after another along the baseline, and MeasureText takes both the
 * advance and the outline bounds from that same run, so they agree with it. FontForDpi builds a
 * QFont from the same settings without using the cache.
 */
#include "platform/Paint.h"

#include <cstring>
#include <map>
#include <tuple>

#include <QPainterPath>
#include <QString>

namespace {

constexpr size_t kFontCacheLimit = 256;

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
  // Only a starting size: CachedRawFont and FontForDpi each set their own afterwards.
  font.setPixelSize(12);
  return font;
}

// Qt's font loading rounds sizes to whole pixels; raw fonts keep the fraction, so the canvas
// measures and draws text at exactly the size asked for. Only the UI thread draws.
QRawFont CachedRawFont(const std::string& family, TypefaceStyle style, float size) {
  using Key = std::tuple<std::string, int, float>;
  static std::map<Key, QRawFont> cache;
  Key key{family, static_cast<int>(style), size};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // At the limit the cache is emptied whole. Callers hold their own QRawFont copies, so fonts
  // already handed out stay usable.
  if (cache.size() >= kFontCacheLimit) cache.clear();
  QRawFont raw = QRawFont::fromFont(BaseFont(family, style));
  raw.setPixelSize(size > 0 ? size : 0.01);
  cache.emplace(key, raw);
  return raw;
}

}  // namespace

std::string_view Paint::LaidOutPart(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the others are counted. The
    // cut falls where the first character past the limit starts: with a limit of 3, "abcd" would
    // give "abc".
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
  // A point is 1/72 inch, so 16 pixels at 96 dpi become 12 points.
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
    // Each glyph sits at the sum of the advances before it: advances 5, 7 and 6 give positions 0,
    // 5 and 12, and a total of 18.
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
    QRawFont raw = run.rawFont();
    QPainterPath outline;
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      // Glyph outlines are relative to their own origin, so each is shifted to its place in the
      // run. Text without ink, such as spaces, leaves the outline empty and yields an empty Rect,
      // though its advance still counts.
      outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
    }
    const QRectF r = outline.boundingRect();
    *bounds = outline.isEmpty()
                  ? Rect{}
                  : Rect{static_cast<float>(r.left()), static_cast<float>(r.top()),
                         static_cast<float>(r.right()), static_cast<float>(r.bottom())};
  }
  return advance;
}

FontMetrics Paint::GetFontMetrics() const {
  QRawFont raw = RawFont();
  // The ascent is negated because y grows downward from the baseline.
  return FontMetrics{-static_cast<float>(raw.ascent()), static_cast<float>(raw.descent()),
                     static_cast<float>(raw.leading())};
}
