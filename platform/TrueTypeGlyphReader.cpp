#include "platform/TrueTypeGlyphReader.h"

namespace {

// Simple glyph point flags.
constexpr std::uint8_t kOnCurve = 0x01;
constexpr std::uint8_t kXShort = 0x02;
constexpr std::uint8_t kYShort = 0x04;
constexpr std::uint8_t kRepeat = 0x08;
constexpr std::uint8_t kXSameOrPositive = 0x10;
constexpr std::uint8_t kYSameOrPositive = 0x20;

// Composite component flags.
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kArgsAreXYValues = 0x0002;
constexpr std::uint16_t kHaveScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHaveXAndYScale = 0x0040;
constexpr std::uint16_t kHaveTwoByTwo = 0x0080;
constexpr std::uint16_t kScaledComponentOffset = 0x0800;
constexpr std::uint16_t kUnscaledComponentOffset = 0x1000;

constexpr std::uint16_t kMacStyleBold = 0x0001;
constexpr std::uint16_t kMacStyleItalic = 0x0002;
constexpr std::uint16_t kSelectionItalic = 0x0001;
constexpr std::uint16_t kSelectionOblique = 0x0200;
constexpr std::uint16_t kBoldWeightClass = 600;

// Big-endian reads within [at, end) of one table. A read past the end yields zero and marks the
// cursor failed, so a run of reads is checked once after it.
class Cursor {
 public:
  Cursor(TrueTypeGlyphReader::Table bytes, std::size_t begin, std::size_t end)
      : data_(bytes.data()), at_(begin), end_(end <= bytes.size() ? end : bytes.size()) {
    if (begin > end_) failed_ = true;
  }

  bool failed() const { return failed_; }
  std::size_t remaining() const { return failed_ ? 0 : end_ - at_; }

  bool Skip(std::size_t count) {
    if (failed_ || count > end_ - at_) return Fail();
    at_ += count;
    return true;
  }
  std::uint8_t U8() {
    if (failed_ || end_ - at_ < 1) return Fail();
    return data_[at_++];
  }
  std::uint16_t U16() {
    if (failed_ || end_ - at_ < 2) return Fail();
    const auto value = static_cast<std::uint16_t>(data_[at_] << 8 | data_[at_ + 1]);
    at_ += 2;
    return value;
  }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
  std::uint32_t U32() {
    const std::uint32_t high = U16();
    return high << 16 | U16();
  }
  // A 2.14 fixed point number.
  double F2Dot14() { return I16() / 16384.0; }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }

  const std::uint8_t* data_;
  std::size_t at_;
  std::size_t end_;
  bool failed_ = false;
};

std::uint16_t U16At(TrueTypeGlyphReader::Table bytes, std::size_t offset) {
  Cursor cursor(bytes, offset, bytes.size());
  return cursor.U16();
}

}  // namespace

TrueTypeGlyphReader::TrueTypeGlyphReader(const Tables& tables) : tables_(tables) {
  constexpr std::size_t kHeadSize = 54;
  constexpr std::size_t kMaxpSize = 6;
  if (tables_.head.size() < kHeadSize || tables_.maxp.size() < kMaxpSize) return;
  macStyle_ = U16At(tables_.head, 44);
  const std::uint16_t unitsPerEm = U16At(tables_.head, 18);
  const auto locaFormat = static_cast<std::int16_t>(U16At(tables_.head, 50));
  glyphCount_ = U16At(tables_.maxp, 4);
  // The format allows 16 to 16384 units per em; anything else is not a font to trust.
  if (unitsPerEm < 16 || unitsPerEm > 16384 || (locaFormat != 0 && locaFormat != 1)) return;
  unitScale_ = 1.0 / unitsPerEm;
  longOffsets_ = locaFormat == 1;
  valid_ = !tables_.variable;
}

bool TrueTypeGlyphReader::CarriesStyle(bool bold, bool italic) const {
  const Table os2 = tables_.os2;
  const bool boldFace =
      (macStyle_ & kMacStyleBold) != 0 || (os2.size() >= 6 && U16At(os2, 4) >= kBoldWeightClass);
  const bool slantedFace =
      (macStyle_ & kMacStyleItalic) != 0 ||
      (os2.size() >= 64 && (U16At(os2, 62) & (kSelectionItalic | kSelectionOblique)) != 0);
  return (!bold || boldFace) && (!italic || slantedFace);
}

