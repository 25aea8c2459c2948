/*
 * Checks how a ProtocolSource turns datagrams into host notifications, state changes and replies.
 * The tests in the first half call OnReceive themselves, with no dispatcher and no socket; those
 * on ProtocolLink send real UDP from a FakeInstrument, and deliveries take effect when the test
 * drains the ManualDispatcher. Both kinds read the outcome from RecordingHost, whose list of
 * strings shows the order and number of notifications at once. Sentences are announced only when
 * they carry the configured device id and the source is online, so the direct tests set both
 * first.
 */
#include "link/ProtocolSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "link/LinkTexts.h"
#include "tests/link/LinkTestKit.h"
#include "tools/FakeInstrument.h"

using namespace linktest;

namespace {

// Joins the framed bodies into one datagram; they are decoded in the order given.
std::vector<std::uint8_t> Datagram(std::initializer_list<std::string> bodies) {
  std::string bytes;
  for (const std::string& body : bodies) bytes += Frame(body);
  return Bytes(bytes);
}

// Decoding and dispatch, fed directly as the UI thread would be.
class ProtocolDispatch : public ::testing::Test {
 protected:
  // Without these two calls the sentences would be filtered out by device id or decoded without
  // being announced.
  void SetUp() override {
    source.SetDeviceId("dev");
    source.SetState(LinkState::Online);
  }
  // Declared before the source, which keeps a pointer to it, so that the source is destroyed
  // first.
  RecordingHost host;
  ProtocolSource source{nullptr, 0, LinkServices{&host, nullptr}};
};

TEST_F(ProtocolDispatch, NamesThenValuesInOneDatagramNotifyInThatOrder) {
  // The value sentence is only taken because its two fields match the two names decoded just
  // before it in the same datagram.
  source.OnReceive(Datagram({"BQLSN,dev,a,b", "BQLSV,dev,1.5,2"}));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"names:2", "values:2"}));
  EXPECT_EQ(source.names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(source.values(), (std::vector<double>{1.5, 2}));
  EXPECT_EQ(&source.names(), &source.Codec().names()) << "the source's lists are the codec's";
}

TEST_F(ProtocolDispatch, ItemsAndNoticesGoToTheHost) {
  // Six sentences give four notifications: GVA and CHK announce nothing. Only RVA has its text
  // read as a number, so the "9" of RTB still arrives with value 0, and RCM passes on just its
  // first field, "hello".
  source.OnReceive(Datagram({"BQRVA,dev,temp,21.5", "BQRST,dev,door,open", "BQRTB,dev,t,9",
                             "BQRCM,dev,hello,world", "BQGVA,dev", "BQCHK,dev"}));
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"item:temp|21.5|21.500000", "item:door|open|0.000000",
                                      "item:t|9|0.000000", "notice:hello"}));
}

TEST_F(ProtocolDispatch, RefusalsSetDeviceErrorUntilAnAcknowledgement) {
  struct Case {
    const char* refusal;
    const char* text;
    const char* acknowledgement;
  };
  // One source runs through both pairs, so the first acknowledgement has to restore Online fully
  // before the second refusal is tried.
  for (const Case& c : {Case{"BQNCK,dev", NckReplyText, "BQACK,dev"},
                        Case{"BQNRG,dev", NrgReplyText, "BQFCK,dev"}}) {
    source.OnReceive(Datagram({c.refusal}));
    EXPECT_EQ(source.state(), LinkState::DeviceError) << c.refusal;
    EXPECT_EQ(source.errorText(), c.text);
    EXPECT_FALSE(source.RetryStep());
    source.OnReceive(Datagram({"BQRCM,dev,quiet"}));
    EXPECT_TRUE(host.calls.empty()) << "nothing is announced in device error";
    source.OnReceive(Datagram({c.acknowledgement, "BQRCM,dev,back"}));
    EXPECT_EQ(source.state(), LinkState::Online);
    EXPECT_EQ(source.errorText(), "");
    EXPECT_EQ(host.calls, std::vector<std::string>{"notice:back"})
        << "the acknowledgement takes effect for the rest of the datagram";
    // The next round expects an empty list while in device error, so the "back" notice must go.
    host.calls.clear();
  }
}

