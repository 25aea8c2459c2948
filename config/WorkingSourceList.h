#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "link/Profile.h"

class DataSource;
class ProtocolSource;

// The source list page's working list: which sources the profile will hold once the page is
// saved, in order. Listed sources are either the profile's own objects (owned by the profile) or
// new ones handed over by the source editor (owned by this list until Commit gives them to the
// profile). A new source that leaves the list, or a list cleared without Commit, is stopped and
// destroyed at once, so its port is free again. UI thread only.
class WorkingSourceList {
 public:
  WorkingSourceList() = default;
  WorkingSourceList(const WorkingSourceList&) = delete;
  WorkingSourceList& operator=(const WorkingSourceList&) = delete;
  ~WorkingSourceList();

  const std::vector<ProtocolSource*>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // The position of the source in the list, -1 when it is not listed.
  int IndexOf(const DataSource& source) const;
  bool Contains(const DataSource& source) const { return IndexOf(source) >= 0; }
  // True for a listed source that this list owns (new since the last Commit).
  bool Owns(const DataSource& source) const;

  // Clears the list (see Clear), then lists every source of the profile in its order.
  void Fill(Profile& profile);
  // Lists one of the profile's own sources again; nothing when it is listed already.
  void Append(ProtocolSource& profileSource);
  // Lists a new source and takes it over; nothing (the source is destroyed) for null.
  void AppendOwned(std::unique_ptr<ProtocolSource> source);
  // Takes the source out of the list; a new one is stopped and destroyed. False when unlisted.
  bool Remove(const DataSource& source);
  // Stops every listed source in list order; states stay as they are.
  void StopAll();
  // Empties the list; new sources are stopped and destroyed.
  void Clear();

  // Makes the listed sources the profile's sources, in list order, then runs `write`. When write
  // throws, the profile's list and this list are put back as they were and the error is
  // rethrown. Otherwise the profile's sources that are no longer listed are stopped and
  // destroyed, and this list owns nothing any more.
  void Commit(Profile& profile, const std::function<void()>& write);

 private:
  std::vector<ProtocolSource*> items_;
  std::vector<std::unique_ptr<ProtocolSource>> owned_;
};
