#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/SentenceType.h"

// Frame assembler, checksum, decoder and sentence builder of the device protocol.
//
// A frame is "$", the id (talker "BQ" and three type letters), ",", fields separated by "," of
// which the first is the device id, "*", two upper-case hexadecimal digits of the XOR of every
// byte between "$" and "*", and one 0 byte. Bytes are fed one at a time; the codec keeps its state
// between calls, so a frame may span datagrams and a datagram may hold several frames.
// Used on the UI thread only.
class SentenceCodec {
 public:
  // Largest frame, terminator included.
  static constexpr std::size_t FrameCapacity = 65536;
  // Shortest frame that can be valid: "$BQACK,7*hh" and the 0 byte.
  static constexpr std::size_t MinimumFrameLength = 12;
  // At most this many distinct device ids are remembered; later new ones are not listed.
  static constexpr std::size_t SeenDeviceIdLimit = 256;

  // Mode 0 (the link's) decodes fully the sentences of one device id, deviceId(). Any other mode
  // reads only each sentence's type and device id, for every device: the fake instrument reads
  // the replies it gets so, and the codec fuzz target covers both modes.
  explicit SentenceCodec(int mode = 0);
  SentenceCodec(const SentenceCodec&) = delete;
  SentenceCodec& operator=(const SentenceCodec&) = delete;

  // Feeds one received byte; returns the type of the sentence this byte completed, else None.
  SentenceType AddByte(std::uint8_t byte) {
    // Inside a frame, with room left, every byte but the terminator is only stored.
    if (byteCount_ != 0 && byteCount_ < FrameCapacity && byte != 0) {
      frameBuffer_[byteCount_++] = byte;
      return SentenceType::None;
    }
    if (byteCount_ == 0 && byte != '$') return SentenceType::None;
    return AddByteAtEdge(byte);
  }
  // Feeds bytes as AddByte would, one after the other, but stops right after the byte that
  // completes a sentence, whose type goes to `completed` (None when no sentence completed).
  // `consumed` counts the bytes taken, also when decoding throws. Copies whole runs of frame bytes
  // at once, so it is the fast way to feed a datagram.
  void Feed(std::span<const std::uint8_t> bytes, SentenceType& completed, std::size_t& consumed);
  // Drops the frame being assembled (the buffer's bytes stay).
  void Reset();

  // The steps of AddByte; they work on the current frame.
  bool VerifyChecksum() const;
  SentenceType GetSentenceType() const;
  std::string ReadDeviceId() const;
  std::string ReadSecondField() const;
  std::string ReadRemainder() const;
  bool ParseNames();
  void ParseValues();
  SentenceType DecodeForDevice();
  SentenceType DecodeAny();

  // Whether bytes begin with a whole frame of a value list with a valid checksum, of the device
  // deviceId, with `count` values: the frame that, fed between frames, replaces every value of a
  // codec that has `count` names and accepts that device.
  static bool IsValueListFrame(std::span<const std::uint8_t> bytes, std::string_view deviceId,
                               std::size_t count);
  // Writes "*", the two checksum digits and the 0 byte over the last four bytes of a built frame.
  // Frames shorter than 5 bytes are left alone.
  static void AddChecksum(std::span<std::uint8_t> frame);
  // A complete datagram: head, type letters, each field after a ",", checksum tail. Fields go in
  // as they are (a "," or "*" inside one changes the sentence's structure); each character is one
  // byte, so UTF-8 text is carried byte by byte.
  static std::vector<std::uint8_t> BuildSentence(SentenceType type, std::string_view f1);
  static std::vector<std::uint8_t> BuildSentence(SentenceType type, std::string_view f1,
                                                 std::string_view f2);
  static std::vector<std::uint8_t> BuildSentence(SentenceType type, std::string_view f1,
                                                 std::string_view f2, std::string_view f3);
  // Any number of fields, e.g. an LSN or LSV of many channels.
  static std::vector<std::uint8_t> BuildSentenceFromList(SentenceType type,
                                                         std::span<const std::string> fields);
  // As the three-field form, with the number written in the fixed format.
  static std::vector<std::uint8_t> BuildSentenceWithNumber(SentenceType type, std::string_view f1,
                                                           std::string_view f2, double value);

  // Decoded lists; names, values and texts always have the same length.
  const std::vector<std::string>& names() const { return names_; }
  const std::vector<double>& values() const { return values_; }
  const std::vector<std::string>& texts() const { return texts_; }
  // Every distinct device id of a frame with a valid checksum, in the order first seen. The
  // source panel may empty it.
  std::vector<std::string>& seenDeviceIds() { return seenDeviceIds_; }
  const std::vector<std::string>& seenDeviceIds() const { return seenDeviceIds_; }

  const std::string& deviceId() const { return deviceId_; }
  void SetDeviceId(std::string id) { deviceId_ = std::move(id); }
  const std::string& lastDeviceId() const { return lastDeviceId_; }
  const std::string& itemName() const { return itemName_; }
  const std::string& itemText() const { return itemText_; }
  double itemValue() const { return itemValue_; }

  // The last completed frame, one character per byte, terminator included.
  const std::string& frameText() const { return frameText_; }
  const std::string& lastNamesText() const { return lastNamesText_; }
  int decodeMode() const { return decodeMode_; }
  std::size_t byteCount() const { return byteCount_; }
  SentenceType currentType() const { return currentType_; }

 private:
  // AddByte for a byte that starts, overflows or ends a frame, or one outside a frame.
  SentenceType AddByteAtEdge(std::uint8_t byte);
  // Position of the "*" in the completed frame.
  std::size_t StarPosition() const { return frameText_.size() - 4; }
  // The device id and every field after it, without the "*" and checksum.
  std::string_view FieldsText() const;

  std::unique_ptr<std::uint8_t[]> frameBuffer_;
  std::string frameText_;
  std::string lastNamesText_;
  std::vector<std::string> names_;
  std::vector<double> values_;
  std::vector<std::string> texts_;
  std::vector<std::string> seenDeviceIds_;
  std::string deviceId_;
  std::string lastDeviceId_;
  std::string itemName_;
  std::string itemText_;
  int decodeMode_ = 0;
  std::size_t byteCount_ = 0;
  SentenceType currentType_ = SentenceType::None;
  double itemValue_ = 0;
};
