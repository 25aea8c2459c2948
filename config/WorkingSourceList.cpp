/*
 * Keeps an edited, ordered list of sources apart from the profile until Commit. items_ holds plain
 * pointers in list order, while owned_ holds the new sources that live and die with this list; a
 * listed source missing from owned_ belongs to the profile. Commit passes the owners of both sides
 * through one pool, so that a failed write can be undone.
 */
#include "config/WorkingSourceList.h"

#include <algorithm>
#include <utility>

#include "link/ProtocolSource.h"

namespace {

// Moves the entry holding `source` out of `pool`; null when none does.
std::unique_ptr<ProtocolSource> TakeFrom(std::vector<std::unique_ptr<ProtocolSource>>& pool,
                                         const ProtocolSource* source) {
  auto it = std::find_if(pool.begin(), pool.end(),
                         [&](const auto& entry) { return entry.get() == source; });
  if (it == pool.end()) return nullptr;
  std::unique_ptr<ProtocolSource> taken = std::move(*it);
  pool.erase(it);
  return taken;
}

}  // namespace

WorkingSourceList::~WorkingSourceList() {
  Clear();
}

int WorkingSourceList::IndexOf(const DataSource& source) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Compared by address, so two sources with equal settings stay distinct.
    if (static_cast<const DataSource*>(items_[i]) == &source) return static_cast<int>(i);
  }
  return -1;
}

bool WorkingSourceList::Owns(const DataSource& source) const {
  return std::any_of(owned_.begin(), owned_.end(), [&](const auto& entry) {
    return static_cast<const DataSource*>(entry.get()) == &source;
  });
}

void WorkingSourceList::Fill(Profile& profile) {
  Clear();
  for (const auto& source : profile.Sources()) items_.push_back(source.get());
}

void WorkingSourceList::Append(ProtocolSource& profileSource) {
  if (!Contains(profileSource)) items_.push_back(&profileSource);
}

void WorkingSourceList::AppendOwned(std::unique_ptr<ProtocolSource> source) {
  if (!source || Contains(*source)) return;
  // The plain pointer is taken before the move below empties `source`.
  items_.push_back(source.get());
  owned_.push_back(std::move(source));
}

bool WorkingSourceList::Remove(const DataSource& source) {
  const int index = IndexOf(source);
  if (index < 0) return false;
  ProtocolSource* listed = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  // For one of the profile's own sources TakeFrom gives null, so it is only unlisted and keeps
  // running.
  if (std::unique_ptr<ProtocolSource> dropped = TakeFrom(owned_, listed)) dropped->Stop();
  return true;
}

void WorkingSourceList::StopAll() {
  for (ProtocolSource* source : items_) source->Stop();
}

void WorkingSourceList::Clear() {
  items_.clear();
  for (auto& source : owned_) source->Stop();
  owned_.clear();
}

void WorkingSourceList::Commit(Profile& profile, const std::function<void()>& write) {
  Profile::SourceList& live = profile.Sources();
  // The earlier order, needed to rebuild the profile's list if the write fails.
  std::vector<ProtocolSource*> before;
  for (const auto& source : live) before.push_back(source.get());

  // Everything that may end up in either list, so nothing is destroyed before the write is done.
  std::vector<std::unique_ptr<ProtocolSource>> pool = std::move(live);
  live.clear();
  for (auto& source : owned_) pool.push_back(std::move(source));
  owned_.clear();
  // With A and B in the profile, C new and C, A listed, live becomes C, A and B stays in the pool.
  for (ProtocolSource* listed : items_) {
    if (std::unique_ptr<ProtocolSource> taken = TakeFrom(pool, listed)) {
      live.push_back(std::move(taken));
    }
  }

  try {
    write();
  } catch (...) {
    for (auto& source : live) pool.push_back(std::move(source));
    live.clear();
    // In that example this restores A, B and leaves C for owned_. items_ was never changed.
    for (ProtocolSource* earlier : before) live.push_back(TakeFrom(pool, earlier));
    // What is left was new: this list owns it again.
    for (auto& source : pool) owned_.push_back(std::move(source));
    throw;
  }
  // The profile's sources that are no longer listed.
  for (auto& removed : pool) removed->Stop();
  pool.clear();
}
