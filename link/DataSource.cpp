#include "link/DataSource.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <mutex>
#include <system_error>
#include <utility>

#include "link/DisplayHost.h"
#include "link/LinkAttributes.h"
#include "link/LinkTexts.h"
#include "link/SettingsText.h"
#include "link/UiDispatcher.h"

namespace {

// Larger than any UDP payload over IPv4, so no datagram is ever cut.
constexpr std::size_t ReceiveBufferSize = 65536;
// Kernel buffer asked for, so a burst is held while the UI thread catches up.
constexpr int SocketBufferBytes = 16 * 1024 * 1024;
// A port that delivers empty datagrams without end must not keep the worker spinning: at most
// EmptyDatagramBurst empty ones are taken per EmptyDatagramPauseMs, and the worker waits out the
// rest of that window after the one beyond. A trickle of empty datagrams never waits, so the
// datagrams queued behind it are not held up.
constexpr int EmptyDatagramPauseMs = 100;
constexpr int EmptyDatagramBurst = 10;
constexpr int ErrorPauseMs = 1000;
// Datagrams read in a row before the worker looks at its wake-up descriptor again.
constexpr int DrainBatch = 64;
// Bytes waiting for the UI thread beyond which the worker stops reading until it catches up
// (the system's buffer then holds or drops what comes): memory stays bounded when the UI thread
// is held up for long.
constexpr std::size_t BacklogByteLimit = 16 * 1024 * 1024;
constexpr int BacklogFullPauseMs = 5;
// The UI thread is woken for datagrams at most once per HandOverSpacing: what comes sooner after
// a wake-up waits for the next one, so a value list every 2 ms costs one wake-up per 8 ms instead
// of four. The first datagram after a quiet spell goes at once.
constexpr auto HandOverSpacing = std::chrono::milliseconds(8);

std::string SystemMessage(int error) {
  return std::system_category().message(error);
}

// A UDP socket bound to port on all local addresses, or -1 with the reason in message. No
// SO_REUSEADDR: a port that another socket holds must stay refused, and UDP has no TIME_WAIT
// that would keep a closed port busy.
int OpenReceiveSocket(int port, std::string& message) {
  if (port < 0 || port > 65535) {
    message = PortOutOfRangeText;
    return -1;
  }
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    message = SystemMessage(errno);
    return -1;
  }
  // Beyond the system's limit only a privileged process may go; otherwise take what is allowed.
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &SocketBufferBytes, sizeof SocketBufferBytes) !=
      0) {
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &SocketBufferBytes, sizeof SocketBufferBytes);
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    message = SystemMessage(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// One run of a source: from Start to the next Stop. The worker and the work it posts hold it; the
// source forgets it at Stop, so a late datagram or error of the run finds `running` clear and
// never touches the source.
struct DataSource::Run {
  using Clock = std::chrono::steady_clock;
  struct Received {
    std::size_t offset = 0;
    std::size_t size = 0;
    sockaddr_in from{};
    Clock::time_point at;
  };
  // Datagrams received and not yet taken by the UI thread, in arrival order, bytes back to back.
  struct Backlog {
    std::vector<std::uint8_t> bytes;
    std::vector<Received> datagrams;
    void Clear() {
      bytes.clear();
      datagrams.clear();
    }
  };

  std::atomic<bool> running{true};
  // Signalled by Stop; wakes the worker from its poll or its pauses at once.
  int wakeFd = -1;
  // The socket Start bound, handed to the worker (-1 when Start could not bind); closed here
  // only when no worker ever took it.
  int receiveFd = -1;
  int port = 0;
  // Dereferenced only on the UI thread, and only while `running` is set.
  DataSource* source = nullptr;
  UiDispatcher* dispatcher = nullptr;

  std::mutex backlogMutex;
  // Guarded by backlogMutex.
  Backlog backlog;
  // Guarded by backlogMutex: a hand-over is posted (or the worker will post it once the spacing
  // allows) and has not yet taken the backlog.
  bool handOverPosted = false;
  // UI thread only: the previous batch, kept for its capacity; whether a hand-over is under way,
  // and whether one came in meanwhile.
  Backlog spare;
  bool taking = false;
  bool retake = false;

  // Hands a taken batch to the source, on the UI thread.
  static void HandOver(const std::shared_ptr<Run>& run, const Backlog& batch);

  ~Run() {
    if (wakeFd >= 0) ::close(wakeFd);
    if (receiveFd >= 0) ::close(receiveFd);
  }

  // Waits up to ms or until stopped; true while the run goes on.
  bool Pause(int ms) const {
    pollfd wake{wakeFd, POLLIN, 0};
    while (::poll(&wake, 1, ms) < 0 && errno == EINTR) {
    }
    return running.load();
  }
};

const std::vector<std::string> DataSource::noTexts_;
const std::vector<double> DataSource::noValues_;

DataSource::DataSource(Profile* profile, int id, LinkServices services)
    : profile_(profile), services_(services), id_(id) {}

DataSource::DataSource(Profile* profile, const pugi::xml_node& element, LinkServices services)
    : profile_(profile), services_(services), name_(element.name()), id_(0) {
  sourceType_ = ReadIntSetting(element, LinkAttribute::SourceType, 0);
  id_ = ReadIntSetting(element, LinkAttribute::SourceId, 0);
  port_ = ReadIntSetting(element, LinkAttribute::Port, 0);
  maxRetries_ = ReadIntSetting(element, LinkAttribute::Retries, DefaultMaxRetries);
  enabled_ = ReadEnabledSetting(element, LinkAttribute::Enabled);
}

DataSource::~DataSource() {
  *alive_ = false;
  DataSource::Stop();
}

void DataSource::Start() {
  Stop();
  if (!enabled_) {
    SetState(LinkState::Off);
    return;
  }
  retries_ = 0;
  remoteEndPoint_ = sockaddr_in{};
  remoteKnown_ = false;
  errorText_.clear();
  // Until a bind succeeds; also when no run could be made at all.
  awaitingBind_ = true;

  try {
    auto run = std::make_shared<Run>();
    run->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (run->wakeFd < 0) throw std::system_error(errno, std::system_category());
    // Bound here, so the state tells from the start whether the port is listened on; a port
    // that cannot be bound is Failed with the system's reason until the worker's retry binds it.
    std::string message;
    run->receiveFd = OpenReceiveSocket(port_, message);
    awaitingBind_ = run->receiveFd < 0;
    errorText_ = message;
    SetState(awaitingBind_ ? LinkState::Failed : LinkState::Online);
    run->port = port_;
    run->source = this;
    run->dispatcher = services_.dispatcher;
    receiveThread_ = std::thread(&DataSource::ReceiveLoop, run);
    run_ = std::move(run);
  } catch (const std::system_error& error) {
    // Out of descriptors or threads: the caller shows the message; the source shows it failed.
    awaitingBind_ = true;
    errorText_ = error.code().message();
    SetState(LinkState::Failed);
    throw;
  }
}

void DataSource::Stop() {
  if (run_) {
    run_->running.store(false);
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(run_->wakeFd, &one, sizeof one);
  }
  // The worker leaves any wait at once, so this is prompt; afterwards its socket is closed.
  if (receiveThread_.joinable()) receiveThread_.join();
  run_.reset();
  awaitingBind_ = false;
  remoteKnown_ = false;
  CloseReplyClient();
}

void DataSource::ReceiveLoop(std::shared_ptr<Run> run) {
  // Only the first datagram of a batch asks for a hand-over (one wake-up per batch), and the
  // hand-over is posted once HandOverSpacing has passed since the previous one.
  bool post_waiting = false;
  Run::Clock::time_point last_post;
  // Milliseconds until a waiting hand-over is due; -1 (no limit) when none waits.
  auto wait_limit_ms = [&post_waiting, &last_post] {
    if (!post_waiting) return -1;
    const auto rest = last_post + HandOverSpacing - Run::Clock::now();
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(rest).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, INT_MAX));
  };
  // Neither a pause nor an error holds back what waits for the UI thread, and an error reaches
  // it after the datagrams received before it.
  auto post_now = [&run, &post_waiting, &last_post] {
    if (!post_waiting) return;
    post_waiting = false;
    last_post = Run::Clock::now();
    run->dispatcher->Post([run] { TakeBacklog(run); });
  };
  auto post_if_due = [&post_waiting, &last_post, &post_now] {
    if (post_waiting && Run::Clock::now() - last_post >= HandOverSpacing) post_now();
  };
  auto pause = [&run, &post_now](int ms) {
    post_now();
    run->Pause(ms);
  };
  auto report_error = [&run, &post_now](std::string message) {
    if (!run->dispatcher) return;
    post_now();
    run->dispatcher->Post([run, message = std::move(message)]() {
      if (!run->running.load()) return;
      run->source->errorText_ = message;
      run->source->SetState(LinkState::Failed);
    });
  };
  auto report_bound = [&run] {
    if (!run->dispatcher) return;
    run->dispatcher->Post([run] {
      if (!run->running.load()) return;
      DataSource& source = *run->source;
      source.awaitingBind_ = false;
      source.errorText_.clear();
      source.retries_ = 0;
      source.SetState(LinkState::Online);
    });
  };
  auto hand_over = [&run, &post_waiting, &post_if_due](const std::uint8_t* bytes, std::size_t size,
                                                       const sockaddr_in& from) {
    if (!run->dispatcher) return;
    {
      std::lock_guard lock(run->backlogMutex);
      Run::Backlog& backlog = run->backlog;
      backlog.datagrams.push_back({backlog.bytes.size(), size, from, Run::Clock::now()});
      backlog.bytes.insert(backlog.bytes.end(), bytes, bytes + size);
      if (!run->handOverPosted) post_waiting = true;
      run->handOverPosted = true;
    }
    post_if_due();
  };
  auto backlog_full = [&run] {
    std::lock_guard lock(run->backlogMutex);
    return run->backlog.bytes.size() > BacklogByteLimit;
  };

  std::vector<std::uint8_t> buffer(ReceiveBufferSize);
  int socket_fd = std::exchange(run->receiveFd, -1);
  Run::Clock::time_point empty_window_start;
  int empty_in_window = 0;
  while (run->running.load()) {
    post_if_due();
    if (socket_fd < 0) {
      // The port could not be bound (the UI thread knows why): tried again once a second.
      pause(ErrorPauseMs);
      if (!run->running.load()) break;
      std::string message;
      socket_fd = OpenReceiveSocket(run->port, message);
      if (socket_fd < 0) {
        report_error(std::move(message));
      } else {
        report_bound();
      }
      continue;
    }
    if (backlog_full()) {
      pause(BacklogFullPauseMs);
      continue;
    }
    std::array<pollfd, 2> fds{{{socket_fd, POLLIN, 0}, {run->wakeFd, POLLIN, 0}}};
    const int ready = ::poll(fds.data(), fds.size(), wait_limit_ms());
    if (ready == 0) continue;
    if (ready < 0) {
      if (errno == EINTR) continue;
      report_error(SystemMessage(errno));
      pause(ErrorPauseMs);
      continue;
    }
    if (fds[1].revents != 0) break;
    for (int i = 0; i < DrainBatch && run->running.load(); ++i) {
      sockaddr_in from{};
      socklen_t from_size = sizeof from;
      ssize_t size = ::recvfrom(socket_fd, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                reinterpret_cast<sockaddr*>(&from), &from_size);
      if (size < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
          report_error(SystemMessage(errno));
          pause(ErrorPauseMs);
        }
        break;
      }
      hand_over(buffer.data(), static_cast<std::size_t>(size), from);
      if (size == 0) {
        auto now = Run::Clock::now();
        auto window = std::chrono::milliseconds(EmptyDatagramPauseMs);
        if (now - empty_window_start >= window) {
          empty_window_start = now;
          empty_in_window = 0;
        }
        if (++empty_in_window > EmptyDatagramBurst) {
          auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(empty_window_start +
                                                                            window - now);
          pause(static_cast<int>(std::max<long long>(rest.count(), 1)));
          break;
        }
      }
    }
    if (backlog_full()) pause(BacklogFullPauseMs);
  }
  if (socket_fd >= 0) ::close(socket_fd);
}

