#pragma once

#include <string>

class DataSource;

// What a data source reaches of the main display page: its four notifications and the tag that
// identifies this client in query and command sentences. Called on the UI thread only.
class DisplayHost {
 public:
  virtual ~DisplayHost() = default;

  // A new list of channel names: every element bound to the source looks its channel up again.
  virtual void BroadcastToScreens(DataSource& source) = 0;
  // A new list of values: the status line's heartbeat, then every bound element takes its value.
  virtual void Pulse(DataSource& source) = 0;
  // One value by channel name, for the first matching element of every pane.
  virtual void DeliverValue(const std::string& name, const std::string& text, double value) = 0;
  // A text from the instrument; it has no visible effect.
  virtual void PassNotice(const std::string& text) = 0;
  // Letters and digits only, so it can never change a sentence's fields.
  virtual std::string clientTag() const = 0;
};
