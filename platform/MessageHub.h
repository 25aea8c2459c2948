#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Subscription.h"

// Publish and subscribe by message name, sender type and argument type (exact static types, as
// given to Subscribe and Send). Delivery is synchronous, in subscription order, on the calling
// thread (the UI thread). A subscription lasts as long as its returned handle; there is no other
// way to withdraw it.
class MessageHub {
 public:
  MessageHub() = default;
  MessageHub(const MessageHub&) = delete;
  MessageHub& operator=(const MessageHub&) = delete;

  // The application's hub.
  static MessageHub& Default();

  // Messages with an argument of type TArgs. With source set, only that sender's messages come.
  template <class TSender, class TArgs>
  [[nodiscard]] Subscription Subscribe(const std::string& message,
                                       std::function<void(TSender&, const TArgs&)> callback,
                                       const TSender* source = nullptr) {
    return Add(message, typeid(TSender), typeid(TArgs), source,
               [cb = std::move(callback)](void* sender, const void* args) {
                 cb(*static_cast<TSender*>(sender), *static_cast<const TArgs*>(args));
               });
  }
  // Messages without an argument.
  template <class TSender>
  [[nodiscard]] Subscription Subscribe(const std::string& message,
                                       std::function<void(TSender&)> callback,
                                       const TSender* source = nullptr) {
    return Add(message, typeid(TSender), typeid(void), source,
               [cb = std::move(callback)](void* sender, const void*) {
                 cb(*static_cast<TSender*>(sender));
               });
  }

  template <class TSender, class TArgs>
  void Send(TSender& sender, const std::string& message, const TArgs& args) {
    Deliver(message, typeid(TSender), typeid(TArgs), &sender, &args);
  }
  template <class TSender>
  void Send(TSender& sender, const std::string& message) {
    Deliver(message, typeid(TSender), typeid(void), &sender, nullptr);
  }

  // Live subscriptions (for tests).
  int SubscriberCount(const std::string& message) const;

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

  std::vector<Entry> entries_;
};