void DataSource::TakeBacklog(const std::shared_ptr<Run>& run) {
  // A notification that runs a nested event loop must not let a later batch overtake the rest of
  // this one: the nested hand-over leaves the backlog where it is and this one posts again.
  if (run->taking) {
    run->retake = true;
    return;
  }
  Run::Backlog batch = std::move(run->spare);
  batch.Clear();
  {
    std::lock_guard lock(run->backlogMutex);
    std::swap(batch, run->backlog);
    run->handOverPosted = false;
  }
  run->taking = true;
  Run::HandOver(run, batch);
  run->taking = false;
  batch.Clear();
  run->spare = std::move(batch);
  if (run->retake) {
    run->retake = false;
    bool post = false;
    {
      std::lock_guard lock(run->backlogMutex);
      post = !run->handOverPosted;
      run->handOverPosted = true;
    }
    if (post) run->dispatcher->Post([run] { TakeBacklog(run); });
  }
}

void DataSource::Run::HandOver(const std::shared_ptr<Run>& run, const Backlog& batch) {
  if (!run->running.load() || batch.datagrams.empty()) return;
  auto bytes_of = [&batch](const Received& datagram) {
    return std::span<const std::uint8_t>(batch.bytes.data() + datagram.offset, datagram.size);
  };
  // The last datagram of the batch that brings a value list superseding the earlier ones.
  std::size_t newest_values = 0;
  for (std::size_t i = batch.datagrams.size(); i-- > 1;) {
    if (run->source->SupersedesValues(bytes_of(batch.datagrams[i]))) {
      newest_values = i;
      break;
    }
  }
  for (std::size_t i = 0; i < batch.datagrams.size(); ++i) {
    // The source may be stopped or destroyed by what a datagram notifies.
    if (!run->running.load()) return;
    const Received& datagram = batch.datagrams[i];
    DataSource* source = run->source;
    source->remoteEndPoint_ = datagram.from;
    source->remoteKnown_ = true;
    source->valuesSuperseded_ = i < newest_values && Clock::now() - datagram.at > LateAfter;
    source->OnReceive(bytes_of(datagram));
    if (run->running.load()) source->valuesSuperseded_ = false;
  }
}

