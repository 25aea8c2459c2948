/*
 * Bytes gather in one buffer until a 0 byte ends the frame; if the checksum holds, the frame is
 * copied to a text from which type, device id and fields are cut. AddByte and Feed share the same
 * edge handling, so they yield the same sentences for the same bytes. Mode 0 goes on to update the
 * seen ids, the lists and the last item. A name list must come before value lists, because it sets
 * how many values are accepted. The static functions build or check frames without touching a
 * codec's state.
 */
#include "link/SentenceCodec.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "link/FixedNumber.h"
#include "link/LinkTexts.h"
#include "link/XmlText.h"

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// Position of the first byte after the "$BQxxx," head.
constexpr std::size_t FieldStart = 7;

// The ids recognised on receipt; the two command kinds are only ever sent.
constexpr std::array<SentenceType, 13> ReceivedTypes = {
    SentenceType::LSN, SentenceType::LSV, SentenceType::RVA, SentenceType::RST, SentenceType::RTB,
    SentenceType::RCM, SentenceType::ACK, SentenceType::FCK, SentenceType::NCK, SentenceType::NRG,
    SentenceType::GVA, SentenceType::GST, SentenceType::CHK};

// Eight bytes at a time: the XOR of the words, folded, is the XOR of their bytes.
std::uint8_t XorOf(const std::uint8_t* bytes, std::size_t from, std::size_t to) {
  // Covers the bytes from `from` up to but not including `to`; an empty range gives 0. The
  // machine's byte order does not matter, because all eight bytes of the word are folded into one.
  std::uint64_t wide = 0;
  std::size_t i = from;
  for (; i + 8 <= to; i += 8) {
    std::uint64_t word;
    // Copied rather than read through a cast pointer, since the address need not be aligned for a
    // 64-bit read.
    std::memcpy(&word, bytes + i, sizeof word);
    wide ^= word;
  }
  std::uint8_t sum = 0;
  for (int shift = 0; shift < 64; shift += 8) sum ^= static_cast<std::uint8_t>(wide >> shift);
  for (; i < to; ++i) sum ^= bytes[i];
  return sum;
}

// Eight bytes at a time: a byte of `word ^ commas` is zero exactly where a comma was; the high
// bit of each byte of the mask below is set exactly for those bytes (no carry crosses bytes).
std::size_t CountCommas(std::string_view text) {
  constexpr std::uint64_t Commas = 0x2C2C2C2C2C2C2C2Cull;
  constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    std::uint64_t x = word ^ Commas;
    // A comma gives x = 0x00, so 0x7F before the inversion and 0x80 after it. "-" (0x2D) gives x =
    // 0x01, whose sum 0x80 sets the high bit, so 0x00 results. 0xAC differs from a comma only in
    // its high bit, which is why x itself is also ORed in.
    std::uint64_t zero_bytes = ~(((x & Low7) + Low7) | x | Low7);
    // One bit per byte at bit 7: gathering them into the top byte counts them.
    count += static_cast<std::size_t>(((zero_bytes >> 7) * 0x0101010101010101ull) >> 56);
  }
  for (; i < text.size(); ++i) count += text[i] == ',';
  return count;
}

// Calls each(index, part) for every ","-separated part of text, starting at index 0.
template <typename Each>
void ForEachPart(std::string_view text, Each each) {
  // Empty parts count too: "7,A," gives "7", "A" and "", and an empty text still gives one call
  // with an empty part.
  std::size_t index = 0;
  for (;;) {
    std::size_t comma = text.find(',');
    each(index++, text.substr(0, comma));
    if (comma == std::string_view::npos) return;
    text.remove_prefix(comma + 1);
  }
}

template <typename Fields>
std::vector<std::uint8_t> Build(SentenceType type, const Fields& fields) {
  std::string_view head = SentenceHead;
  std::string_view name = SentenceTypeName(type);
  std::string_view tail = SentenceTail;
  std::size_t size = head.size() + name.size() + tail.size();
  // One more byte per field for its comma: an ACK with the field "7" takes 3 + 3 + 4 + 2 = 12
  // bytes.
  for (const auto& field : fields) size += 1 + std::string_view(field).size();
  // Sized once and filled by copying: one allocation per sentence.
  std::vector<std::uint8_t> bytes(size);
  std::uint8_t* out = bytes.data();
  auto append = [&out](std::string_view text) {
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    out += text.size();
  };
  append(head);
  append(name);
  for (const auto& field : fields) {
    *out++ = ',';
    append(field);
  }
  // The tail must be four bytes long, because AddChecksum writes over exactly the last four.
  append(tail);
  SentenceCodec::AddChecksum(bytes);
  return bytes;
}

}  // namespace

