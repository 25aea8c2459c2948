/*
 * Keeps a copy of each source's settings beside a weak reference, and writes the copies back
 * through the source's setters on Restore.
 */
#include "config/SourceSnapshot.h"

#include <algorithm>

#include "link/ProtocolSource.h"

void SourceSnapshot::Remember(const std::vector<ProtocolSource*>& sources) {
  for (ProtocolSource* source : sources) {
    const bool known = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
      // get() is null for a destroyed source, so a new source at the same address still gets its
      // own entry.
      return entry.source.get() == source;
    });
    if (known) continue;
    entries_.push_back({SourceRef<ProtocolSource>(source), source->Name(), source->Port(),
                        source->DeviceId(), source->Enabled()});
  }
}

void SourceSnapshot::Restore() const {
  for (const Entry& entry : entries_) {
    ProtocolSource* source = entry.source.get();
    if (source == nullptr) continue;
    source->SetName(entry.name);
    source->SetPort(entry.port);
    source->SetDeviceId(entry.deviceId);
    source->SetEnabled(entry.enabled);
  }
}
