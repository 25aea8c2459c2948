#pragma once

#include <memory>

#include "display/PageOpener.h"

class ScreenLayoutEditorPage;
class SourceListPage;

// The head's page opener: opens the source list, the screen layout editor and the element
// settings for the main page, and hands the configuration pages what they need of it (its profile
// manager, a profile load, a screen replacement). UI thread only.
//
// The main page makes it through Maker() and owns it; the page outlives it. The source list and the
// layout editor are made at their first opening and reused; a settings page is made per opening
// and owned by the navigation.
class PageWiring : public PageOpener {
 public:
  explicit PageWiring(MainDisplayPage& mainPage);
  ~PageWiring() override;
  PageWiring(const PageWiring&) = delete;
  PageWiring& operator=(const PageWiring&) = delete;

  // What the main page is made with in this application.
  static PageOpenerMaker Maker();
  // The wiring of a main page made with Maker(); throws std::bad_cast for any other opener.
  static PageWiring& Of(const MainDisplayPage& mainPage);

  void OpenSourceList() override;
  void OpenScreenEditor(PaneContainer& screen, bool isNew) override;
  bool ScreenEditorOpen() const override;
  void OpenElementSettings(DisplayElement& element) override;

  // Made on first use: a profile that runs at once needs it only when the user opens it.
  SourceListPage& sourceListPage();
  // Made on first use, like the source list.
  ScreenLayoutEditorPage& layoutEditorPage();

 private:
  MainDisplayPage& mainPage_;
  // Holds the profile's sources while open: it goes before the main page's profile manager, as
  // this whole wiring does.
  std::unique_ptr<SourceListPage> sourceListPage_;
  // Its working copy refers to the main page and the edited screen.
  std::unique_ptr<ScreenLayoutEditorPage> layoutEditorPage_;
};
