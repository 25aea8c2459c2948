/*
 * Makes the configuration pages for one main page on demand and pushes them onto its navigation as
 * modal pages. The source list and the layout editor stay cached between openings and are prepared
 * again before each push. Both call back into the main page through lambdas that capture this
 * object, so this object must outlive them.
 */
#include "app/PageWiring.h"

#include "config/ScreenLayoutEditorPage.h"
#include "config/SourceListPage.h"
#include "display/MainDisplayPage.h"
#include "element_settings/DisplayElementSettingsPage.h"
#include "link/Profile.h"
#include "platform/accessibility/HeldAccessibleEvents.h"
#include "platform/navigation/Navigation.h"

PageWiring::PageWiring(MainDisplayPage& mainPage) : mainPage_(mainPage) {}

// Members would otherwise go in reverse order of declaration, the layout editor first; the resets
// let the source list go first.
PageWiring::~PageWiring() {
  sourceListPage_.reset();
  layoutEditorPage_.reset();
}

PageOpenerMaker PageWiring::Maker() {
  return [](MainDisplayPage& mainPage) -> std::unique_ptr<PageOpener> {
    return std::make_unique<PageWiring>(mainPage);
  };
}

PageWiring& PageWiring::Of(const MainDisplayPage& mainPage) {
  return dynamic_cast<PageWiring&>(mainPage.pageOpener());
}

SourceListPage& PageWiring::sourceListPage() {
  if (!sourceListPage_) {
    sourceListPage_ = std::make_unique<SourceListPage>(
        mainPage_.profileManager(), [this](Profile& profile) { mainPage_.LoadProfile(profile); },
        mainPage_.services());
  }
  return *sourceListPage_;
}

ScreenLayoutEditorPage& PageWiring::layoutEditorPage() {
  if (!layoutEditorPage_) {
    layoutEditorPage_ = std::make_unique<ScreenLayoutEditorPage>(
        [this](PaneContainer& old, std::unique_ptr<PaneContainer> replacement) {
          return mainPage_.ReplaceScreen(old, std::move(replacement));
        },
        mainPage_.services());
  }
  return *layoutEditorPage_;
}

void PageWiring::OpenSourceList() {
  SourceListPage& page = sourceListPage();
  // The page is reused, so it loads the profile at every opening, even when there is no navigation
  // to show it.
  page.LoadProfile();
  if (Navigation* navigation = mainPage_.services().navigation) navigation->PushModal(page);
}

void PageWiring::OpenScreenEditor(PaneContainer& screen, bool isNew) {
  ScreenLayoutEditorPage& editor = layoutEditorPage();
  editor.Setup(screen, isNew);
  if (Navigation* navigation = mainPage_.services().navigation) navigation->PushModal(editor);
}

bool PageWiring::ScreenEditorOpen() const {
  const Navigation* navigation = mainPage_.services().navigation;
  if (navigation == nullptr || !layoutEditorPage_) return false;
  // The editor is kept after closing, so its existence proves nothing: it counts as open while it
  // is on the modal stack, even below another page.
  for (const Page* page : navigation->ModalStack()) {
    if (page == layoutEditorPage_.get()) return true;
  }
  return false;
}

void PageWiring::OpenElementSettings(DisplayElement& element) {
  Navigation* navigation = mainPage_.services().navigation;
  if (navigation == nullptr) return;
  // Declared outside the block so that the page outlives it, while the hold on events ends before
  // the push.
  std::unique_ptr<DisplayElementSettingsPage> page;
  {
    // Made before it is shown: a reader needs no telling of the names, items and values its
    // controls and its preview get (it reads them when it gets there), and working through them
    // would hold back its first words on the page.
    const HeldAccessibleEvents unseen(&HeldAccessibleEvents::InHiddenWindow);
    page = std::make_unique<DisplayElementSettingsPage>(element, mainPage_.services());
  }
  navigation->PushModal(std::move(page));
}