SentenceCodec::SentenceCodec(int mode)
    : frameBuffer_(new std::uint8_t[FrameCapacity]()),
      deviceId_(DefaultDeviceId),
      decodeMode_(mode) {
  Reset();
}

SentenceType SentenceCodec::AddByteAtEdge(std::uint8_t byte) {
  if (byteCount_ == 0) {
    // Only here does "$" start a frame; inside one it is stored like any other byte.
    if (byte == '$') {
      frameBuffer_[0] = byte;
      byteCount_ = 1;
    }
    return SentenceType::None;
  }
  // The byte that finds the buffer full is dropped with the frame, even if it is a "$" or the 0. A
  // frame of exactly FrameCapacity bytes still fits, its 0 taking the last place.
  if (byteCount_ == FrameCapacity) {
    Reset();
    return SentenceType::None;
  }
  frameBuffer_[byteCount_++] = byte;
  if (byte != 0) return SentenceType::None;
  if (!VerifyChecksum()) {
    Reset();
    return SentenceType::None;
  }
  // The type is kept in a local because Reset clears currentType_ and the frame text. The lists,
  // the item fields and lastDeviceId_ survive for the caller to read.
  SentenceType type = decodeMode_ == 0 ? DecodeForDevice() : DecodeAny();
  Reset();
  return type;
}

void SentenceCodec::Feed(std::span<const std::uint8_t> bytes, SentenceType& completed,
                         std::size_t& consumed) {
  completed = SentenceType::None;
  consumed = 0;
  const std::uint8_t* data = bytes.data();
  const std::size_t size = bytes.size();
  // Each round skips to a "$", copies a run, or passes one byte to AddByte. Two stray bytes
  // followed by a 12-byte sentence and more data return with consumed at 14.
  while (consumed < size) {
    if (byteCount_ == 0) {
      // Outside a frame only a "$" matters.
      const void* dollar = std::memchr(data + consumed, '$', size - consumed);
      if (dollar == nullptr) {
        consumed = size;
        return;
      }
      consumed = static_cast<std::size_t>(static_cast<const std::uint8_t*>(dollar) - data);
    } else if (byteCount_ < FrameCapacity) {
      // Inside a frame every byte up to the next 0 is stored, as long as there is room.
      std::size_t span = std::min(FrameCapacity - byteCount_, size - consumed);
      const void* zero = std::memchr(data + consumed, 0, span);
      std::size_t run =
          zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - data) - consumed
               : span;
      std::memcpy(frameBuffer_.get() + byteCount_, data + consumed, run);
      byteCount_ += run;
      consumed += run;
      // Without a 0, either the input is used up or the buffer is now full. In the second case the
      // next round skips both branches and lets AddByte drop the frame.
      if (consumed == size || zero == nullptr) continue;
    }
    // A "$" that starts a frame, the 0 that ends one, or the byte that finds the buffer full.
    std::uint8_t byte = data[consumed++];
    completed = AddByte(byte);
    if (completed != SentenceType::None) return;
  }
}

void SentenceCodec::Reset() {
  byteCount_ = 0;
  frameText_.clear();
  currentType_ = SentenceType::None;
}

bool SentenceCodec::VerifyChecksum() const {
  // The length is tested first so that the subtractions cannot wrap. The "*" is looked for only at
  // its fixed place from the end, so a "*" inside a field does no harm.
  if (byteCount_ < MinimumFrameLength || frameBuffer_[byteCount_ - 4] != '*') return false;
  std::uint8_t sum = XorOf(frameBuffer_.get(), 1, byteCount_ - 4);
  // The digits are compared as characters: a sum of 0x3A needs "3" and "A", and a lower-case "a"
  // is refused.
  return frameBuffer_[byteCount_ - 3] == HexDigits[sum >> 4] &&
         frameBuffer_[byteCount_ - 2] == HexDigits[sum & 0x0F];
}

SentenceType SentenceCodec::GetSentenceType() const {
  if (frameText_.size() < 6) return SentenceType::None;
  std::string_view id(frameText_.data() + 1, 5);
  if (id.substr(0, 2) != std::string_view(SentenceHead).substr(1)) return SentenceType::None;
  std::string_view letters = id.substr(2);
  for (SentenceType type : ReceivedTypes) {
    if (letters == SentenceTypeName(type)) return type;
  }
  return SentenceType::None;
}

std::string_view SentenceCodec::FieldsText() const {
  // For "$BQLSV,dev,1.5,2*hh" and its 0 the size is 20 and the star stands at 16, which leaves the
  // nine characters "dev,1.5,2". The view points into frameText_ and is valid only until that
  // changes.
  if (frameText_.size() < MinimumFrameLength) return {};
  std::size_t star = StarPosition();
  return std::string_view(frameText_).substr(FieldStart, star - FieldStart);
}

