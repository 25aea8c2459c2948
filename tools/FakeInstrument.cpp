/*
 * Plays an instrument over UDP: sentences leave from one socket, and replies come in on a second
 * one bound to port + 1. The constructor opens both and starts a thread in ListenLoop, which
 * appends each datagram to received_ under mutex_ and wakes WaitForReceived. Received copies the
 * list under the same lock and the sentence queries parse that copy, so the listener is not held
 * up by parsing. The destructor wakes the thread, joins it and only then closes the descriptors.
 */
#include "tools/FakeInstrument.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "link/FixedNumber.h"
#include "link/SentenceCodec.h"

namespace {

// inet_pton does no name lookup, so "localhost" throws just as a mistyped address does. Send calls
// this for each datagram, so a bad host shows at the first send and not in the constructor.
sockaddr_in AddressOf(const std::string& host, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    throw std::invalid_argument("not an IPv4 address: " + host);
  }
  return address;
}

}  // namespace

// A bad port or a failing send socket throws, while a reply socket that cannot be bound only fills
// listenError_ and leaves an object that can still send.
FakeInstrument::FakeInstrument(int port, bool listen, std::string host)
    : port_(port), host_(std::move(host)) {
  if (port < 0 || port > 65535) throw std::invalid_argument("port out of range");
  sendFd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (sendFd_ < 0) throw std::system_error(errno, std::system_category(), "socket");
  int size = 8 * 1024 * 1024;
  ::setsockopt(sendFd_, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  // Bound at once, so senderPort is known before the first sentence.
  sockaddr_in local{};
  // sin_port stays 0, which lets the system pick a free port.
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  if (::bind(sendFd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    // Saved first because close may overwrite errno. The destructor does not run when a
    // constructor throws, so the socket has to be closed here.
    int error = errno;
    ::close(sendFd_);
    throw std::system_error(error, std::system_category(), "bind");
  }
  if (!listen) return;
  // 65535 + 1 would become 0 in the 16-bit cast, and the bind would then take some port of the
  // system's choice.
  if (port >= 65535) {
    listenError_ = "no port above 65535";
    return;
  }
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port + 1));
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    listenError_ = std::system_category().message(errno);
    if (fd >= 0) ::close(fd);
    return;
  }
  // Set only after the bind has worked, since listening() goes by it, and before the thread
  // starts, since ListenLoop reads it without the lock.
  replyFd_ = fd;
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  listener_ = std::thread(&FakeInstrument::ListenLoop, this);
}

FakeInstrument::~FakeInstrument() {
  if (listener_.joinable()) {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wakeFd_, &one, sizeof one);
    // The thread waits in poll without a timeout, so the write above is what gets it out. Closing
    // before the join could leave it polling a descriptor number that is closed or already reused.
    listener_.join();
  }
  for (int fd : {sendFd_, replyFd_, wakeFd_}) {
    if (fd >= 0) ::close(fd);
  }
}