TEST_F(ProtocolDispatch, AnotherDeviceChangesNothingButIsSeen) {
  // The refusal would put the source in DeviceError if the device id were not checked before the
  // type is acted on.
  source.OnReceive(Datagram({"BQLSN,other,a", "BQNCK,other"}));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(source.names().empty());
  EXPECT_EQ(source.state(), LinkState::Online);
  EXPECT_EQ(source.SeenDeviceIds(), std::vector<std::string>{"other"});
}

TEST_F(ProtocolDispatch, NamesThatArriveWhileNotOnlineAreAnnouncedOnceOnlineAgain) {
  // Any state but Online will do here; it stops the announcements, not the decoding.
  source.SetState(LinkState::Failed);
  source.OnReceive(Datagram({"BQLSN,dev,a,b", "BQLSV,dev,1,2"}));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(source.names().size(), 2u) << "the lists change all the same";

  source.SetState(LinkState::Online);
  // The instrument repeats the same names: the codec drops them as unchanged, so without the
  // catch-up the elements would never learn the new channel positions.
  source.OnReceive(Datagram({"BQLSN,dev,a,b", "BQLSV,dev,3,4"}));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"names:2", "values:2"}));
  host.calls.clear();
  // The names were caught up in the previous datagram, so the pending mark must be gone by now.
  source.OnReceive(Datagram({"BQLSV,dev,5,6"}));
  EXPECT_EQ(host.calls, std::vector<std::string>{"values:2"}) << "announced once only";
}

TEST_F(ProtocolDispatch, AHostErrorCostsOnlyItsOwnSentence) {
  // The host records the call before it throws, which is why "names:1" is still expected. The
  // source has to catch the exception inside its loop over the sentences, or the values behind it
  // would be lost.
  host.throwOnNames = true;
  source.OnReceive(Datagram({"BQLSN,dev,a", "BQLSV,dev,7"}));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"names:1", "values:1"}));
  EXPECT_EQ(source.values(), std::vector<double>{7});
}

// A host that lets the source go while handling one of its notifications.
class DroppingHost : public RecordingHost {
 public:
  // Destroys the source from inside its own call, so the reference is dead after the reset and the
  // recording has to come first.
  void Pulse(DataSource& source) override {
    RecordingHost::Pulse(source);
    owned.reset();
  }
  // Belongs to the derived class, so it is destroyed while the RecordingHost base the source
  // points to still exists.
  std::unique_ptr<ProtocolSource> owned;
};

TEST(ProtocolSourceLifetime, ASourceDroppedByItsHostDecodesNoFurther) {
  DroppingHost host;
  host.owned = std::make_unique<ProtocolSource>(nullptr, 0, LinkServices{&host, nullptr});
  // The plain pointer is needed to make the calls, since the owner becomes null during the last
  // one. It must not be used after that.
  ProtocolSource* source = host.owned.get();
  source->SetDeviceId("dev");
  // Makes the names wait, so that the final datagram triggers two notifications from a single
  // value sentence.
  source->SetState(LinkState::Failed);
  source->OnReceive(Datagram({"BQLSN,dev,a"}));
  source->SetState(LinkState::Online);
  // The held-back names go out first, then the values, whose handler drops the source; the
  // rest of the datagram must not reach the freed source (AddressSanitizer watches).
  source->OnReceive(Datagram({"BQLSV,dev,1", "BQRCM,dev,after", "BQLSV,dev,2"}));
  EXPECT_EQ(host.owned, nullptr);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"names:1", "values:1"}));
}

