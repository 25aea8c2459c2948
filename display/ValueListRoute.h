#pragma once

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

#include "display/PaneContainer.h"

class DataSource;

// Hands a source's value lists to the screens. One list goes to every screen (a hidden screen
// only notes its source); the lists after it go only to the screens that take every list, for as
// long as no screen changes how it takes lists (PaneContainer::RoutingSerial). So the cost of a
// list does not grow with the hidden screens of a profile.
class ValueListRoute {
 public:
  void Deliver(DataSource& source, const std::vector<PaneContainer*>& screens);

 private:
  // A source whose last list reached every screen at `serial`.
  struct Delivered {
    DataSource* source;
    std::weak_ptr<const bool> alive;
    std::uint64_t serial;
  };
  void DeliverToAll(DataSource& source, const std::vector<PaneContainer*>& screens);
  Delivered* Find(const DataSource& source);

  std::vector<Delivered> delivered_;
  // The screens that took every list at takingSerial_.
  std::vector<QPointer<PaneContainer>> taking_;
  std::uint64_t takingSerial_ = 0;
};