std::size_t DataSource::WaitingDatagrams() const {
  if (!run_) return 0;
  std::lock_guard lock(run_->backlogMutex);
  return run_->backlog.datagrams.size();
}

bool DataSource::SupersedesValues(std::span<const std::uint8_t> /*datagram*/) const {
  return false;
}

void DataSource::OnReceive(std::span<const std::uint8_t> /*datagram*/) {
  retries_ = 0;
}

bool DataSource::RetryStep() {
  if (state() == LinkState::Off) return true;
  // A started source whose port is not bound stays failed until the worker binds it.
  if (awaitingBind_) {
    SetState(LinkState::Failed);
    return false;
  }
  if (retries_ < INT_MAX) ++retries_;
  if (retries_ > maxRetries_) {
    SetState(LinkState::Failed);
    retries_ = maxRetries_;
    return false;
  }
  if (state() != LinkState::DeviceError) SetState(LinkState::Online);
  return true;
}

void DataSource::SaveToXml(pugi::xml_node element) const {
  WriteSetting(element, LinkAttribute::SourceType, sourceType_);
  WriteSetting(element, LinkAttribute::SourceId, id_);
  WriteSetting(element, LinkAttribute::Port, port_);
  WriteSetting(element, LinkAttribute::Retries, maxRetries_);
  WriteSetting(element, LinkAttribute::Enabled, FlagText(enabled_));
}

