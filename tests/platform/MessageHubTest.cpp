/*
 * Exercises the message hub: which sends reach a handler, in what order, and when a subscription
 * starts and ends. Each test builds its own hub, subscribes lambdas that count or log, sends, and
 * compares the result. A handler is called only while the Subscription returned for it lives, so
 * the tests keep their handles in locals, in a vector or in an owning object. The message
 * constants carry the sender type, the argument type and the name, and static_asserts check at
 * build time that wrong types are refused.
 */
#include "platform/services/MessageHub.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Editor {};
struct Picker {};
struct DerivedEditor : Editor {};

constexpr HubMessage<Editor, int> Changed{"Changed"};
constexpr HubMessage<Editor, std::string> Chosen{"Chosen"};
constexpr HubMessage<Editor> Closed{"Closed"};
constexpr HubMessage<Editor, int> M{"M"};

// The compiler holds both sides to the declaration: a sender or an argument of another type does
// not build.
template <class Message, class Sender, class Args>
concept Sendable = requires(MessageHub hub, Message message, Sender& sender, const Args& args) {
  hub.Send(message, sender, args);
};
static_assert(Sendable<HubMessage<Editor, int>, Editor, int>);
static_assert(Sendable<HubMessage<Editor, int>, DerivedEditor, int>);
static_assert(!Sendable<HubMessage<Editor, int>, Picker, int>);
static_assert(!Sendable<HubMessage<Editor, std::string>, Editor, Picker>);

TEST(MessageHubTest, DeliversInSubscriptionOrder) {
  MessageHub hub;
  std::vector<std::string> log;
  Editor sender;
  // The handle has to be kept: dropping it would end the subscription at once, and "a7" and "a8"
  // would be missing from the log.
  auto a = hub.Subscribe(
      Changed, [&](Editor&, const int& v) { log.push_back(std::string("a") + std::to_string(v)); });
  auto b = hub.Subscribe(
      Changed, [&](Editor&, const int& v) { log.push_back(std::string("b") + std::to_string(v)); });
  auto c = hub.Subscribe(
      Changed, [&](Editor&, const int& v) { log.push_back(std::string("c") + std::to_string(v)); });
  hub.Send(Changed, sender, 7);
  hub.Send(Changed, sender, 8);
  EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7", "c7", "a8", "b8", "c8"}));
}

TEST(MessageHubTest, MatchesNameSenderTypeAndArgumentType) {
  MessageHub hub;
  int hits = 0;
  Editor editor;
  Picker picker;
  DerivedEditor derived;
  auto s = hub.Subscribe(Chosen, [&](Editor& from, const std::string& v) {
    // The handler gets the sender itself by reference, so its address can be compared; &derived
    // converts to an Editor pointer for the second comparison.
    EXPECT_TRUE(&from == &editor || &from == &derived);
    EXPECT_EQ(v, "x");
    ++hits;
  });
  // Messages declared apart under the same name do not cross when their types differ.
  constexpr HubMessage<Picker, std::string> pickerChosen{"Chosen"};
  constexpr HubMessage<Editor, int> numberChosen{"Chosen"};
  constexpr HubMessage<Editor> bareChosen{"Chosen"};
  constexpr HubMessage<Editor, std::string> other{"Other"};
  constexpr HubMessage<Editor, std::string> sameAgain{"Chosen"};
  hub.Send(Chosen, editor, std::string("x"));
  hub.Send(pickerChosen, picker, std::string("x"));
  hub.Send(numberChosen, editor, 1);
  hub.Send(bareChosen, editor);
  hub.Send(other, editor, std::string("x"));
  // A derived sender is sent as the declared type.
  hub.Send(Chosen, derived, std::string("x"));
  hub.Send(sameAgain, editor, std::string("x"));
  // Of the seven sends three match: Chosen from editor, Chosen from derived, and sameAgain, a
  // separate constant of equal name and types. Identity lies in name and types, not in the
  // constant object.
  EXPECT_EQ(hits, 3);
}

TEST(MessageHubTest, MessagesWithoutArgument) {
  MessageHub hub;
  Editor editor;
  int hits = 0;
  auto s = hub.Subscribe(Closed, [&](Editor&) { ++hits; });
  hub.Send(Closed, editor);
  hub.Send(HubMessage<Editor, int>{Closed.name}, editor, 1);
  EXPECT_EQ(hits, 1);
}

TEST(MessageHubTest, SourceFilterTakesOnlyThatSender) {
  MessageHub hub;
  Editor mine, other;
  DerivedEditor derived;
  int hits = 0;
  auto s = hub.Subscribe(
      M, [&](Editor&, const int&) { ++hits; }, &mine);
  // This handler adds 10 and the other 1, so the sum tells who ran: 0 for other, 1 for mine and 10
  // for derived give 11. An unfiltered delivery would show up as a different total.
  auto d = hub.Subscribe(
      M, [&](Editor&, const int&) { hits += 10; }, &derived);
  hub.Send(M, other, 1);
  hub.Send(M, mine, 1);
  hub.Send(M, derived, 1);
  EXPECT_EQ(hits, 11);
}