std::string SentenceCodec::ReadDeviceId() const {
  std::string_view fields = FieldsText();
  return std::string(fields.substr(0, fields.find(',')));
}

std::string SentenceCodec::ReadSecondField() const {
  // Relies on lastDeviceId_ from DecodeAny for the same frame. In "$BQRVA,dev,T1,3.5*hh" the start
  // is 7 + 1 + 3 = 11, the "T". When there is no second field the start lies past the star and the
  // result is empty.
  std::size_t start = FieldStart + 1 + lastDeviceId_.size();
  std::size_t star = frameText_.size() < MinimumFrameLength ? 0 : StarPosition();
  if (start >= star) return {};
  std::string_view rest = std::string_view(frameText_).substr(start, star - start);
  return std::string(rest.substr(0, rest.find(',')));
}

std::string SentenceCodec::ReadRemainder() const {
  // Needs itemName_ to hold this frame's second field already. With "dev" and "T1" the start is 7
  // + 2 + 3 + 2 = 14, the "3" of "3.5". Further commas stay in the result.
  std::size_t start = FieldStart + 2 + lastDeviceId_.size() + itemName_.size();
  std::size_t star = frameText_.size() < MinimumFrameLength ? 0 : StarPosition();
  if (start >= star) return {};
  return frameText_.substr(start, star - start);
}

bool SentenceCodec::ParseNames() {
  std::string_view fields = FieldsText();
  // The comparison includes the device id, so the same names under another accepted id count as a
  // new list.
  if (fields == lastNamesText_) return false;
  lastNamesText_.assign(fields);
  // The first part is the device id, so the commas count the names: "dev,A,B" has two.
  std::size_t count = CountCommas(fields);
  names_.resize(count);
  // Positions that remain keep their old value and text until the next value list; added ones
  // start at 0 and empty.
  values_.resize(count, 0.0);
  texts_.resize(count);
  // Names are offered for the profile file (a channel to show): only what XML can hold.
  ForEachPart(fields, [this](std::size_t index, std::string_view part) {
    if (index > 0) names_[index - 1] = XmlText::Strip(part);
  });
  return true;
}

void SentenceCodec::ParseValues() {
  std::string_view fields = FieldsText();
  // A count that differs from the names changes nothing, yet the sentence keeps its LSV type and
  // is still reported.
  if (CountCommas(fields) != names_.size()) return;
  // Past the device id, each value runs up to the next comma or the end.
  const std::size_t device_end = fields.find(',');
  if (device_end == std::string_view::npos) return;  // no names, no values
  const char* at = fields.data() + device_end;
  const char* end = fields.data() + fields.size();
  for (std::size_t i = 0; i < names_.size(); ++i) {
    // Steps over the comma before the value. In "dev,1.5,2" the first value runs from 4 to 7 and
    // the second from 8 to the end at 9. The equal counts checked above keep this step inside the
    // text.
    const char* start = ++at;
    while (at != end && *at != ',') ++at;
    std::string_view part(start, static_cast<std::size_t>(at - start));
    // Values of one channel mostly keep their length: then the text is overwritten in place.
    std::string& text = texts_[i];
    if (text.size() == part.size()) {
      std::memcpy(text.data(), part.data(), part.size());
    } else {
      text.assign(part);
    }
    values_[i] = FixedNumber::Read(part);
  }
}

SentenceType SentenceCodec::DecodeForDevice() {
  SentenceType type = DecodeAny();
  // Done before the device filter, so that devices other than the accepted one are listed too. The
  // search by the raw id spares the common case the stripping.
  if (std::find(seenDeviceIds_.begin(), seenDeviceIds_.end(), lastDeviceId_) ==
          seenDeviceIds_.end() &&
      seenDeviceIds_.size() < SeenDeviceIdLimit) {
    // A seen id may become the source's id in the profile file: only what XML can hold.
    std::string id = XmlText::Strip(lastDeviceId_);
    // An id changed by stripping is not found in its raw form, so it comes here with each
    // sentence; this second search keeps it from being listed twice.
    if (std::find(seenDeviceIds_.begin(), seenDeviceIds_.end(), id) == seenDeviceIds_.end()) {
      seenDeviceIds_.push_back(std::move(id));
    }
  }
  if (lastDeviceId_ != deviceId_) {
    currentType_ = SentenceType::None;
    return currentType_;
  }
  switch (type) {
    case SentenceType::LSN:
      // An unchanged name list is reported as None, so the caller does not announce it again.
      if (!ParseNames()) currentType_ = SentenceType::None;
      break;
    case SentenceType::LSV:
      ParseValues();
      break;
    case SentenceType::RVA:
      // The name must be read first, because ReadRemainder measures its start by it.
      itemName_ = ReadSecondField();
      itemText_ = ReadRemainder();
      itemValue_ = FixedNumber::Read(itemText_);
      break;
    case SentenceType::RST:
    case SentenceType::RTB:
      itemName_ = ReadSecondField();
      itemText_ = ReadRemainder();
      // Clears the number that an earlier RVA may have left, as these kinds carry only text.
      itemValue_ = 0;
      break;
    case SentenceType::RCM:
      itemName_.clear();
      // The text ends at the next comma: the fields "dev,a,b" give "a".
      itemText_ = ReadSecondField();
      itemValue_ = 0;
      break;
    default:
      break;
  }
  return currentType_;
}

