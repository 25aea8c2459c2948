// Fuzzes what outside input reaches: the codec byte by byte, the protocol source's decoding and
// dispatch of whole datagrams, and the fixed number reader. Invariants are checked, not just
// crashes: the channel lists stay parallel and every bound holds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/DisplayHost.h"
#include "link/FixedNumber.h"
#include "link/ProtocolSource.h"
#include "link/SentenceCodec.h"
#include "tools/ZeroCopyValueList.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

class CheckingHost : public DisplayHost {
 public:
  void BroadcastToScreens(DataSource& source) override { CheckLists(source); }
  void Pulse(DataSource& source) override { CheckLists(source); }
  void DeliverValue(const std::string&, const std::string&, double) override {}
  void PassNotice(const std::string&) override {}
  std::string clientTag() const override { return "F1"; }

  static void CheckLists(const DataSource& source) {
    Check(source.names().size() == source.values().size());
    Check(source.names().size() == source.texts().size());
  }
};

void CheckCodec(const SentenceCodec& codec) {
  Check(codec.names().size() == codec.values().size());
  Check(codec.names().size() == codec.texts().size());
  Check(codec.byteCount() <= SentenceCodec::FrameCapacity);
  Check(codec.seenDeviceIds().size() <= SentenceCodec::SeenDeviceIdLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the device id the codec accepts, so filtered and accepted frames both
  // get explored; the rest is the byte stream.
  const std::string device_ids[] = {"dev", "", "7", "1"};
  const std::string& device = device_ids[data[0] % 4];
  std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

  const bool decode_mode_is_full = (data[0] & 0x80) == 0;
  SentenceCodec codec(decode_mode_is_full ? 0 : 1);
  codec.SetDeviceId(device);
  for (char c : stream) {
    SentenceType type = codec.AddByte(static_cast<std::uint8_t>(c));
    if (type != SentenceType::None) Check(!SentenceTypeName(type).empty());
  }
  CheckCodec(codec);

  // Feeding whole runs must give the same sentences at the same bytes as feeding byte by byte.
  SentenceCodec by_byte(data[0] & 0x80 ? 1 : 0);
  SentenceCodec by_run(data[0] & 0x80 ? 1 : 0);
  by_byte.SetDeviceId(device);
  by_run.SetDeviceId(device);
  std::vector<std::pair<std::size_t, SentenceType>> expected, actual;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    SentenceType type = by_byte.AddByte(static_cast<std::uint8_t>(stream[i]));
    if (type != SentenceType::None) expected.emplace_back(i, type);
  }
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  std::size_t at = 0;
  while (!rest.empty()) {
    SentenceType type;
    std::size_t consumed;
    by_run.Feed(rest, type, consumed);
    Check(consumed >= 1 && consumed <= rest.size());
    at += consumed;
    rest = rest.subspan(consumed);
    if (type != SentenceType::None) actual.emplace_back(at - 1, type);
  }
  Check(actual == expected);
  Check(by_run.byteCount() == by_byte.byteCount());
  Check(by_run.names() == by_byte.names());
  Check(by_run.texts() == by_byte.texts());

  // The same bytes as datagrams cut at every 0x0A, through the source's own dispatch.
  CheckingHost host;
  ProtocolSource source(nullptr, 0, LinkServices{&host, nullptr});
  source.SetDeviceId(device);
  source.SetState(LinkState::Online);
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= stream.size(); ++i) {
    if (i == stream.size() || stream[i] == '\n') {
      std::vector<std::uint8_t> datagram(stream.begin() + static_cast<std::ptrdiff_t>(begin),
                                         stream.begin() + static_cast<std::ptrdiff_t>(i));
      source.OnReceive(datagram);
      CheckingHost::CheckLists(source);
      begin = i + 1;
    }
  }
  source.RetryStep();

  // The stream read as one value list by the zero-copy reader of the codec benchmark: the codec,
  // given as many names, must take the same frame, and agree on every value both can read.
  std::vector<double> bound(64);
  int count = zerocopy::ReadValueList(std::span(data + 1, size - 1), device, bound);
  const std::uint8_t* dollar =
      static_cast<const std::uint8_t*>(std::memchr(data + 1, '$', size - 1));
  const std::uint8_t* zero =
      dollar ? static_cast<const std::uint8_t*>(std::memchr(dollar, 0, data + size - dollar))
             : nullptr;
  if (count >= 0 && decode_mode_is_full && zero != nullptr &&
      static_cast<std::size_t>(zero - dollar) < SentenceCodec::FrameCapacity) {
    std::span<const std::uint8_t> frame(dollar, zero + 1);
    Check(SentenceCodec::IsValueListFrame(frame, device, static_cast<std::size_t>(count)));
    SentenceCodec reader;
    reader.SetDeviceId(device);
    std::vector<std::string> names = {device};
    for (int i = 0; i < count; ++i) names.push_back("n" + std::to_string(i));
    for (std::uint8_t byte : SentenceCodec::BuildSentenceFromList(SentenceType::LSN, names)) {
      reader.AddByte(byte);
    }
    SentenceType last = SentenceType::None;
    for (std::uint8_t byte : frame) {
      SentenceType type = reader.AddByte(byte);
      if (type != SentenceType::None) {
        last = type;
        break;
      }
    }
    Check(last == SentenceType::LSV);
    for (int i = 0; i < count; ++i) {
      if (FixedNumber::Parse(reader.texts()[static_cast<std::size_t>(i)]) &&
          std::isfinite(bound[static_cast<std::size_t>(i)]) &&
          bound[static_cast<std::size_t>(i)] != 0.0) {
        Check(reader.values()[static_cast<std::size_t>(i)] == bound[static_cast<std::size_t>(i)]);
      }
    }
  }

  // Whatever a number text reads as, writing it gives a text that reads back the same.
  if (stream.size() <= 64) {
    if (auto number = FixedNumber::Parse(stream)) {
      Check(FixedNumber::Parse(FixedNumber::Format(*number)) == *number);
    }
  }
  return 0;
}
