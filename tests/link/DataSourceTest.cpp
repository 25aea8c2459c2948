/*
 * Runs real sources over UDP, each with a worker thread that receives and queues its hand-overs in
 * a ManualDispatcher. What the worker reports reaches the source and the recording host only when
 * a test drains that queue, so a test can stop, restart or destroy a source between receipt and
 * hand-over. The watchdog is stepped by hand through RetryStep and needs no clock. Later tests let
 * datagrams pile up to check batching, the spacing of wake-ups and the shedding of late value
 * lists. The last group reads and writes a source's settings as XML without any socket.
 */
#include "link/DataSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <span>
#include <system_error>
#include <thread>

#include "link/LinkTexts.h"
#include "link/ProtocolSource.h"
#include "link/SettingsText.h"
#include "tests/link/LinkTestKit.h"
#include "tools/FakeInstrument.h"

using namespace linktest;

namespace {

// Gives each test a source that is set up but not started, on a port that was free a moment
// before.
class DataSourceTest : public ::testing::Test {
 protected:
  // The device id must match the one in the sentences the tests send, "dev".
  void SetUp() override {
    port = FreePortPair();
    source = std::make_unique<ProtocolSource>(nullptr, 3, LinkServices{&host, &dispatcher});
    source->SetPort(port);
    source->SetDeviceId("dev");
  }

  // Sends noise to a listening source and runs the hand-overs until the worker has handed it
  // over. The port is bound while the source listens, so the datagram waits there for the worker.
  void WaitUntilBound(FakeInstrument& instrument) {
    ASSERT_TRUE(source->IsListening());
    // The text is no sentence, so it shows that the socket receives and sets RemotePort, but it
    // leaves the names and the host's calls empty for the test.
    instrument.Send("noise");
    ASSERT_TRUE(dispatcher.DrainUntil([&] { return source->RemotePort() != 0; }))
        << "the source never received";
  }