int DataSource::GetReplyClient() {
  if (!run_ || !remoteKnown_) return -1;
  if (replyClient_ >= 0) return replyClient_;
  // The port the run listens on; 65535 has no port above it to reply to.
  if (run_->port < 0 || run_->port >= 65535) return -1;
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  replyTarget_ = sockaddr_in{};
  replyTarget_.sin_family = AF_INET;
  replyTarget_.sin_addr = remoteEndPoint_.sin_addr;
  replyTarget_.sin_port = htons(static_cast<std::uint16_t>(run_->port + 1));
  replyClient_ = fd;
  return replyClient_;
}

int DataSource::Send(const std::vector<std::uint8_t>& bytes) {
  if (replyClient_ < 0) return 0;
  ssize_t sent = ::sendto(replyClient_, bytes.data(), bytes.size(), 0,
                          reinterpret_cast<const sockaddr*>(&replyTarget_), sizeof replyTarget_);
  if (sent < 0) {
    CloseReplyClient();
    return 0;
  }
  return static_cast<int>(sent);
}

void DataSource::CloseReplyClient() {
  if (replyClient_ >= 0) ::close(replyClient_);
  replyClient_ = -1;
}

std::string DataSource::StateText(LinkState state) {
  switch (state) {
    case LinkState::Off:
      return OffStateText;
    case LinkState::Online:
      return OnlineStateText;
    case LinkState::Failed:
      return FailedStateText;
    case LinkState::DeviceError:
      return DeviceErrorStateText;
  }
  return {};
}