SentenceType SentenceCodec::DecodeAny() {
  // The closing 0 is copied as well; StarPosition counts back from the end and depends on it.
  frameText_.assign(reinterpret_cast<const char*>(frameBuffer_.get()), byteCount_);
  currentType_ = GetSentenceType();
  std::string_view fields = FieldsText();
  // Read even for an unrecognised type, so such a sentence still makes its device known.
  lastDeviceId_.assign(fields.substr(0, fields.find(',')));
  return currentType_;
}

// $BQLSV,dev,1.5,2*hh\0
bool SentenceCodec::IsValueListFrame(std::span<const std::uint8_t> bytes, std::string_view deviceId,
                                     std::size_t count) {
  const void* zero = std::memchr(bytes.data(), 0, bytes.size());
  if (zero == nullptr) return false;
  // Only the first frame is judged; whatever follows its 0 is ignored.
  std::size_t length =
      static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - bytes.data()) + 1;
  if (length < MinimumFrameLength || length > FrameCapacity || bytes[length - 4] != '*') {
    return false;
  }
  std::string_view frame(reinterpret_cast<const char*>(bytes.data()), length);
  std::string_view head = SentenceHead;
  std::string_view name = SentenceTypeName(SentenceType::LSV);
  if (frame.substr(0, head.size()) != head || frame.substr(head.size(), name.size()) != name ||
      frame[head.size() + name.size()] != ',') {
    return false;
  }
  std::uint8_t sum = XorOf(bytes.data(), 1, length - 4);
  if (frame[length - 3] != HexDigits[sum >> 4] || frame[length - 2] != HexDigits[sum & 0x0F]) {
    return false;
  }
  std::string_view fields = frame.substr(FieldStart, length - 4 - FieldStart);
  // The same two conditions under which decoding in mode 0 would replace the values: the accepted
  // device and one comma per name.
  return fields.substr(0, fields.find(',')) == deviceId && CountCommas(fields) == count;
}

void SentenceCodec::AddChecksum(std::span<std::uint8_t> frame) {
  std::size_t length = frame.size();
  if (length < 5) return;
  // For "$BQACK,7" the XOR of "BQACK,7" is 0x41, so the frame ends in "*41" and the 0. At the
  // shortest length, 5, the range is empty and the sum is 0.
  std::uint8_t sum = XorOf(frame.data(), 1, length - 4);
  frame[length - 4] = '*';
  frame[length - 3] = static_cast<std::uint8_t>(HexDigits[sum >> 4]);
  frame[length - 2] = static_cast<std::uint8_t>(HexDigits[sum & 0x0F]);
  frame[length - 1] = 0;
}

std::vector<std::uint8_t> SentenceCodec::BuildSentence(SentenceType type, std::string_view f1) {
  return Build(type, std::array<std::string_view, 1>{f1});
}

std::vector<std::uint8_t> SentenceCodec::BuildSentence(SentenceType type, std::string_view f1,
                                                       std::string_view f2) {
  return Build(type, std::array<std::string_view, 2>{f1, f2});
}

std::vector<std::uint8_t> SentenceCodec::BuildSentence(SentenceType type, std::string_view f1,
                                                       std::string_view f2, std::string_view f3) {
  return Build(type, std::array<std::string_view, 3>{f1, f2, f3});
}

std::vector<std::uint8_t> SentenceCodec::BuildSentenceWithNumber(SentenceType type,
                                                                 std::string_view f1,
                                                                 std::string_view f2,
                                                                 double value) {
  // Kept in a local because the array holds only a view of it, which must last until Build has
  // copied the text.
  std::string number = FixedNumber::Format(value);
  return Build(type, std::array<std::string_view, 3>{f1, f2, number});
}

std::vector<std::uint8_t> SentenceCodec::BuildSentenceFromList(
    SentenceType type, std::span<const std::string> fields) {
  // An empty list gives a frame of ten bytes, which is below MinimumFrameLength and so is refused
  // on receipt.
  return Build(type, fields);
}