bool TrueTypeGlyphReader::Read(std::uint32_t glyph, Sink& sink) const {
  if (!valid_) return false;
  Outline outline;
  if (!AppendGlyph(glyph, Transform{}, 0, outline)) return false;
  Emit(outline, sink);
  return true;
}

bool TrueTypeGlyphReader::GlyphRange(std::uint32_t glyph, std::size_t& begin,
                                     std::size_t& end) const {
  if (glyph >= glyphCount_) return false;
  Cursor cursor(tables_.loca, std::size_t{glyph} * (longOffsets_ ? 4 : 2), tables_.loca.size());
  if (longOffsets_) {
    begin = cursor.U32();
    end = cursor.U32();
  } else {
    begin = std::size_t{cursor.U16()} * 2;
    end = std::size_t{cursor.U16()} * 2;
  }
  return !cursor.failed() && begin <= end && end <= tables_.glyf.size();
}

bool TrueTypeGlyphReader::AppendGlyph(std::uint32_t glyph, const Transform& transform, int depth,
                                      Outline& outline) const {
  std::size_t begin = 0;
  std::size_t end = 0;
  if (!GlyphRange(glyph, begin, end)) return false;
  if (begin == end) return true;  // blank
  Cursor header(tables_.glyf, begin, end);
  const std::int16_t contours = header.I16();
  if (!header.Skip(8)) return false;  // the bounding box: the points themselves decide
  begin += 10;
  if (contours >= 0) return AppendSimple(begin, end, contours, transform, outline);
  // Other negative counts belong to newer glyph formats this reader does not know.
  if (contours != -1) return false;
  return AppendComposite(begin, end, transform, depth, outline);
}

bool TrueTypeGlyphReader::AppendSimple(std::size_t begin, std::size_t end, int contours,
                                       const Transform& transform, Outline& outline) const {
  if (contours == 0) return true;
  Cursor cursor(tables_.glyf, begin, end);
  const std::size_t firstPoint = outline.points.size();
  std::size_t pointCount = 0;
  // Every contour has a point, so the point limit bounds the contours too.
  if (outline.contourEnds.size() + static_cast<std::size_t>(contours) > kMaxPoints) return false;
  for (int i = 0; i < contours; ++i) {
    const std::size_t last = cursor.U16();
    if (cursor.failed() || (i > 0 && last < pointCount)) return false;
    pointCount = last + 1;
    outline.contourEnds.push_back(firstPoint + pointCount);
  }
  if (outline.points.size() + pointCount > kMaxPoints) return false;
  if (!cursor.Skip(cursor.U16())) return false;  // the hinting instructions

  // Flags first, then all x deltas, then all y deltas.
  if (pointCount > cursor.remaining()) return false;  // at least one flag byte per point
  std::vector<std::uint8_t> flags(pointCount);
  for (std::size_t i = 0; i < pointCount;) {
    const std::uint8_t flag = cursor.U8();
    flags[i++] = flag;
    if (flag & kRepeat) {
      const std::size_t repeat = cursor.U8();
      if (repeat > pointCount - i) return false;
      for (std::size_t r = 0; r < repeat; ++r) flags[i++] = flag;
    }
    if (cursor.failed()) return false;
  }
  // Coordinates are deltas from the point before: the sums are taken in place, then transformed.
  outline.points.resize(firstPoint + pointCount);
  Point* points = outline.points.data() + firstPoint;
  auto readDeltas = [&](std::uint8_t shortBit, std::uint8_t sameOrPositiveBit,
                        double Point::*axis) {
    std::int32_t value = 0;  // at most 65536 deltas of 16 bits: stays within 32 bits
    for (std::size_t i = 0; i < pointCount; ++i) {
      if (flags[i] & shortBit) {
        const std::int32_t delta = cursor.U8();
        value += (flags[i] & sameOrPositiveBit) ? delta : -delta;
      } else if (!(flags[i] & sameOrPositiveBit)) {
        value += cursor.I16();
      }
      points[i].*axis = value;
    }
  };
  readDeltas(kXShort, kXSameOrPositive, &Point::x);
  readDeltas(kYShort, kYSameOrPositive, &Point::y);
  if (cursor.failed()) return false;
  for (std::size_t i = 0; i < pointCount; ++i) {
    const double x = points[i].x;
    const double y = points[i].y;
    points[i] = {transform.xx * x + transform.yx * y + transform.dx,
                 transform.xy * x + transform.yy * y + transform.dy, (flags[i] & kOnCurve) != 0};
  }
  return true;
}

