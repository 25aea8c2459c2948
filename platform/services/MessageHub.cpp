#include "platform/services/MessageHub.h"

#include <algorithm>

Subscription MessageHub::Add(const std::string& message, std::type_index sender,
                             std::type_index args, const void* source, Thunk thunk) {
  // Drop entries whose owners are gone, so the list does not grow with dead subscribers. Only
  // when the list has doubled since the last sweep: a sweep per subscription would make
  // subscribing N elements cost N squared.
  if (entries_.size() >= sweepAt_) {
    std::erase_if(entries_, [](const Entry& e) { return !*e.alive; });
    sweepAt_ = std::max(MinSweepSize, 2 * entries_.size());
  }
  auto alive = std::make_shared<bool>(true);
  entries_.push_back(
      Entry{message, sender, args, source, alive, std::make_shared<Thunk>(std::move(thunk))});
  return Subscription(alive);
}

void MessageHub::Deliver(const std::string& message, std::type_index sender, std::type_index args,
                         void* senderObject, const void* argsObject) {
  // A snapshot: subscriptions made while delivering start with the next message, and one that
  // ends while delivering is skipped from then on.
  std::vector<std::pair<std::shared_ptr<bool>, std::shared_ptr<Thunk>>> targets;
  for (const Entry& e : entries_) {
    if (*e.alive && e.message == message && e.sender == sender && e.args == args &&
        (e.source == nullptr || e.source == senderObject)) {
      targets.emplace_back(e.alive, e.thunk);
    }
  }
  for (auto& [alive, thunk] : targets) {
    if (*alive) (*thunk)(senderObject, argsObject);
  }
}

int MessageHub::SubscriberCount(const std::string& message) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return *e.alive && e.message == message;
  }));
}
