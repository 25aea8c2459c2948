#pragma once

#include <stdexcept>
#include <string>

#include <QWidget>

#include "element_settings/ElementSettingsTexts.h"
#include "platform/services/PlatformServices.h"

class DisplayElement;
class QVBoxLayout;

// The base of the kind panels of the element settings page: a view over the page's working copy
// of an element that loads its controls from the copy's kind fields when built, and writes them
// back with Apply. Owned by the page's panel host (Qt parent); its subscriptions end with it.
class ElementSettingsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ElementSettingsPanel(PlatformServices services = {}, QWidget* parent = nullptr);

  // Writes the controls into the element's fields; nothing in the base.
  virtual void Apply() {}
  // The alert's message when an entry of the panel cannot be saved as it stands (it names the
  // entry); "" when the page may save. The page asks before it applies anything.
  virtual std::string SaveRefusal() const { return {}; }

  QVBoxLayout& root() const { return *root_; }

 protected:
  // The element as the panel's kind; an element of another kind is refused with
  // std::invalid_argument, which the page shows.
  template <class K>
  static K& ElementAs(DisplayElement& element, const char* panelName) {
    if (auto* kind = dynamic_cast<K*>(&element)) return *kind;
    throw std::invalid_argument(std::string(PanelKindErrorText) + panelName);
  }

  // Puts the panel's controls in the Tab order in which they show, after the first of them: rows
  // made after the other controls would otherwise come last.
  void UpdateTabOrder();

  PlatformServices services_;

 private:
  QVBoxLayout* root_;
};
