#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "link/SentenceType.h"

// A stand-in for an instrument on the local network: sends sentences from its own socket to a
// port (the app's source) and records every datagram that arrives on port + 1 (the app's replies).
class FakeInstrument {
 public:
  // One sentence as it arrived on port + 1 (a command or a query of the app).
  struct ReceivedSentence {
    std::string type;  // the three letters after the talker, e.g. SentenceTypeName(type)
    std::vector<std::string> fields;
    bool checksumValid = false;
  };

  // Sends to host:port. With listen set it binds port + 1 on all addresses and records what
  // arrives there; listenError() tells why it could not (no listening on port 65535).
  FakeInstrument(int port, bool listen = true, std::string host = "127.0.0.1");
  FakeInstrument(const FakeInstrument&) = delete;
  FakeInstrument& operator=(const FakeInstrument&) = delete;
  ~FakeInstrument();

  // One datagram; the number of bytes sent, -1 on failure.
  int Send(const std::vector<std::uint8_t>& datagram);
  int Send(std::string_view bytes);
  // One sentence with the given fields (the device id first) built by the codec.
  int SendSentence(SentenceType type, const std::vector<std::string>& fields);
  // The channel names, then one value list, of device `deviceId`.
  int SendNames(const std::string& deviceId, const std::vector<std::string>& names);
  int SendValues(const std::string& deviceId, const std::vector<double>& values);

  // Datagrams received on port + 1 so far, in arrival order.
  std::vector<std::vector<std::uint8_t>> Received() const;
  std::size_t ReceivedCount() const;
  // Every frame of the datagrams received so far, in arrival order.
  std::vector<ReceivedSentence> ReceivedSentences() const;
  // Only those of one type.
  std::vector<ReceivedSentence> ReceivedSentences(SentenceType type) const;
  // The frames of one datagram: each from "$" to "*", two checksum digits and the 0 byte (a
  // frame cut short is taken up to where the datagram ends).
  static std::vector<ReceivedSentence> ParseSentences(const std::vector<std::uint8_t>& datagram);
  // Waits until at least count datagrams have arrived; false at the deadline.
  bool WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const;

  int port() const { return port_; }
  bool listening() const { return replyFd_ >= 0; }
  const std::string& listenError() const { return listenError_; }
  // The local port the sentences leave from (never the one replies must go to).
  int senderPort() const;

  static std::vector<std::uint8_t> NamesSentence(const std::string& deviceId,
                                                 const std::vector<std::string>& names);
  static std::vector<std::uint8_t> ValuesSentence(const std::string& deviceId,
                                                  const std::vector<double>& values);

 private:
  void ListenLoop();

  int port_;
  int sendFd_ = -1;
  int replyFd_ = -1;
  int wakeFd_ = -1;
  std::string host_;
  std::string listenError_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<std::vector<std::uint8_t>> received_;
  std::thread listener_;
};