bool TrueTypeGlyphReader::AppendComposite(std::size_t begin, std::size_t end,
                                          const Transform& transform, int depth,
                                          Outline& outline) const {
  if (depth >= kMaxComponentDepth) return false;
  Cursor cursor(tables_.glyf, begin, end);
  std::uint16_t flags = 0;
  do {
    if (++outline.components > kMaxComponents) return false;
    flags = cursor.U16();
    const std::uint16_t component = cursor.U16();
    // Placing a component by matching its points to the glyph's needs the points as hinted.
    if (!(flags & kArgsAreXYValues)) return false;
    double dx = 0;
    double dy = 0;
    if (flags & kArgsAreWords) {
      dx = cursor.I16();
      dy = cursor.I16();
    } else {
      dx = cursor.I8();
      dy = cursor.I8();
    }
    Transform local;
    if (flags & kHaveScale) {
      local.xx = local.yy = cursor.F2Dot14();
    } else if (flags & kHaveXAndYScale) {
      local.xx = cursor.F2Dot14();
      local.yy = cursor.F2Dot14();
    } else if (flags & kHaveTwoByTwo) {
      local.xx = cursor.F2Dot14();
      local.xy = cursor.F2Dot14();
      local.yx = cursor.F2Dot14();
      local.yy = cursor.F2Dot14();
    }
    if (cursor.failed()) return false;
    const bool identity = local.xx == 1 && local.xy == 0 && local.yx == 0 && local.yy == 1;
    // Rasterisers disagree on how a transform scales an offset; only the plain case is certain.
    if ((flags & kScaledComponentOffset) && !(flags & kUnscaledComponentOffset) && !identity) {
      return false;
    }
    // The component's points go through its own transform, then the one of the glyph using it.
    Transform combined;
    combined.xx = transform.xx * local.xx + transform.yx * local.xy;
    combined.xy = transform.xy * local.xx + transform.yy * local.xy;
    combined.yx = transform.xx * local.yx + transform.yx * local.yy;
    combined.yy = transform.xy * local.yx + transform.yy * local.yy;
    combined.dx = transform.xx * dx + transform.yx * dy + transform.dx;
    combined.dy = transform.xy * dx + transform.yy * dy + transform.dy;
    if (!AppendGlyph(component, combined, depth + 1, outline)) return false;
  } while (flags & kMoreComponents);
  // Instructions for the whole composite may follow: not needed for the outline.
  return true;
}

void TrueTypeGlyphReader::Emit(const Outline& outline, Sink& sink) const {
  const double scale = unitScale_;
  auto x = [scale](const Point& p) { return p.x * scale; };
  auto y = [scale](const Point& p) { return -p.y * scale; };
  std::size_t first = 0;
  for (const std::size_t end : outline.contourEnds) {
    const Point* points = outline.points.data() + first;
    const std::size_t count = end - first;
    first = end;
    // Between two off-curve points lies an implied on-curve point halfway. A contour starting
    // off-curve starts at its last point if that is on the curve, else halfway to it.
    std::size_t at = 0;
    std::size_t stop = count;
    Point start = points[0];
    if (!points[0].onCurve) {
      const Point& last = points[count - 1];
      if (last.onCurve) {
        start = last;
        stop = count - 1;
      } else {
        start = {(last.x + points[0].x) / 2, (last.y + points[0].y) / 2, true};
      }
    } else {
      at = 1;
    }
    sink.MoveTo(x(start), y(start));
    const Point* control = nullptr;
    for (; at < stop; ++at) {
      const Point& p = points[at];
      if (p.onCurve) {
        if (control) {
          sink.QuadTo(x(*control), y(*control), x(p), y(p));
          control = nullptr;
        } else {
          sink.LineTo(x(p), y(p));
        }
      } else {
        if (control) {
          const Point middle{(control->x + p.x) / 2, (control->y + p.y) / 2, true};
          sink.QuadTo(x(*control), y(*control), x(middle), y(middle));
        }
        control = &p;
      }
    }
    if (control) sink.QuadTo(x(*control), y(*control), x(start), y(start));
    sink.Close();
  }
}
