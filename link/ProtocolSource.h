#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/DataSource.h"
#include "link/SentenceCodec.h"

// The data source that speaks the sentence protocol: it decodes its datagrams with its own codec
// (kept for the source's whole life, across restarts), updates its lists and link state, notifies
// the host, and sends its query sentence on every eleventh watchdog step.
class ProtocolSource : public DataSource {
 public:
  // Steps between two queries: the query goes out on every (QueryInterval + 1)th step.
  static constexpr int QueryInterval = 10;

  // A new source accepting DefaultDeviceId.
  ProtocolSource(Profile* profile, int id, LinkServices services);
  // Reads the DataSource attributes, then deviceId unchanged (missing gives the empty id).
  ProtocolSource(Profile* profile, const pugi::xml_node& element, LinkServices services);
  ~ProtocolSource() override;

  void Stop() override;
  // Feeds every byte to the codec and dispatches each completed sentence at once; an error while
  // handling one byte (also one thrown by the host) is dropped and the next byte goes on.
  // A value list that the UI thread received late, with a newer one waiting behind it, updates
  // the lists without a notification (it is counted as shed): the newer one is notified.
  void OnReceive(std::span<const std::uint8_t> datagram) override;
  bool RetryStep() override;
  // The DataSource attributes, then deviceId.
  void SaveToXml(pugi::xml_node element) const override;

  const std::string& DeviceId() const { return codec_.deviceId(); }
  void SetDeviceId(std::string id) { codec_.SetDeviceId(std::move(id)); }
  // Every distinct device id seen in a valid sentence; the source panel may empty it.
  std::vector<std::string>& SeenDeviceIds() { return codec_.seenDeviceIds(); }
  SentenceCodec& Codec() { return codec_; }
  const std::vector<std::uint8_t>& querySentence() const { return querySentence_; }
  int pollCount() const { return pollCount_; }

  void SetOnline();
  void SetDeviceError(std::string text);

 protected:
  bool SupersedesValues(std::span<const std::uint8_t> datagram) const override;

 private:
  void Dispatch(SentenceType type);

  SentenceCodec codec_{0};
  std::vector<std::uint8_t> querySentence_;
  int pollCount_ = 0;
};