// A subscriber object that owns its handle, as pages and elements do.
struct Listener {
  // The handler captures the caller's counter and not the listener, so a call after the listener's
  // end would show in the count instead of touching a destroyed object. The counter must outlive
  // the subscription.
  Listener(MessageHub& hub, int& hits)
      : subscription(hub.Subscribe(M, [&hits](Editor&, const int&) { ++hits; })) {}
  Subscription subscription;
};

TEST(MessageHubTest, DestroyedSubscriberIsNeverCalledAgain) {
  MessageHub hub;
  Editor editor;
  int hits = 0;
  auto listener = std::make_unique<Listener>(hub, hits);
  hub.Send(M, editor, 1);
  listener.reset();
  hub.Send(M, editor, 1);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(hub.SubscriberCount(M), 0);
}

// Dead entries are swept only now and then; across many sweeps, with subscribers coming and
// going, exactly the live ones are called, in subscription order.
TEST(MessageHubTest, ManySubscribersComingAndGoingLeaveExactlyTheLiveOnes) {
  MessageHub hub;
  Editor editor;
  std::vector<int> calls;
  std::vector<Subscription> handles;
  std::vector<bool> ended(5000, false);
  for (int i = 0; i < 5000; ++i) {
    handles.push_back(hub.Subscribe(M, [&calls, i](Editor&, const int&) { calls.push_back(i); }));
    // Endings are mixed in with new subscriptions: i = 0 ends handle 0, 3 ends 1, 6 ends 3, 9 ends
    // 4. Dead entries thus lie scattered among live ones, and 1667 of the 5000 are ended in the
    // end.
    if (i % 3 == 0) {
      handles[static_cast<std::size_t>(i / 2)].End();
      ended[static_cast<std::size_t>(i / 2)] = true;
    }
  }
  std::vector<int> live;
  for (int i = 0; i < 5000; ++i) {
    if (!ended[static_cast<std::size_t>(i)]) live.push_back(i);
  }
  hub.Send(M, editor, 1);
  EXPECT_EQ(calls, live);
  EXPECT_EQ(hub.SubscriberCount(M), static_cast<int>(live.size()));
}

TEST(MessageHubTest, SubscriberDestroyedDuringDeliveryIsSkipped) {
  MessageHub hub;
  Editor editor;
  int secondHits = 0;
  std::unique_ptr<Listener> second;
  // Subscribed before the listener exists, so that it runs first and destroys the listener in the
  // middle of the same delivery. It captures the pointer by reference and therefore sees the value
  // assigned below.
  auto first = hub.Subscribe(M, [&](Editor&, const int&) { second.reset(); });
  second = std::make_unique<Listener>(hub, secondHits);
  hub.Send(M, editor, 1);
  EXPECT_EQ(secondHits, 0);
}

TEST(MessageHubTest, SubscriptionMadeDuringDeliveryStartsWithTheNextMessage) {
  MessageHub hub;
  Editor editor;
  int lateHits = 0;
  Subscription late;
  auto first = hub.Subscribe(M, [&](Editor&, const int&) {
    // A default Subscription is not active, so only the first message subscribes. Without the
    // check the second message would replace the handle with a fresh subscription.
    if (!late.IsActive()) {
      late = hub.Subscribe(M, [&](Editor&, const int&) { ++lateHits; });
    }
  });
  hub.Send(M, editor, 1);
  EXPECT_EQ(lateHits, 0);
  hub.Send(M, editor, 1);
  EXPECT_EQ(lateHits, 1);
}

TEST(MessageHubTest, MovedHandleKeepsTheSubscription) {
  MessageHub hub;
  Editor editor;
  int hits = 0;
  std::vector<Subscription> handles;
  handles.push_back(hub.Subscribe(Closed, [&](Editor&) { ++hits; }));
  // The old handle is destroyed once its content has moved to the new storage; that destruction
  // must not end the subscription.
  handles.reserve(100);  // moves the handle
  hub.Send(Closed, editor);
  EXPECT_EQ(hits, 1);
}

TEST(MessageHubTest, SendingFromAHandlerIsDeliveredAtOnce) {
  constexpr HubMessage<Editor> A{"A"};
  constexpr HubMessage<Editor> B{"B"};
  MessageHub hub;
  Editor editor;
  std::vector<std::string> log;
  auto a = hub.Subscribe(A, [&](Editor& e) {
    log.push_back("A");
    // The nested send returns only after B's handler has run, which puts "B" between the two
    // entries of A; a queued delivery would put it last.
    hub.Send(B, e);
    log.push_back("A end");
  });
  auto b = hub.Subscribe(B, [&](Editor&) { log.push_back("B"); });
  hub.Send(A, editor);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A end"}));
}

}  // namespace
