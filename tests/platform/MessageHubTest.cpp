#include "platform/MessageHub.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Editor {};
struct Picker {};
struct DerivedEditor : Editor {};

TEST(MessageHubTest, DeliversInSubscriptionOrder) {
  MessageHub hub;
  std::vector<std::string> log;
  Editor sender;
  auto a = hub.Subscribe<Editor, int>(
      "Changed", [&](Editor&, const int& v) { log.push_back("a" + std::to_string(v)); });
  auto b = hub.Subscribe<Editor, int>(
      "Changed", [&](Editor&, const int& v) { log.push_back("b" + std::to_string(v)); });
  auto c = hub.Subscribe<Editor, int>(
      "Changed", [&](Editor&, const int& v) { log.push_back("c" + std::to_string(v)); });
  hub.Send(sender, "Changed", 7);
  hub.Send(sender, "Changed", 8);
  EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7", "c7", "a8", "b8", "c8"}));
}

TEST(MessageHubTest, MatchesNameSenderTypeAndArgumentType) {
  MessageHub hub;
  int hits = 0;
  Editor editor;
  Picker picker;
  DerivedEditor derived;
  auto s = hub.Subscribe<Editor, std::string>("Chosen", [&](Editor& from, const std::string& v) {
    EXPECT_EQ(&from, &editor);
    EXPECT_EQ(v, "x");
    ++hits;
  });
  hub.Send(editor, "Chosen", std::string("x"));
  hub.Send(picker, "Chosen", std::string("x"));   // other sender type
  hub.Send(editor, "Chosen", 1);                  // other argument type
  hub.Send(editor, "Chosen");                     // no argument
  hub.Send(editor, "Other", std::string("x"));    // other name
  hub.Send(derived, "Chosen", std::string("x"));  // the static type is what counts
  EXPECT_EQ(hits, 1);
}

TEST(MessageHubTest, MessagesWithoutArgument) {
  MessageHub hub;
  Editor editor;
  int hits = 0;
  auto s = hub.Subscribe<Editor>("1", [&](Editor&) { ++hits; });
  hub.Send(editor, "1");
  hub.Send(editor, "1", 1);
  EXPECT_EQ(hits, 1);
}

TEST(MessageHubTest, SourceFilterTakesOnlyThatSender) {
  MessageHub hub;
  Editor mine, other;
  int hits = 0;
  auto s = hub.Subscribe<Editor, int>(
      "M", [&](Editor&, const int&) { ++hits; }, &mine);
  hub.Send(other, "M", 1);
  hub.Send(mine, "M", 1);
  EXPECT_EQ(hits, 1);
}

// A subscriber object that owns its handle, as pages and elements do.
struct Listener {
  Listener(MessageHub& hub, int& hits)
      : subscription(hub.Subscribe<Editor, int>("M", [&hits](Editor&, const int&) { ++hits; })) {}
  Subscription subscription;
};

TEST(MessageHubTest, DestroyedSubscriberIsNeverCalledAgain) {
  MessageHub hub;
  Editor editor;
  int hits = 0;
  auto listener = std::make_unique<Listener>(hub, hits);
  hub.Send(editor, "M", 1);
  listener.reset();
  hub.Send(editor, "M", 1);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(hub.SubscriberCount("M"), 0);
}

TEST(MessageHubTest, SubscriberDestroyedDuringDeliveryIsSkipped) {
  MessageHub hub;
  Editor editor;
  int secondHits = 0;
  std::unique_ptr<Listener> second;
  auto first = hub.Subscribe<Editor, int>("M", [&](Editor&, const int&) { second.reset(); });
  second = std::make_unique<Listener>(hub, secondHits);
  hub.Send(editor, "M", 1);
  EXPECT_EQ(secondHits, 0);
}

TEST(MessageHubTest, SubscriptionMadeDuringDeliveryStartsWithTheNextMessage) {
  MessageHub hub;
  Editor editor;
  int lateHits = 0;
  Subscription late;
  auto first = hub.Subscribe<Editor, int>("M", [&](Editor&, const int&) {
    if (!late.IsActive()) {
      late = hub.Subscribe<Editor, int>("M", [&](Editor&, const int&) { ++lateHits; });
    }
  });
  hub.Send(editor, "M", 1);
  EXPECT_EQ(lateHits, 0);
  hub.Send(editor, "M", 1);
  EXPECT_EQ(lateHits, 1);
}

TEST(MessageHubTest, MovedHandleKeepsTheSubscription) {
  MessageHub hub;
  Editor editor;
  int hits = 0;
  std::vector<Subscription> handles;
  handles.push_back(hub.Subscribe<Editor>("M", [&](Editor&) { ++hits; }));
  handles.reserve(100);  // moves the handle
  hub.Send(editor, "M");
  EXPECT_EQ(hits, 1);
}

TEST(MessageHubTest, SendingFromAHandlerIsDeliveredAtOnce) {
  MessageHub hub;
  Editor editor;
  std::vector<std::string> log;
  auto a = hub.Subscribe<Editor>("A", [&](Editor& e) {
    log.push_back("A");
    hub.Send(e, "B");
    log.push_back("A end");
  });
  auto b = hub.Subscribe<Editor>("B", [&](Editor&) { log.push_back("B"); });
  hub.Send(editor, "A");
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A end"}));
}

}  // namespace
