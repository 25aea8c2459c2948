#pragma once

#include <functional>
#include <memory>

class DisplayElement;
class MainDisplayPage;
class PaneContainer;

// The pages the main page opens but does not know: the source list, the screen layout editor and
// the element settings. The head implements it over the configuration and settings pages, so the
// display never includes them. Every call comes from the main page, on the UI thread.
class PageOpener {
 public:
  virtual ~PageOpener() = default;

  // Opens the source list on the current profile (modal; not awaited). Without a navigation it
  // is loaded but not shown. It sends SourcesSavedMessage or SourcesCancelledMessage as it closes.
  virtual void OpenSourceList() = 0;
  // Opens the layout editor on `screen`, one of the main page's screens (new: added just before);
  // it sends ScreenEditedMessage when it closes. Without a navigation it is set up but not shown.
  virtual void OpenScreenEditor(PaneContainer& screen, bool isNew) = 0;
  // Whether the layout editor is on the navigation's modal stack.
  virtual bool ScreenEditorOpen() const = 0;
  // Opens the settings page of `element` (modal; not awaited). May throw.
  virtual void OpenElementSettings(DisplayElement& element) = 0;
};

// Makes the opener of a main page; called once, while the page is built (a page that does not run
// at once opens the source list from its constructor). The page owns the opener and ends it before
// its profile manager.
using PageOpenerMaker = std::function<std::unique_ptr<PageOpener>(MainDisplayPage& mainPage)>;