TEST(ProtocolSourceXml, WithoutADeviceIdAttributeOnlyTheEmptyDeviceIdIsAccepted) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<Lab port="50005"/>)"));
  RecordingHost host;
  ProtocolSource source(nullptr, doc.first_child(), LinkServices{&host, nullptr});
  source.SetState(LinkState::Online);
  // The first sentence carries the default id and is refused; the second has nothing between its
  // commas and matches the empty id. A source built from a port number instead starts with
  // DefaultDeviceId, as the next test shows.
  source.OnReceive(Datagram({std::string("BQLSN,") + DefaultDeviceId + ",a", "BQLSN,,b"}));
  EXPECT_EQ(source.names(), std::vector<std::string>{"b"});
  EXPECT_EQ(host.calls, std::vector<std::string>{"names:1"});
}

TEST(ProtocolSourceHostless, DecodesWithoutAHostAndQueriesWithAnEmptyTag) {
  // Both services are null, so each notification has to be skipped rather than called, and the
  // query has no host tag to carry.
  ProtocolSource source(nullptr, 0, LinkServices{});
  EXPECT_EQ(source.DeviceId(), DefaultDeviceId);
  source.SetState(LinkState::Online);
  source.SetDeviceId("d");
  source.OnReceive(Datagram({"BQLSN,d,a", "BQLSV,d,1", "BQRCM,d,x"}));
  EXPECT_EQ(source.names(), std::vector<std::string>{"a"});
  EXPECT_EQ(source.querySentence(), SentenceCodec::BuildSentence(SentenceType::CHK, ""));
}

// ---- Over real UDP on 127.0.0.1 ----

class ProtocolLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source receives on this port and replies to the one above it, so both have to be free.
    port = FreePortPair();
    source = std::make_unique<ProtocolSource>(nullptr, 0, LinkServices{&host, &dispatcher});
    source->SetPort(port);
    source->SetDeviceId("dev");
  }

  // Sends a datagram and runs the hand-overs until the source has done what it should with it.
  // The port is bound from Start on, so the datagram waits there even before the worker runs.
  void SendUntil(FakeInstrument& instrument, const std::vector<std::uint8_t>& datagram,
                 const std::function<bool()>& done) {
    // The ASSERT macros need a function returning void, and a failure leaves this helper only, not
    // the calling test.
    ASSERT_EQ(instrument.Send(datagram), static_cast<int>(datagram.size()));
    ASSERT_TRUE(dispatcher.DrainUntil(done));
  }

  // The dispatcher and the host come before the source, so they outlive it when the fixture is
  // torn down.
  ManualDispatcher dispatcher;
  RecordingHost host;
  int port = 0;
  std::unique_ptr<ProtocolSource> source;
};

TEST_F(ProtocolLink, FramesSplitAcrossDatagramsAndManyInOneDecodeInOrder) {
  FakeInstrument instrument(port);
  source->Start();
  // An acknowledgement announces nothing, so the count of three calls awaited below is not
  // disturbed.
  SendUntil(instrument, Datagram({"BQACK,dev"}), [&] { return source->RemotePort() != 0; });
  std::string names = Frame("BQLSN,dev,a,b,c");
  std::string values = Frame("BQLSV,dev,1,2,3");
  // The cut after nine bytes leaves "$BQLSN,de" in the codec, which has to keep it until the next
  // datagram brings "v,a,b,c" and the checksum.
  instrument.Send("noise" + names.substr(0, 9));
  instrument.Send(names.substr(9) + "more noise\r\n" + values + Frame("BQRCM,dev,hi"));
  ASSERT_TRUE(dispatcher.DrainUntil([&] { return host.calls.size() >= 3; }));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"names:3", "values:3", "notice:hi"}));
  EXPECT_EQ(source->values(), (std::vector<double>{1, 2, 3}));
}

TEST_F(ProtocolLink, RepliesGoToTheSendersAddressOnPortPlusOne) {
  FakeInstrument instrument(port);
  ASSERT_TRUE(instrument.listening()) << instrument.listenError();
  source->Start();
  SendUntil(instrument, Datagram({"BQLSN,dev,speed"}), [&] { return !source->names().empty(); });
  EXPECT_EQ(source->RemoteAddress(), "127.0.0.1");
  EXPECT_EQ(source->RemotePort(), instrument.senderPort());
  // Were the two ports equal, the receipt below could not tell a reply to port + 1 from one sent
  // back to the sender's own port.
  ASSERT_NE(instrument.senderPort(), port + 1);

  auto command =
      source->Codec().BuildSentence(SentenceType::ValueCommand, host.tag, "speed", "2.5");
  EXPECT_EQ(source->Send(command), static_cast<int>(command.size()));
  ASSERT_TRUE(instrument.WaitForReceived(1, Patience));
  EXPECT_EQ(instrument.Received().at(0), command);
}

