#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QStackedWidget>

#include "platform/navigation/ClickShield.h"
#include "platform/navigation/NavigationHost.h"

class Page;

// The application's window content: a root page in a navigation host and a stack of modal pages,
// each pushed inside a new navigation host that covers the ones below. Works before the window
// exists: what was pushed by then is shown when Window() is first called. Push and pop finish
// before they return; done (optional) then runs. After every pop, the rest of a double click on
// the window is kept from the page the pop uncovered (ClickShield). The page shown takes the focus
// (see NavigationHost::TakeFocus), and the window marks the focused control with a FocusRing.
class Navigation : public QObject {
  Q_OBJECT

 public:
  explicit Navigation(QObject* parent = nullptr);
  ~Navigation() override;

  void SetRootPage(Page& page);
  Page* RootPage() const;

  // The caller keeps ownership; pop hands the page back unparented and does not destroy it, so it
  // can be pushed again.
  void PushModal(Page& page, std::function<void()> done = {});
  // Navigation owns the page and destroys it (later) once it is popped.
  void PushModal(std::unique_ptr<Page> page, std::function<void()> done = {});
  // Pops the top modal page; nothing when there is none. The page below takes the focus first;
  // a popped page that the caller keeps is disabled until it is pushed again.
  void PopModal(std::function<void()> done = {});
  // Pops `page` only when it is the top modal page (pages close themselves with Page::CloseModal,
  // which comes here); returns whether it did. done runs only after a pop.
  bool PopModal(Page& page, std::function<void()> done = {});

  int ModalCount() const { return static_cast<int>(modals_.size()); }
  std::vector<Page*> ModalStack() const;
  // The page the user sees: the top modal page, else the root page.
  Page* TopPage() const;

  // The widget that shows the navigation (created on first call; owned by the caller's window or
  // by this object when never parented).
  QStackedWidget* Window();
  bool HasWindow() const { return window_ != nullptr; }

 signals:
  void topPageChanged(Page* page);

 private:
  struct Modal {
    QPointer<Page> page;
    QPointer<NavigationHost> host;
    bool owned;
  };
  void Push(Page& page, bool owned, std::function<void()> done);
  void Attach(NavigationHost* host);
  // Makes the host the one the window shows and gives it the focus.
  void Show(NavigationHost* host);
  void NotifyTopChanged(Page* previous);

  QPointer<Page> root_;
  QPointer<NavigationHost> rootHost_;
  std::vector<Modal> modals_;
  QPointer<QStackedWidget> window_;
  ClickShield shield_;
};
