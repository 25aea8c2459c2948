#include "config/SourceSnapshot.h"

#include "link/ProtocolSource.h"

void SourceSnapshot::Take(const std::vector<ProtocolSource*>& sources) {
  entries_.clear();
  for (ProtocolSource* source : sources) {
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
