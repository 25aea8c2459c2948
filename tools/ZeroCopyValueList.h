#pragma once

// The least work that can read a value list: find the frame with memchr, check the XOR, and read
// every field with std::from_chars into an array made beforehand; no copy of any byte. It keeps
// no texts, no state between datagrams and takes no other sentence, so it bounds what the codec
// can reach on the same datagram. The codec benchmark measures against it and the fuzz target
// holds the codec's values against it; it sits in tools/, which both may use.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace zerocopy {

// $BQLSV,dev,1.5,2*hh\0 -> values 1.5, 2. The number of values read, or -1 when bytes hold no
// whole value list of device `deviceId` with at most values.size() values and a valid checksum.
// A field from_chars cannot read whole gives 0.
inline int ReadValueList(std::span<const std::uint8_t> bytes, std::string_view deviceId,
                         std::span<double> values) {
  const auto* begin =
      static_cast<const std::uint8_t*>(std::memchr(bytes.data(), '$', bytes.size()));
  if (begin == nullptr) return -1;
  const std::size_t rest = bytes.size() - static_cast<std::size_t>(begin - bytes.data());
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(begin, 0, rest));
  if (end == nullptr || end - begin < 11 || end[-3] != '*') return -1;
  std::uint8_t sum = 0;
  for (const std::uint8_t* p = begin + 1; p < end - 3; ++p) sum ^= *p;
  static constexpr char Hex[] = "0123456789ABCDEF";
  if (end[-2] != Hex[sum >> 4] || end[-1] != Hex[sum & 15]) return -1;
  const char* p = reinterpret_cast<const char*>(begin);
  const char* star = reinterpret_cast<const char*>(end - 3);
  if (std::memcmp(p, "$BQLSV,", 7) != 0) return -1;
  p += 7;
  const char* comma =
      static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(star - p)));
  const char* id_end = comma ? comma : star;
  if (std::string_view(p, static_cast<std::size_t>(id_end - p)) != deviceId) return -1;
  int count = 0;
  while (comma != nullptr) {
    p = comma + 1;
    comma = static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(star - p)));
    const char* field_end = comma ? comma : star;
    if (static_cast<std::size_t>(count) == values.size()) return -1;
    double value = 0;
    auto [ptr, error] = std::from_chars(p, field_end, value);
    values[static_cast<std::size_t>(count++)] =
        error == std::errc() && ptr == field_end ? value : 0.0;
  }
  return count;
}

}  // namespace zerocopy
