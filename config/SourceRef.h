#pragma once

#include <memory>

#include "link/DataSource.h"

// A data source held across handlers and timer ticks without owning it: get() is null once the
// source has been destroyed, so a page never touches a source that went meanwhile.
template <class T>
class SourceRef {
 public:
  SourceRef() = default;
  explicit SourceRef(T* source)
      : source_(source), alive_(source ? source->AliveToken() : std::shared_ptr<const bool>()) {}

  T* get() const {
    const std::shared_ptr<const bool> alive = alive_.lock();
    return alive && *alive ? source_ : nullptr;
  }
  // The address only, for comparisons; never dereferenced.
  const T* address() const { return source_; }

 private:
  T* source_ = nullptr;
  std::weak_ptr<const bool> alive_;
};
