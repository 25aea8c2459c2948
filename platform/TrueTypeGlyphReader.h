#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Reads glyph outlines from the raw bytes of a TrueType font's tables (head, maxp, loca, glyf),
// without running the font's hinting programs. The bytes are outside input: every read is bounds
// checked, and a glyph that cannot be read whole and exactly as a rasteriser would draw it is
// refused rather than guessed at. Views the tables without copying them: they must outlive the
// reader. Needs no toolkit, so the fuzzer builds it on its own.
class TrueTypeGlyphReader {
 public:
  using Table = std::span<const std::uint8_t>;

  struct Tables {
    Table head;
    Table maxp;
    Table loca;
    Table glyf;
    Table os2;  // may be empty: only the style check reads it
    // The font has glyph variations (a gvar table): what is drawn is not the default outline.
    bool variable = false;
  };

  // Receives a glyph's contours in order, at one unit per em, origin on the baseline, y downwards.
  class Sink {
   public:
    virtual ~Sink() = default;
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void QuadTo(double controlX, double controlY, double x, double y) = 0;
    virtual void Close() = 0;
  };

  explicit TrueTypeGlyphReader(const Tables& tables);

  // Sends the glyph's outline to `sink` and answers true; a blank glyph sends nothing. Answers
  // false, having sent nothing, for anything this reader cannot draw as the font means it: a
  // missing or malformed table, a variable font, a glyph index out of range, malformed or
  // truncated glyph data, components placed by matching points or with a scaled offset under a
  // transform, components nested deeper than kMaxComponentDepth, or a glyph that needs more than
  // kMaxPoints points or kMaxComponents components in all.
  bool Read(std::uint32_t glyph, Sink& sink) const;

  // Whether the face itself is as bold and as slanted as asked, so that nothing is made up by
  // the rasteriser: bold is carried by an OS/2 weight class of 600 or more or the head's bold
  // bit, a slant by the OS/2 italic or oblique bits or the head's italic bit.
  bool CarriesStyle(bool bold, bool italic) const;

  static constexpr int kMaxComponentDepth = 8;
  static constexpr std::size_t kMaxPoints = 1u << 17;
  static constexpr std::size_t kMaxComponents = 4096;

 private:
  struct Point {
    double x;
    double y;
    bool onCurve;
  };
  // Font units to font units: x' = xx*x + yx*y + dx, y' = xy*x + yy*y + dy.
  struct Transform {
    double xx = 1, xy = 0, yx = 0, yy = 1, dx = 0, dy = 0;
  };
  struct Outline {
    std::vector<Point> points;
    std::vector<std::size_t> contourEnds;  // one past each contour's last point
    std::size_t components = 0;
  };

  bool GlyphRange(std::uint32_t glyph, std::size_t& begin, std::size_t& end) const;
  bool AppendGlyph(std::uint32_t glyph, const Transform& transform, int depth,
                   Outline& outline) const;
  bool AppendSimple(std::size_t begin, std::size_t end, int contours, const Transform& transform,
                    Outline& outline) const;
  bool AppendComposite(std::size_t begin, std::size_t end, const Transform& transform, int depth,
                       Outline& outline) const;
  void Emit(const Outline& outline, Sink& sink) const;

  Tables tables_;
  bool valid_ = false;
  bool longOffsets_ = false;
  std::uint32_t glyphCount_ = 0;
  double unitScale_ = 0;
  std::uint16_t macStyle_ = 0;
};
