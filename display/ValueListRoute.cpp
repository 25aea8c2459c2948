#include "display/ValueListRoute.h"

#include <exception>

#include "link/DataSource.h"

namespace {

void TakeValuesGuarded(PaneContainer& screen, DataSource& source) {
  try {
    screen.TakeValues(source);
  } catch (const std::exception&) {
    // One screen that cannot take its values must not keep the others from theirs.
  }
}

}  // namespace

void ValueListRoute::Deliver(DataSource& source, const std::vector<PaneContainer*>& screens) {
  const std::uint64_t serial = PaneContainer::RoutingSerial();
  Delivered* delivered = Find(source);
  if (delivered == nullptr || delivered->serial != serial || takingSerial_ != serial) {
    DeliverToAll(source, screens);
    return;
  }
  // Every hidden screen has noted this source since it last changed: only the others need it.
  for (std::size_t i = 0; i < taking_.size(); ++i) {
    if (PaneContainer* screen = taking_[i].data()) TakeValuesGuarded(*screen, source);
  }
}

void ValueListRoute::DeliverToAll(DataSource& source, const std::vector<PaneContainer*>& screens) {
  const std::uint64_t serial = PaneContainer::RoutingSerial();
  // By index: an element may show a message meanwhile, but nothing here changes the list.
  for (std::size_t i = 0; i < screens.size(); ++i) TakeValuesGuarded(*screens[i], source);
  taking_.clear();
  takingSerial_ = 0;
  // A screen that changed during the walk may have missed this list: the next one goes to all.
  if (PaneContainer::RoutingSerial() != serial) return;
  for (const auto& screen : screens) {
    if (screen->TakesEveryList()) taking_.emplace_back(screen);
  }
  takingSerial_ = serial;
  Delivered* delivered = Find(source);
  if (delivered == nullptr) {
    delivered_.push_back(Delivered{&source, source.AliveToken(), serial});
  } else {
    delivered->serial = serial;
  }
}

ValueListRoute::Delivered* ValueListRoute::Find(const DataSource& source) {
  for (auto it = delivered_.begin(); it != delivered_.end();) {
    const std::shared_ptr<const bool> alive = it->alive.lock();
    if (!alive || !*alive) {
      // A source that went; another may come at its address.
      it = delivered_.erase(it);
    } else if (it->source == &source) {
      return &*it;
    } else {
      ++it;
    }
  }
  return nullptr;
}