TEST_F(ProtocolLink, TheQueryGoesOutOnEveryEleventhStepOnceASentenceWasRecognised) {
  FakeInstrument instrument(port);
  source->Start();
  SendUntil(instrument, Datagram({"BQACK,dev"}), [&] { return source->RemotePort() != 0; });
  // Ten steps raise the count from 0 to 10 without sending; the eleventh sends the query and sets
  // it back to 0.
  for (int step = 1; step <= 10; ++step) source->RetryStep();
  EXPECT_EQ(source->pollCount(), 10);
  source->RetryStep();
  EXPECT_EQ(source->pollCount(), 0);
  ASSERT_TRUE(instrument.WaitForReceived(1, Patience));
  for (int step = 1; step <= 11; ++step) source->RetryStep();
  ASSERT_TRUE(instrument.WaitForReceived(2, Patience));
  auto received = instrument.Received();
  // The query carries the host's tag in the field where received sentences have the device id.
  EXPECT_EQ(received.at(0), SentenceCodec::BuildSentence(SentenceType::CHK, host.tag));
  EXPECT_EQ(received.at(0), source->querySentence());
  // The 22 steps sent two queries and only two: a third would have been sent before the second.
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(ProtocolLink, NoQueryBeforeARecognisedSentenceOfTheConfiguredDevice) {
  FakeInstrument instrument(port);
  source->Start();
  // Noise and another device's sentence name a sender but make no reply socket.
  SendUntil(instrument, Datagram({"BQACK,other"}),
            [&] { return !source->SeenDeviceIds().empty(); });
  for (int step = 1; step <= 11; ++step) source->RetryStep();
  // The count wraps on the eleventh step even when there is no reply socket to send through.
  EXPECT_EQ(source->pollCount(), 0);
  EXPECT_EQ(source->Send({1}), 0);
  // Now one of ours: the next eleven steps send exactly one query, which proves none was queued.
  SendUntil(instrument, Datagram({"BQACK,dev"}), [&] { return source->GetReplyClient() >= 0; });
  for (int step = 1; step <= 11; ++step) source->RetryStep();
  ASSERT_TRUE(instrument.WaitForReceived(1, Patience));
  EXPECT_EQ(instrument.Received().size(), 1u);
}

TEST_F(ProtocolLink, ARestartKeepsTheStepCountAndTheDecodedLists) {
  // Steps and names are put in place before Start, so a reset inside it would show as a count of 0
  // or an empty list.
  source->SetState(LinkState::Online);
  source->OnReceive(Datagram({"BQLSN,dev,a"}));
  for (int step = 0; step < 5; ++step) source->RetryStep();
  source->Start();
  EXPECT_EQ(source->pollCount(), 5);
  EXPECT_EQ(source->names(), std::vector<std::string>{"a"});
}

TEST_F(ProtocolLink, PortWithoutAPortAboveDispatchesWithoutReplySocket) {
  // The port above would be 65536, which does not exist, so no reply socket can be made. The probe
  // only finds out whether 65535 can be bound and is closed at once, because the source binds it
  // itself.
  int probe = BindUdp(65535);
  if (probe < 0) GTEST_SKIP() << "port 65535 is in use here";
  ::close(probe);
  source->SetPort(65535);
  FakeInstrument instrument(65535, false);
  source->Start();
  SendUntil(instrument, Datagram({"BQLSN,dev,a"}), [&] { return !host.calls.empty(); });
  EXPECT_EQ(host.calls.at(0), "names:1");
  EXPECT_EQ(source->GetReplyClient(), -1);
  EXPECT_EQ(source->Send({1}), 0);
}

}  // namespace
