// Fuzzes the TrueType glyph reader with arbitrary tables. Whatever the bytes, it reads nothing out
// of range and ends; a glyph it reads comes as closed contours of finite points, and a glyph it
// refuses sends nothing.
//
// An input is: a mode byte (bit 0 long loca offsets, 1 bold asked, 2 slant asked, 3 variable,
// 4 the head table raw from the input), the glyph count and units per em (two bytes each), the
// loca length (two bytes) and OS/2 length (one byte); then the raw head (54 bytes) when asked,
// loca, OS/2, and the rest is glyf.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/TrueTypeGlyphReader.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

class CheckingSink : public TrueTypeGlyphReader::Sink {
 public:
  void MoveTo(double x, double y) override {
    Check(!open_);
    Point(x, y);
    open_ = true;
  }
  void LineTo(double x, double y) override {
    Check(open_);
    Point(x, y);
  }
  void QuadTo(double controlX, double controlY, double x, double y) override {
    Check(open_);
    Point(controlX, controlY);
    Point(x, y);
  }
  void Close() override {
    Check(open_);
    open_ = false;
  }

  bool open() const { return open_; }
  std::size_t calls() const { return calls_; }

 private:
  void Point(double x, double y) {
    Check(std::isfinite(x) && std::isfinite(y));
    ++calls_;
  }

  bool open_ = false;
  std::size_t calls_ = 0;
};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t U16() {
    const std::uint16_t high = U8();
    return static_cast<std::uint16_t>(high << 8 | U8());
  }
  std::vector<std::uint8_t> Take(std::size_t count) {
    const std::size_t taken = count < size_ - at_ ? count : size_ - at_;
    std::vector<std::uint8_t> bytes(data_ + at_, data_ + at_ + taken);
    at_ += taken;
    return bytes;
  }
  std::vector<std::uint8_t> Rest() { return Take(size_ - at_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const std::uint8_t mode = input.U8();
  const std::uint16_t glyphCount = input.U16();
  const std::uint16_t unitsPerEm = input.U16();
  const std::size_t locaLength = input.U16();
  const std::size_t os2Length = input.U8();

  std::vector<std::uint8_t> head;
  if (mode & 0x10) {
    head = input.Take(54);
  } else {
    head.assign(54, 0);
    head[18] = static_cast<std::uint8_t>(unitsPerEm >> 8);
    head[19] = static_cast<std::uint8_t>(unitsPerEm);
    head[51] = mode & 0x01;
  }
  const std::vector<std::uint8_t> maxp = {0x00,
                                          0x00,
                                          0x50,
                                          0x00,
                                          static_cast<std::uint8_t>(glyphCount >> 8),
                                          static_cast<std::uint8_t>(glyphCount)};
  const std::vector<std::uint8_t> loca = input.Take(locaLength);
  const std::vector<std::uint8_t> os2 = input.Take(os2Length);
  const std::vector<std::uint8_t> glyf = input.Rest();

  const TrueTypeGlyphReader reader({head, maxp, loca, glyf, os2, (mode & 0x08) != 0});
  reader.CarriesStyle((mode & 0x02) != 0, (mode & 0x04) != 0);
  // Every glyph the count names, within reason, and one past it.
  const std::uint32_t last = glyphCount < 256 ? glyphCount : 256;
  for (std::uint32_t glyph = 0; glyph <= last; ++glyph) {
    CheckingSink sink;
    if (reader.Read(glyph, sink)) {
      Check(glyph < glyphCount && !sink.open());
    } else {
      Check(sink.calls() == 0);
    }
  }
  return 0;
}
