#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

class DisplayElement;
class MessageHub;
class PaneContainer;
class Profile;

// What screens, panes and display elements need of the page that shows them. The main display
// page implements it; tests use a small fake. Everything here runs on the UI thread.
class ScreenHost {
 public:
  virtual ~ScreenHost() = default;

  // The element factory by type code: builds the element over `settings` (which must outlive it
  // or be owned by it), runs its initialisation, then stores `code` with SetKind.
  virtual std::unique_ptr<DisplayElement> CreateDisplayElement(int code, pugi::xml_node settings,
                                                               PaneContainer& container) = 0;
  // The screen factory by layout kind: builds, loads and arranges the screen, then SetKind(kind).
  virtual std::unique_ptr<PaneContainer> CreatePaneContainer(int kind, pugi::xml_node section) = 0;

  // The application's hub, on which display elements subscribe.
  virtual MessageHub& hub() = 0;
  virtual bool locked() const = 0;
  virtual bool primaryColorSet() const = 0;
  // Asks the user to confirm and unlocks the display on acceptance; not awaited.
  virtual void OnUnlockClicked() = 0;
  // A transient message in the status line.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual const std::string& lastMessage() const = 0;
  // A one-button alert; not awaited.
  virtual void ShowAlert(const std::string& title, const std::string& message,
                         const std::string& button) = 0;
  // The current profile; null while none is loaded.
  virtual Profile* currentProfile() const = 0;
  // Opens the element settings page for `element` (modal; not awaited).
  virtual void OpenElementSettings(DisplayElement& element) = 0;
  // Opens the command page for `element` (modal, inside a new navigation page; not awaited).
  virtual void OpenCommandPage(DisplayElement& element) = 0;
};
