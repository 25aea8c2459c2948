#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/services/Subscription.h"

// One message of a hub, declared once with its name, its sender's type and its argument's type
// (void: no argument) and used by senders and subscribers alike, so the two sides cannot disagree
// on any of the three.
template <class TSender, class TArgs = void>
struct HubMessage {
  using Sender = TSender;
  using Args = TArgs;
  const char* name;
};

// Publish and subscribe by declared message. Delivery is synchronous, in subscription order, on
// the calling thread (the UI thread); a subscriber receives what is sent under a message with the
// same name, sender type and argument type. A subscription lasts as long as its returned handle;
// there is no other way to withdraw it. The application makes one hub and hands it to whatever
// sends or subscribes.
class MessageHub {
 public:
  MessageHub() = default;
  MessageHub(const MessageHub&) = delete;
  MessageHub& operator=(const MessageHub&) = delete;

  // Messages with an argument. With source set, only that sender's messages come.
  template <class TSender, class TArgs>
  [[nodiscard]] Subscription Subscribe(
      const HubMessage<TSender, TArgs>& message,
      std::type_identity_t<std::function<void(TSender&, const TArgs&)>> callback,
      const std::type_identity_t<TSender>* source = nullptr) {
    return Add(message.name, typeid(TSender), typeid(TArgs), source,
               [cb = std::move(callback)](void* sender, const void* args) {
                 cb(*static_cast<TSender*>(sender), *static_cast<const TArgs*>(args));
               });
  }
  // Messages without an argument.
  template <class TSender>
  [[nodiscard]] Subscription Subscribe(const HubMessage<TSender, void>& message,
                                       std::type_identity_t<std::function<void(TSender&)>> callback,
                                       const std::type_identity_t<TSender>* source = nullptr) {
    return Add(message.name, typeid(TSender), typeid(void), source,
               [cb = std::move(callback)](void* sender, const void*) {
                 cb(*static_cast<TSender*>(sender));
               });
  }

  // The sender is passed as the message's sender type (a derived object converts to it).
  template <class TSender, class TArgs>
  void Send(const HubMessage<TSender, TArgs>& message, std::type_identity_t<TSender>& sender,
            const std::type_identity_t<TArgs>& args) {
    Deliver(message.name, typeid(TSender), typeid(TArgs), static_cast<void*>(&sender), &args);
  }
  template <class TSender>
  void Send(const HubMessage<TSender, void>& message, std::type_identity_t<TSender>& sender) {
    Deliver(message.name, typeid(TSender), typeid(void), static_cast<void*>(&sender), nullptr);
  }

  // Live subscriptions under a message's name (for tests).
  int SubscriberCount(const std::string& name) const;
  template <class TSender, class TArgs>
  int SubscriberCount(const HubMessage<TSender, TArgs>& message) const {
    return SubscriberCount(message.name);
  }

 private:
  using Thunk = std::function<void(void*, const void*)>;
  struct Entry {
    std::string message;
    std::type_index sender;
    std::type_index args;
    const void* source;
    std::shared_ptr<bool> alive;
    std::shared_ptr<Thunk> thunk;
  };
  Subscription Add(const std::string& message, std::type_index sender, std::type_index args,
                   const void* source, Thunk thunk);
  void Deliver(const std::string& message, std::type_index sender, std::type_index args,
               void* senderObject, const void* argsObject);

  static constexpr std::size_t MinSweepSize = 64;
  std::vector<Entry> entries_;
  std::size_t sweepAt_ = MinSweepSize;
};