void FakeInstrument::ListenLoop() {
  std::vector<std::uint8_t> buffer(65536);
  for (;;) {
    std::array<pollfd, 2> fds{{{replyFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked ahead of the reply socket, so a stop wins over datagrams still queued there.
    if (fds[1].revents != 0) return;
    // MSG_DONTWAIT keeps a wake-up with nothing to read from blocking here, where the eventfd
    // could not end the wait. An empty datagram gives size 0 and is recorded as an empty entry.
    ssize_t size = ::recv(replyFd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (size < 0) continue;
    {
      std::lock_guard lock(mutex_);
      received_.emplace_back(buffer.begin(), buffer.begin() + size);
    }
    arrived_.notify_all();
  }
}

int FakeInstrument::Send(const std::vector<std::uint8_t>& datagram) {
  sockaddr_in target = AddressOf(host_, port_);
  ssize_t sent = ::sendto(sendFd_, datagram.data(), datagram.size(), 0,
                          reinterpret_cast<const sockaddr*>(&target), sizeof target);
  return static_cast<int>(sent);
}

int FakeInstrument::Send(std::string_view bytes) {
  return Send(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

int FakeInstrument::SendSentence(SentenceType type, const std::vector<std::string>& fields) {
  return Send(SentenceCodec::BuildSentenceFromList(type, fields));
}

int FakeInstrument::SendNames(const std::string& deviceId, const std::vector<std::string>& names) {
  return Send(NamesSentence(deviceId, names));
}

int FakeInstrument::SendValues(const std::string& deviceId, const std::vector<double>& values) {
  return Send(ValuesSentence(deviceId, values));
}

std::vector<std::uint8_t> FakeInstrument::NamesSentence(const std::string& deviceId,
                                                        const std::vector<std::string>& names) {
  std::vector<std::string> fields;
  fields.reserve(names.size() + 1);
  fields.push_back(deviceId);
  fields.insert(fields.end(), names.begin(), names.end());
  return SentenceCodec::BuildSentenceFromList(SentenceType::LSN, fields);
}

std::vector<std::uint8_t> FakeInstrument::ValuesSentence(const std::string& deviceId,
                                                         const std::vector<double>& values) {
  std::vector<std::string> fields;
  fields.reserve(values.size() + 1);
  fields.push_back(deviceId);
  for (double value : values) fields.push_back(FixedNumber::Format(value));
  return SentenceCodec::BuildSentenceFromList(SentenceType::LSV, fields);
}

std::vector<std::vector<std::uint8_t>> FakeInstrument::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<FakeInstrument::ReceivedSentence> FakeInstrument::ParseSentences(
    const std::vector<std::uint8_t>& datagram) {
  std::vector<ReceivedSentence> sentences;
  const std::string bytes(datagram.begin(), datagram.end());
  std::size_t start = bytes.find('$');
  while (start != std::string::npos) {
    // Without a 0 byte find gives npos, and min turns that into the end of the datagram.
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    const std::string frame = bytes.substr(start + 1, end - start - 1);
    const std::size_t star = frame.rfind('*');
    const std::string body = frame.substr(0, star);
    ReceivedSentence sentence;
    std::size_t from = 0;
    bool first = true;
    while (true) {
      const std::size_t comma = body.find(',', from);
      const std::string part = body.substr(from, comma - from);
      if (first) {
        // "BQLSV" gives "LSV": two letters are skipped and three kept. A shorter head is kept
        // whole.
        sentence.type = part.size() >= 5 ? part.substr(2, 3) : part;
        first = false;
      } else {
        sentence.fields.push_back(part);
      }
      // Left only after the part is stored, so a body ending in a comma yields an empty last
      // field.
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    // Both digits must be present: with the star at index 11 the frame needs at least 14
    // characters. The digits are compared as upper case, so "4f" does not match a sum of 4F.
    if (star != std::string::npos && frame.size() >= star + 3) {
      unsigned sum = 0;
      for (const char c : body) sum ^= static_cast<unsigned char>(c);
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02X", sum & 0xFF);
      sentence.checksumValid = frame.compare(star + 1, 2, digits) == 0;
    }
    sentences.push_back(std::move(sentence));
    // The search goes on from the end of this frame, so a '$' inside it starts no second sentence.
    start = bytes.find('$', end);
  }
  return sentences;
}

std::vector<FakeInstrument::ReceivedSentence> FakeInstrument::ReceivedSentences() const {
  std::vector<ReceivedSentence> all;
  for (const auto& datagram : Received()) {
    for (ReceivedSentence& sentence : ParseSentences(datagram)) all.push_back(std::move(sentence));
  }
  return all;
}

std::vector<FakeInstrument::ReceivedSentence> FakeInstrument::ReceivedSentences(
    SentenceType type) const {
  std::vector<ReceivedSentence> matching;
  for (ReceivedSentence& sentence : ReceivedSentences()) {
    if (sentence.type == SentenceTypeName(type)) matching.push_back(std::move(sentence));
  }
  return matching;
}

std::size_t FakeInstrument::ReceivedCount() const {
  std::lock_guard lock(mutex_);
  return received_.size();
}

bool FakeInstrument::WaitForReceived(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate is tested before the first wait, so count is a total since construction and
  // datagrams that came earlier are included.
  return arrived_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

int FakeInstrument::senderPort() const {
  sockaddr_in local{};
  socklen_t size = sizeof local;
  if (::getsockname(sendFd_, reinterpret_cast<sockaddr*>(&local), &size) != 0) return 0;
  return ntohs(local.sin_port);
}