  // The source holds pointers to the dispatcher and the host. Members are destroyed in reverse
  // order, so declaring these first keeps them alive until the source and its worker are gone.
  ManualDispatcher dispatcher;
  RecordingHost host;
  int port = 0;
  std::unique_ptr<ProtocolSource> source;
};

TEST_F(DataSourceTest, StartingADisabledSourceLeavesItOffWithoutWorker) {
  source->SetEnabled(false);
  // A source starts out Off, so it is set to Failed first; only then does Off below prove that
  // Start changed it.
  source->SetState(LinkState::Failed);
  source->Start();
  EXPECT_EQ(source->state(), LinkState::Off);
  EXPECT_FALSE(source->IsRunning());
  // The bind succeeds only if no other socket holds the port, which makes it the test for a port
  // let go.
  int fd = BindUdp(port);
  EXPECT_GE(fd, 0) << "a disabled source holds no socket";
  ::close(fd);
}

TEST_F(DataSourceTest, StartGoesOnlineOnceBoundBeforeAnyDatagramAndTheChangeIsSeenOnce) {
  source->SetState(LinkState::DeviceError);
  // Taking a change also remembers the state, so the change seen after Start is the one from
  // DeviceError to Online.
  ASSERT_TRUE(source->TakeStateChange()) << "remembers DeviceError";
  source->Start();
  // Nothing has been drained yet: Start itself binds the port and sets the state, without waiting
  // for the worker.
  EXPECT_EQ(source->state(), LinkState::Online);
  EXPECT_TRUE(source->IsListening());
  EXPECT_LT(BindUdp(port), 0) << "the port is held as soon as Start returns";
  EXPECT_TRUE(source->TakeStateChange());
  EXPECT_FALSE(source->TakeStateChange());
  EXPECT_TRUE(source->IsRunning());
}

TEST_F(DataSourceTest, WatchdogFailsAfterMaxRetriesStepsAndRecoversOnADatagram) {
  source->Start();
  // With the default limit of 4, four quiet steps raise the count to 4 and pass. The fifth finds
  // the limit reached and fails the source, and the count stays at 4 from then on.
  for (int step = 1; step <= 4; ++step) {
    EXPECT_TRUE(source->RetryStep()) << step;
    EXPECT_EQ(source->state(), LinkState::Online);
  }
  for (int step = 5; step <= 8; ++step) {
    EXPECT_FALSE(source->RetryStep()) << step;
    EXPECT_EQ(source->state(), LinkState::Failed);
    EXPECT_EQ(source->retries(), 4);
  }
  // The qualified call skips the decoding of ProtocolSource and only feeds the watchdog. The count
  // is cleared here, but the state turns Online at the next step.
  source->DataSource::OnReceive({});
  EXPECT_EQ(source->state(), LinkState::Failed) << "a datagram alone changes no state";
  EXPECT_TRUE(source->RetryStep());
  EXPECT_EQ(source->state(), LinkState::Online);
}

TEST_F(DataSourceTest, WatchdogWithZeroRetriesFailsAtTheFirstQuietStep) {
  // With no retries allowed, there is no grace step before the failure.
  source->SetMaxRetries(0);
  source->Start();
  EXPECT_FALSE(source->RetryStep());
  EXPECT_EQ(source->state(), LinkState::Failed);
}

TEST_F(DataSourceTest, WatchdogLeavesOffAloneAndDeviceErrorUntilDatagramsStop) {
  // A source that was never started passes the step and stays Off, so the watchdog cannot fail a
  // source nobody uses.
  EXPECT_TRUE(source->RetryStep());
  EXPECT_EQ(source->state(), LinkState::Off);

  source->Start();
  source->SetState(LinkState::DeviceError);
  source->RetryStep();
  EXPECT_EQ(source->state(), LinkState::DeviceError);
  // Together with the step above this makes six quiet steps, past the limit of 4, so the device
  // error gives way to Failed.
  for (int step = 0; step < 5; ++step) source->RetryStep();
  EXPECT_EQ(source->state(), LinkState::Failed);
}

TEST_F(DataSourceTest, StateTextsAndChangeDetection) {
  const std::pair<LinkState, const char*> texts[] = {
      {LinkState::Off, OffStateText},
      {LinkState::Online, OnlineStateText},
      {LinkState::Failed, FailedStateText},
      {LinkState::DeviceError, DeviceErrorStateText}};
  for (auto [state, text] : texts) {
    source->SetState(state);
    EXPECT_EQ(source->StateText(), text);
  }
  // A value outside the enumeration has no text, and asking for it must give an empty one.
  source->SetState(static_cast<LinkState>(9));
  EXPECT_EQ(source->StateText(), "");

  source->SetState(LinkState::Off);
  // The loop never took a change, so the remembered state is still the Off from the beginning; the
  // states passed through in between do not count.
  EXPECT_FALSE(source->TakeStateChange());
  source->SetState(LinkState::Failed);
  EXPECT_TRUE(source->TakeStateChange());
  EXPECT_FALSE(source->TakeStateChange());
  source->SetErrorText("Address already in use");
  EXPECT_TRUE(source->TakeStateChange()) << "a failed source's new reason is a change";
  EXPECT_FALSE(source->TakeStateChange());
}

TEST_F(DataSourceTest, AnyDatagramFeedsTheWatchdogEvenEmptyOrNoise) {
  FakeInstrument instrument(port);
  source->Start();
  WaitUntilBound(instrument);
  // An empty string goes out as a UDP datagram of length 0, which is a real arrival and must count
  // like one with content.
  for (const std::string& datagram : {std::string(), std::string("no sentence here")}) {
    // Three steps stay below the limit of 4, so the source is still Online and the return of the
    // count to 0 can only come from the datagram.
    for (int step = 0; step < 3; ++step) source->RetryStep();
    ASSERT_EQ(source->retries(), 3);
    instrument.Send(datagram);
    EXPECT_TRUE(dispatcher.DrainUntil([&] { return source->retries() == 0; }))
        << "datagram of " << datagram.size() << " bytes";
  }
}

TEST_F(DataSourceTest, APortInUseIsFailedFromStartUntilARetryBindsIt) {
  int blocker = BindUdp(port);
  ASSERT_GE(blocker, 0);
  source->Start();
  // The expected reason is built from the error code, because its wording differs between
  // platforms.
  const std::string in_use = std::system_category().message(EADDRINUSE);
  EXPECT_EQ(source->state(), LinkState::Failed);
  EXPECT_EQ(source->errorText(), in_use);
  // The parentheses make the separator and the reason a std::string first, so that the state text
  // can be added to it.
  EXPECT_EQ(source->StatusText(), FailedStateText + (StateReasonSeparator + in_use));
  EXPECT_FALSE(source->IsListening());
  // No watchdog step makes it Online while the port is held, however few steps have passed.
  for (int step = 1; step <= 8; ++step) {
    // Even the first step fails here, although the limit of 4 is not used up: a source that holds
    // no port is not given the grace of a quiet one.
    EXPECT_FALSE(source->RetryStep()) << step;
    EXPECT_EQ(source->state(), LinkState::Failed) << step;
    // Runs what the worker has reported about its own attempts so far; this must not change the
    // state either while the port is held.
    dispatcher.Drain();
  }

  ::close(blocker);
  // The worker's retry binds the port: Online without any datagram, the reason gone.
  EXPECT_TRUE(dispatcher.DrainUntil([&] { return source->IsListening(); }));
  EXPECT_EQ(source->state(), LinkState::Online);
  EXPECT_EQ(source->errorText(), "");
  EXPECT_EQ(source->StatusText(), OnlineStateText);
  EXPECT_TRUE(source->RetryStep());
  EXPECT_EQ(source->state(), LinkState::Online);
  FakeInstrument instrument(port);
  // Being Online is decided by the bind alone, so a datagram is sent to show that the new socket
  // really receives.
  WaitUntilBound(instrument);
}

TEST_F(DataSourceTest, APortOutOfRangeFailsWithAMessage) {
  // UDP ports end at 65535. The source reports this with its own text instead of a system message.
  source->SetPort(70000);
  source->Start();
  EXPECT_EQ(source->state(), LinkState::Failed);
  EXPECT_EQ(source->errorText(), PortOutOfRangeText);
}

TEST_F(DataSourceTest, StopEndsTheReceiveAtOnceFreesThePortAndKeepsTheState) {
  FakeInstrument instrument(port);
  source->Start();
  WaitUntilBound(instrument);
  EXPECT_LT(BindUdp(port), 0) << "the running source holds the port";
  source->Stop();
  EXPECT_FALSE(source->IsRunning());
  // Stop must not return before the socket is closed, or this bind would fail now and then.
  int fd = BindUdp(port);
  EXPECT_GE(fd, 0) << "the port is free as soon as Stop returns";
  ::close(fd);
  // Runs whatever the stopped run left in the queue, so that a late report would show in the
  // checks below. Stop itself does not touch the state, which stays Online.
  dispatcher.Drain();
  EXPECT_EQ(source->state(), LinkState::Online);
  EXPECT_EQ(source->errorText(), "");
}

TEST_F(DataSourceTest, RestartingOftenLeavesOneWorkerOnTheLatestPort) {
  FakeInstrument instrument(port);
  // Each Start must end the worker before it. If one of the 25 survived, it would still hold the
  // port after the single Stop, and the bind below would fail.
  for (int i = 0; i < 25; ++i) source->Start();
  WaitUntilBound(instrument);
  source->Stop();
  int fd = BindUdp(port);
  EXPECT_GE(fd, 0);
  ::close(fd);

  // A new port takes effect at the next start; the old one is let go.
  int other = FreePortPair();
  source->SetPort(other);
  source->Start();
  FakeInstrument second(other);
  source->SetPort(port);  // a changed setting does not move the running worker
  // The first run had a sender, so 0 here shows that a new start forgets it; the wait below then
  // proves a datagram on the new port.
  ASSERT_EQ(source->RemotePort(), 0);
  second.Send("x");
  EXPECT_TRUE(dispatcher.DrainUntil([&] { return source->RemotePort() != 0; }));
  // The setting names the old port again, but the running worker holds the other one, so the old
  // port can be bound.
  fd = BindUdp(port);
  EXPECT_GE(fd, 0);
  ::close(fd);
}

TEST_F(DataSourceTest, DatagramsOfAStoppedRunAreNotDecoded) {
  FakeInstrument instrument(port);
  source->Start();
  WaitUntilBound(instrument);
  instrument.SendNames("dev", {"a", "b"});
  // The names have been received and their hand-over is queued, but it has not run. Stop comes in
  // between, and the drain must then drop them.
  ASSERT_TRUE(dispatcher.WaitForPending(1));
  source->Stop();
  dispatcher.Drain();
  EXPECT_TRUE(source->names().empty());
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(DataSourceTest, ASocketErrorOfAStoppedRunDoesNotFailTheNextRun) {
  int blocker = BindUdp(port);
  source->Start();
  ASSERT_TRUE(dispatcher.WaitForPending(1)) << "the worker's retry reports the port held";
  ::close(blocker);
  // The old run's report of the held port is still queued when the new run binds. If it were not
  // tied to its own run, the drain below would turn the new one to Failed.
  source->Start();
  dispatcher.Drain();
  EXPECT_EQ(source->state(), LinkState::Online);
  EXPECT_EQ(source->errorText(), "");
}

TEST_F(DataSourceTest, ALateBindOfAStoppedRunDoesNotBringTheSourceOnline) {
  int blocker = BindUdp(port);
  source->Start();
  ::close(blocker);
  ASSERT_TRUE(dispatcher.WaitForPending(1)) << "the worker's retry binds the port";
  source->Stop();
  // Stop keeps the state, here Failed from the start, so Off is set by hand; the late report of a
  // bind must then not change it to Online.
  source->SetState(LinkState::Off);
  dispatcher.Drain();
  EXPECT_EQ(source->state(), LinkState::Off);
  EXPECT_FALSE(source->IsListening());
  int fd = BindUdp(port);
  EXPECT_GE(fd, 0) << "the stopped run let the port go";
  ::close(fd);
}

TEST_F(DataSourceTest, ASourceDestroyedWithDatagramsQueuedIsNeverTouched) {
  FakeInstrument instrument(port);
  source->Start();
  WaitUntilBound(instrument);
  instrument.SendNames("dev", {"a"});
  instrument.SendValues("dev", {1});
  // At least one hand-over is now in the queue and outlives the source that is destroyed next.
  ASSERT_TRUE(dispatcher.WaitForPending(1));
  source.reset();
  dispatcher.Drain();  // AddressSanitizer reports any touch of the freed source
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(DataSourceTest, DestroyingAStartedSourceEndsItsWorker) {
  for (int i = 0; i < 20; ++i) {
    // The fixture's own source is never started in this test, so just the fresh one can hold the
    // port. Its destructor must end the worker and close the socket before it returns.
    auto fresh = std::make_unique<ProtocolSource>(nullptr, i, LinkServices{&host, &dispatcher});
    fresh->SetPort(port);
    fresh->Start();
    fresh.reset();
    int fd = BindUdp(port);
    EXPECT_GE(fd, 0) << "round " << i;
    ::close(fd);
  }
  // Hand-overs left behind by the destroyed sources, if there are any, run here and must do
  // nothing.
  dispatcher.Drain();
}

TEST_F(DataSourceTest, SendingBeforeAnyRecognisedSentenceSendsNothing) {
  EXPECT_EQ(source->Send({1, 2, 3}), 0);
  FakeInstrument instrument(port);
  source->Start();
  WaitUntilBound(instrument);
  // Any datagram makes its sender the reply client, even noise; Stop forgets it, and the index is
  // -1 again.
  EXPECT_EQ(source->GetReplyClient() >= 0, true) << "a datagram of the run names the sender";
  source->Stop();
  EXPECT_EQ(source->GetReplyClient(), -1);
  EXPECT_EQ(source->Send({1, 2, 3}), 0);
}

TEST_F(DataSourceTest, WithoutADispatcherDatagramsAreDropped) {
  // Empty services mean neither a host nor a dispatcher, so there is no queue to wait on and Stop
  // follows the datagram directly.
  DataSource bare(nullptr, 0, LinkServices{});
  bare.SetPort(port);
  bare.Start();
  FakeInstrument instrument(port);
  instrument.Send("x");
  bare.Stop();
  EXPECT_EQ(bare.retries(), 0);
}

// ---- Hand-over ----

// Records every datagram OnReceive sees, by size, before decoding it as usual.
class RecordingSource : public ProtocolSource {
 public:
  using ProtocolSource::ProtocolSource;
  // Runs inside the dispatcher's drain and so on the test's thread, which is why the list of sizes
  // needs no lock.
  void OnReceive(std::span<const std::uint8_t> datagram) override {
    sizes.push_back(datagram.size());
    ProtocolSource::OnReceive(datagram);
  }
  std::vector<std::size_t> sizes;
};

// Adds a second source on the same port; the one from the base fixture is never started in these
// tests and leaves the port to it.
class HandOverTest : public DataSourceTest {
 protected:
  // The base set-up comes first because it chooses the port.
  void SetUp() override {
    DataSourceTest::SetUp();
    recording = std::make_unique<RecordingSource>(nullptr, 4, LinkServices{&host, &dispatcher});
    recording->SetPort(port);
    recording->SetDeviceId("dev");
  }
  // Starts the recording source and has its names decoded; the calls so far are forgotten.
  void StartNamed(FakeInstrument& instrument) {
    recording->Start();
    instrument.SendNames("dev", {"a", "b"});
    ASSERT_TRUE(dispatcher.DrainUntil([&] { return !recording->names().empty(); }));
    // What it took to get the names across is dropped, so that later counts cover only what the
    // test sends.
    recording->sizes.clear();
    host.calls.clear();
  }
  // A member of the derived fixture is destroyed before those of the base, so the dispatcher and
  // the host outlive this source too.
  std::unique_ptr<RecordingSource> recording;
};

TEST_F(HandOverTest, DatagramsReceivedWhileTheUiIsBusyGoOverInOneBatchInArrivalOrder) {
  FakeInstrument instrument(port);
  StartNamed(instrument);
  const int count = 50;
  for (int i = 0; i < count; ++i) instrument.SendValues("dev", {double(i), 0});
  // The UI thread runs nothing until every datagram waits for it.
  ASSERT_TRUE(dispatcher.WaitUntil([&] { return recording->WaitingDatagrams() == count; }));
  ASSERT_TRUE(dispatcher.WaitForPending(1));
  EXPECT_EQ(dispatcher.Pending(), 1u) << "one wake-up for the whole batch";
  EXPECT_EQ(dispatcher.Drain(), 1u);
  ASSERT_EQ(recording->sizes.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(recording->WaitingDatagrams(), 0u);
  // The lists carry 0 to 49 in the order sent, so the last one applied leaves 49.
  EXPECT_EQ(recording->values()[0], count - 1);
  // A list of two values is recorded as "values:2". On a slow machine some lists may be late and
  // shed, so notified and shed ones are added together and must make 50.
  long long notified = std::count(host.calls.begin(), host.calls.end(), "values:2");
  EXPECT_EQ(notified + recording->shedValueLists(), count) << "each list decoded exactly once";
}

// An instrument faster than the spacing of wake-ups, with a UI thread that takes every hand-over
// at once: the lists still arrive whole and in order, but the UI thread is woken at most once per
// spacing, not once per datagram.
TEST_F(HandOverTest, AFastInstrumentWakesTheUiThreadAtMostOncePerSpacing) {
  FakeInstrument instrument(port);
  StartNamed(instrument);
  constexpr int Lists = 150;
  constexpr auto Spacing = 8ms;
  const auto start = std::chrono::steady_clock::now();
  std::thread sender([&] {
    for (int i = 0; i < Lists; ++i) {
      instrument.SendValues("dev", {double(i), 0});
      std::this_thread::sleep_for(1ms);
    }
  });
  std::size_t wakeUps = 0;
  const auto deadline = start + Patience;
  while (recording->sizes.size() < Lists && std::chrono::steady_clock::now() < deadline) {
    // The wait is limited to 20 ms so that the loop keeps checking its deadline even if nothing
    // arrives.
    dispatcher.WaitForPending(1, 20ms);
    wakeUps += dispatcher.Drain();
  }
  // The join comes before the first ASSERT, since an early return with a thread still joinable
  // would end the program.
  sender.join();
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(recording->sizes.size(), static_cast<std::size_t>(Lists));
  EXPECT_EQ(recording->values()[0], Lists - 1);
  // The limit grows with the time really taken, so a slow machine does not fail it. For 160 ms it
  // is 160 / 8 + 2 = 22 wake-ups, far below the 150 lists.
  EXPECT_LE(wakeUps, static_cast<std::size_t>(took / Spacing) + 2)
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

// A trickle of empty datagrams in front of valid ones: each is still handed over, in its place,
// and the valid ones behind it are not held up (one pause per empty datagram held the last
// value list back by a tenth of a second per empty datagram in front of it).
TEST_F(HandOverTest, EmptyDatagramsDoNotHoldUpTheValidOnesBehindThem) {
  FakeInstrument instrument(port);
  StartNamed(instrument);
  const int pairs = 40;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < pairs; ++i) {
    instrument.Send(std::string());
    instrument.SendValues("dev", {double(i), 1});
  }
  ASSERT_TRUE(dispatcher.DrainUntil([&] { return recording->sizes.size() == 2 * pairs; }));
  auto took = std::chrono::steady_clock::now() - start;
  // 40 empty datagrams at a tenth of a second each come to 4 s, so a limit of 2 s tells the two
  // apart with room for a slow machine.
  EXPECT_LT(took, 2s) << "the old pause made this at least 4 s";
  for (int i = 0; i < 2 * pairs; ++i) {
    // The length of a sentence depends on its digits, so the expected size is worked out for each
    // pair. Datagrams 6 and 7 both have i / 2 = 3: the even one is empty and the odd one is the
    // list with 3.
    std::size_t list_size = FakeInstrument::ValuesSentence("dev", {double(i / 2), 1}).size();
    EXPECT_EQ(recording->sizes[i], i % 2 == 0 ? 0u : list_size) << "datagram " << i;
  }
  EXPECT_EQ(recording->values(), (std::vector<double>{pairs - 1, 1}));
  EXPECT_EQ(recording->retries(), 0);
}

// The UI thread held up past the lateness limit: superseded value lists are decoded but not
// notified; the single item between them and the newest list still are.
TEST_F(HandOverTest, LateValueListsWithANewerOneWaitingAreShedButItemsAreNot) {
  FakeInstrument instrument(port);
  StartNamed(instrument);
  for (int i = 0; i < 20; ++i) instrument.SendValues("dev", {double(i), 0});
  instrument.SendSentence(SentenceType::RVA, {"dev", "a", "7.5"});
  for (int i = 20; i < 40; ++i) instrument.SendValues("dev", {double(i), 0});
  // The UI thread runs nothing until every datagram waits for it, and then for longer than the
  // lateness limit: each of them is late when the one hand-over takes them all.
  ASSERT_TRUE(dispatcher.WaitUntil([&] { return recording->WaitingDatagrams() == 41; }));
  const auto allWaiting = std::chrono::steady_clock::now();
  ASSERT_TRUE(dispatcher.WaitForPending(1));
  // The last datagram had arrived by allWaiting, so once LateAfter has passed since then, each of
  // the 41 is late.
  std::this_thread::sleep_until(allWaiting + DataSource::LateAfter + 1ms);
  EXPECT_EQ(dispatcher.Drain(), 1u);
  ASSERT_EQ(recording->sizes.size(), 41u);
  // The item keeps its notification although it is late, because no value list stands for it. Of
  // the 40 lists only the newest is notified, after the item, which leaves 39 shed.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"item:a|7.5|7.500000", "values:2"}));
  EXPECT_EQ(recording->shedValueLists(), 39);
  // Shedding skips the notification and not the decoding, so the values are those of the newest
  // list.
  EXPECT_EQ(recording->values(), (std::vector<double>{39, 0}));
}

// ---- XML ----

TEST(DataSourceXml, ReadsEveryAttributeByItsRule) {
  pugi::xml_document doc;
  // The name is the element's tag. The port has blanks around it that are ignored, and enabled
  // holds a word where only a 0 would disable.
  ASSERT_TRUE(doc.load_string(
      R"(<Bench type="0" id="7" port=" 50010 " retries="9" enabled="false" deviceId="X1"/>)"));
  ProtocolSource source(nullptr, doc.first_child(), LinkServices{});
  EXPECT_EQ(source.Name(), "Bench");
  EXPECT_EQ(source.SourceType(), 0);
  EXPECT_EQ(source.Id(), 7);
  EXPECT_EQ(source.Port(), 50010);
  EXPECT_EQ(source.maxRetries(), 9);
  EXPECT_TRUE(source.Enabled()) << "only \"0\" disables";
  EXPECT_EQ(source.DeviceId(), "X1");
  EXPECT_EQ(source.state(), LinkState::Off);
}

TEST(DataSourceXml, MissingAttributesTakeTheirDefaults) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<Plain enabled="0" port=""/>)"));
  ProtocolSource source(nullptr, doc.first_child(), LinkServices{});
  EXPECT_EQ(source.Id(), 0);
  // An empty port is read like a missing one, as 0, and does not fail the load as unreadable text
  // does.
  EXPECT_EQ(source.Port(), 0);
  EXPECT_EQ(source.maxRetries(), DataSource::DefaultMaxRetries);
  EXPECT_FALSE(source.Enabled());
  EXPECT_EQ(source.DeviceId(), "") << "a missing deviceId accepts only an empty device id";
}

TEST(DataSourceXml, UnreadableNumbersFailTheLoad) {
  // A number must be readable to its end and fit its type: trailing letters, a fraction, a word
  // and a value too large for a 32-bit int each fail.
  for (const char* xml : {R"(<S port="12x"/>)", R"(<S id="1.0"/>)", R"(<S retries="many"/>)",
                          R"(<S type="99999999999"/>)"}) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml));
    EXPECT_THROW(ProtocolSource(nullptr, doc.first_child(), LinkServices{}), SettingsError) << xml;
  }
}

TEST(DataSourceXml, WritesTheAttributesInTheirOrder) {
  ProtocolSource source(nullptr, 5, LinkServices{});
  source.SetPort(50020);
  source.SetEnabled(false);
  source.SetMaxRetries(6);
  source.SetDeviceId("abc");
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("Lab");
  // Only attributes are written; the tag belongs to the caller, who has created the element.
  source.SaveToXml(element);
  std::vector<std::string> order;
  for (pugi::xml_attribute a : element.attributes())
    order.push_back(std::string(a.name()) + "=" + a.value());
  // The order is compared along with the values, so a changed order of writing fails this test
  // too.
  EXPECT_EQ(order, (std::vector<std::string>{"type=0", "id=5", "port=50020", "retries=6",
                                             "enabled=0", "deviceId=abc"}));
  // Loads the element just written, which shows that reading accepts the written form, such as 0
  // for a disabled source.
  ProtocolSource again(nullptr, element, LinkServices{});
  EXPECT_EQ(again.Port(), 50020);
  EXPECT_FALSE(again.Enabled());
  EXPECT_EQ(again.maxRetries(), 6);
  EXPECT_EQ(again.DeviceId(), "abc");
}

}  // namespace
