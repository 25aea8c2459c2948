#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "link/LinkServices.h"
#include "link/LinkState.h"

class Profile;

// One instrument link: a UDP port listened on by a worker thread, a reply socket towards the
// instrument on port + 1, a link state with its watchdog, and the source's settings.
//
// Everything but the worker runs on the UI thread, the link state included. The worker owns its
// receive socket only; it shares with the UI thread just its run: the run token (atomic, so Stop
// ends the worker at once) and the backlog of received datagrams (under the run's mutex). Each
// batch of datagrams (with their senders), each socket error and a bind that succeeds on a retry
// reach the source through the dispatcher, so no field of the source is touched off the UI
// thread. Datagrams that arrive while the UI thread is busy go over together (one wake-up per
// batch) and are handed to OnReceive in arrival order, each exactly once. Work posted by a run
// that has since been stopped (or whose source was destroyed) does nothing.
class DataSource {
 public:
  static constexpr int DefaultMaxRetries = 4;
  // A value list that waited longer than this for the UI thread is late; a late one with a newer
  // one behind it is not notified (the display shows the newer one instead).
  static constexpr std::chrono::milliseconds LateAfter{100};

  DataSource(Profile* profile, int id, LinkServices services);
  // Reads name (= element tag), type, id, port, retries, enabled. Throws SettingsError.
  DataSource(Profile* profile, const pugi::xml_node& element, LinkServices services);
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;
  // Stops the run and waits for its worker; posted work of the run is dropped.
  virtual ~DataSource();

  // Stops, then (when enabled) binds the port and starts a new run whose worker receives on it:
  // Online when the port is bound; otherwise Failed with the system's reason as errorText, and
  // the worker tries the port again once a second, going Online when it binds. The state seen
  // last by TakeStateChange stays, so a watcher sees the change. Throws std::system_error when
  // no run can be made (the source is Failed then).
  void Start();
  // Ends the run: the worker leaves its blocking receive at once and closes its socket before
  // Stop returns, so the port is free again; the reply socket is closed. The state stays.
  virtual void Stop();
  // A datagram of the current run, on the UI thread. The base feeds the watchdog.
  virtual void OnReceive(std::span<const std::uint8_t> datagram);
  // One watchdog step; false when the link is failed. A started source whose port is not bound
  // stays Failed, whatever the retries.
  virtual bool RetryStep();
  // Writes type, id, port, retries, enabled in this order onto the element.
  virtual void SaveToXml(pugi::xml_node element) const;

  // Sends one datagram on the reply socket; the number of bytes sent, 0 when nothing was sent.
  int Send(const std::vector<std::uint8_t>& bytes);
  // The reply socket's descriptor, made on first use towards the address of the sender of the
  // current run's last datagram on port + 1; -1 when there is none and none can be made.
  int GetReplyClient();

  std::string StateText() const { return StateText(state()); }
  // The words for a link state (OffStateText, OnlineStateText, …).
  static std::string StateText(LinkState state);
  // StateText; for a Failed source with an errorText, followed by StateReasonSeparator and it.
  std::string StatusText() const;
  // Takes the change of state since the last call: true once when the state or its reason
  // (errorText) differs from what the last call saw, which it then remembers; false while they
  // stay. A failed source whose reason changes (a retry that fails for another cause) is a change
  // its row must show.
  bool TakeStateChange();

  int Port() const { return port_; }
  void SetPort(int port) { port_ = port; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  int Id() const { return id_; }
  int SourceType() const { return sourceType_; }
  void SetSourceType(int type) { sourceType_ = type; }
  int maxRetries() const { return maxRetries_; }
  void SetMaxRetries(int retries) { maxRetries_ = retries; }
  int retries() const { return retries_; }
  Profile* profile() const { return profile_; }
  const LinkServices& services() const { return services_; }

  LinkState state() const { return state_; }
  void SetState(LinkState state) { state_ = state; }
  const std::string& errorText() const { return errorText_; }
  void SetErrorText(std::string text) { errorText_ = std::move(text); }

  // True from Start of an enabled source until Stop.
  bool IsRunning() const { return run_ != nullptr; }
  // True while the current run holds its port bound.
  bool IsListening() const { return run_ != nullptr && !awaitingBind_; }
  // The sender of the current run's last datagram ("0.0.0.0", port 0 before the first).
  std::string RemoteAddress() const;
  int RemotePort() const;

  // Cleared when the source is destroyed: a loop that calls out to the host, or a page that keeps
  // the source across handlers, holds it weakly and notices that the source went meanwhile.
  std::shared_ptr<const bool> AliveToken() const { return alive_; }
  // Value lists whose notification was left out because the UI thread was behind and a newer
  // list was already waiting (see OnReceive's callers).
  long long shedValueLists() const { return shedValueLists_; }
  // Datagrams of the current run that the worker has received and the UI thread not yet taken:
  // how far the UI thread is behind.
  std::size_t WaitingDatagrams() const;

  const std::vector<std::string>& names() const { return *names_; }
  const std::vector<double>& values() const { return *values_; }
  const std::vector<std::string>& texts() const { return *texts_; }

  // The four notifications to the host; each does nothing unless the state is Online (or there
  // is no host). A list of names that arrived while not Online is announced first at the next
  // notification while Online, so elements never keep looking at stale channel positions.
  void NotifyNames();
  void NotifyValues();
  void NotifyItem(const std::string& name, const std::string& text, double value);
  void NotifyText(const std::string& text);

 protected:
  // Makes the source's lists those of its decoder.
  void ShareLists(const std::vector<std::string>& names, const std::vector<double>& values,
                  const std::vector<std::string>& texts);
  // True while OnReceive runs for a datagram that waited too long for the UI thread and has a
  // datagram behind it that SupersedesValues: a value list completed now need not be notified.
  bool ValuesSuperseded() const { return valuesSuperseded_; }
  void CountShedValueList() { ++shedValueLists_; }
  // Whether a waiting datagram brings a value list that replaces every value of the lists now
  // held; the base knows no value lists.
  virtual bool SupersedesValues(std::span<const std::uint8_t> datagram) const;

 private:
  struct Run;
  static void ReceiveLoop(std::shared_ptr<Run> run);
  // On the UI thread: takes everything the worker has received so far.
  static void TakeBacklog(const std::shared_ptr<Run>& run);
  void CloseReplyClient();
  // Sends any announcement of names held back while not Online; false when not Online.
  bool CatchUpNotifications();

  Profile* profile_;
  LinkServices services_;
  std::string name_;
  std::string errorText_;
  int port_ = 0;
  bool enabled_ = true;
  int maxRetries_ = DefaultMaxRetries;
  int id_;
  LinkState state_ = LinkState::Off;
  LinkState lastState_ = LinkState::Off;
  std::string lastErrorText_;
  int retries_ = 0;
  int sourceType_ = 0;
  // Started, and its port not bound yet.
  bool awaitingBind_ = false;
  bool namesPending_ = false;
  bool valuesSuperseded_ = false;
  long long shedValueLists_ = 0;

  sockaddr_in remoteEndPoint_{};
  bool remoteKnown_ = false;
  sockaddr_in replyTarget_{};
  int replyClient_ = -1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<Run> run_;
  std::thread receiveThread_;

  static const std::vector<std::string> noTexts_;
  static const std::vector<double> noValues_;
  const std::vector<std::string>* names_ = &noTexts_;
  const std::vector<double>* values_ = &noValues_;
  const std::vector<std::string>* texts_ = &noTexts_;
};
