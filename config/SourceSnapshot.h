#pragma once

#include <string>
#include <vector>

#include "config/SourceRef.h"

class ProtocolSource;

// The settings of sources as they were when the source list first showed them: each one's name,
// port, device id and enabled flag. The list's Cancel puts them back, so that nothing done to a
// source on the page (in the editor, or by its start and stop actions) outlives the Cancel.
// Sources destroyed since are skipped. UI thread only.
class SourceSnapshot {
 public:
  // Remembers the settings of each source not remembered yet; one remembered already keeps the
  // settings of that time (a list shown again after a profile action keeps its first state).
  void Remember(const std::vector<ProtocolSource*>& sources);
  // Puts every remembered source that still exists back as it was when taken; nothing is
  // started or stopped here.
  void Restore() const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    SourceRef<ProtocolSource> source;
    std::string name;
    int port = 0;
    std::string deviceId;
    bool enabled = true;
  };
  std::vector<Entry> entries_;
};