std::string DataSource::StatusText() const {
  std::string text = StateText();
  if (state() == LinkState::Failed && !errorText_.empty())
    text += StateReasonSeparator + errorText_;
  return text;
}

bool DataSource::TakeStateChange() {
  const LinkState current = state();
  if (current == lastState_ && errorText_ == lastErrorText_) return false;
  lastState_ = current;
  lastErrorText_ = errorText_;
  return true;
}

std::string DataSource::RemoteAddress() const {
  char text[INET_ADDRSTRLEN] = "0.0.0.0";
  ::inet_ntop(AF_INET, &remoteEndPoint_.sin_addr, text, sizeof text);
  return text;
}

int DataSource::RemotePort() const {
  return ntohs(remoteEndPoint_.sin_port);
}

void DataSource::ShareLists(const std::vector<std::string>& names,
                            const std::vector<double>& values,
                            const std::vector<std::string>& texts) {
  names_ = &names;
  values_ = &values;
  texts_ = &texts;
}

bool DataSource::CatchUpNotifications() {
  if (state() != LinkState::Online || services_.host == nullptr) return false;
  if (namesPending_) {
    namesPending_ = false;
    std::shared_ptr<const bool> alive = alive_;
    services_.host->BroadcastToScreens(*this);
    if (!*alive) return false;
  }
  return true;
}

void DataSource::NotifyNames() {
  if (state() != LinkState::Online || services_.host == nullptr) {
    namesPending_ = true;
    return;
  }
  namesPending_ = false;
  services_.host->BroadcastToScreens(*this);
}

void DataSource::NotifyValues() {
  DisplayHost* host = services_.host;
  if (CatchUpNotifications()) host->Pulse(*this);
}

void DataSource::NotifyItem(const std::string& name, const std::string& text, double value) {
  DisplayHost* host = services_.host;
  if (CatchUpNotifications()) host->DeliverValue(name, text, value);
}

void DataSource::NotifyText(const std::string& text) {
  DisplayHost* host = services_.host;
  if (CatchUpNotifications()) host->PassNotice(text);
}
