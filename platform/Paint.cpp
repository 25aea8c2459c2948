#include "platform/Paint.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QString>

namespace {

// Fonts are sized in points on a 72-dpi device, so a point is exactly a pixel and text sizes
// keep their fractions.
constexpr int kMeasureDpi = 72;

const QImage& MeasureDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(2835);  // 72 dpi, as the image rounds it
    image.setDotsPerMeterY(2835);
    return image;
  }();
  return device;
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void Paint::SetTextSize(float size) {
  textSize_ = size < 0 ? 0 : size;
}

void Paint::SetTypeface(const std::string& family, TypefaceStyle style) {
  family_ = family;
  typefaceStyle_ = style;
}

QFont Paint::FontForDpi(int logicalDpi) const {
  QFont font;
  if (!family_.empty()) font.setFamily(QString::fromStdString(family_));
  font.setWeight(typefaceStyle_ == TypefaceStyle::Bold ||
                         typefaceStyle_ == TypefaceStyle::BoldItalic
                     ? QFont::Bold
                     : QFont::Normal);
  font.setItalic(typefaceStyle_ == TypefaceStyle::Italic ||
                 typefaceStyle_ == TypefaceStyle::BoldItalic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  font.setStyleStrategy(antialias_ ? QFont::PreferAntialias : QFont::NoAntialias);
  // QFont refuses a point size of 0; an invisible size draws nothing anyway.
  double points = static_cast<double>(textSize_) * 72.0 / (logicalDpi > 0 ? logicalDpi : 72);
  font.setPointSizeF(points > 0.01 ? points : 0.01);
  return font;
}

float Paint::MeasureText(std::string_view text) const {
  return MeasureText(text, nullptr);
}

float Paint::MeasureText(std::string_view text, Rect* bounds) const {
  QFont font(FontForDpi(kMeasureDpi), &MeasureDevice());
  QString q = ToQString(text);
  QFontMetricsF metrics(font, &MeasureDevice());
  float advance = static_cast<float>(metrics.horizontalAdvance(q));
  if (bounds) {
    QPainterPath outline;
    outline.addText(0, 0, font, q);
    QRectF r = outline.boundingRect();
    *bounds = outline.isEmpty() || r.isNull()
                  ? Rect{}
                  : Rect{static_cast<float>(r.left()), static_cast<float>(r.top()),
                         static_cast<float>(r.right()), static_cast<float>(r.bottom())};
  }
  return advance;
}

FontMetrics Paint::GetFontMetrics() const {
  QFont font(FontForDpi(kMeasureDpi), &MeasureDevice());
  QFontMetricsF metrics(font, &MeasureDevice());
  return FontMetrics{-static_cast<float>(metrics.ascent()), static_cast<float>(metrics.descent()),
                     static_cast<float>(metrics.leading())};
}
