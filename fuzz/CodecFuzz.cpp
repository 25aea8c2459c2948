// Fuzzes what outside input reaches: the codec byte by byte, the protocol source's decoding and
// dispatch of whole datagrams, and the fixed number reader. Invariants are checked, not just
// crashes: the channel lists stay parallel and every bound holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/DisplayHost.h"
#include "link/FixedNumber.h"
#include "link/ProtocolSource.h"
#include "link/SentenceCodec.h"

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

  SentenceCodec codec(data[0] & 0x80 ? 1 : 0);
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

  // Whatever a number text reads as, writing it gives a text that reads back the same.
  if (stream.size() <= 64) {
    if (auto number = FixedNumber::Parse(stream)) {
      Check(FixedNumber::Parse(FixedNumber::Format(*number)) == *number);
    }
  }
  return 0;
}
