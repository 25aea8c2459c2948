#include "platform/navigation/Navigation.h"

#include "platform/accessibility/HeldAccessibleEvents.h"
#include "platform/navigation/FocusRing.h"
#include "platform/navigation/NavigationHost.h"
#include "platform/navigation/Page.h"

Navigation::Navigation(QObject* parent) : QObject(parent) {}

Navigation::~Navigation() {
  for (auto it = modals_.rbegin(); it != modals_.rend(); ++it) {
    Page* page = it->host ? it->host->ReleasePage() : it->page.data();
    delete it->host.data();
    if (it->owned) delete page;
  }
  modals_.clear();
  if (rootHost_) {
    rootHost_->ReleasePage();
    delete rootHost_.data();
  }
  if (window_ && !window_->parent()) delete window_.data();
}

void Navigation::SetRootPage(Page& page) {
  Page* previous = TopPage();
  if (rootHost_) {
    rootHost_->ReleasePage();
    rootHost_->deleteLater();
  }
  root_ = &page;
  rootHost_ = new NavigationHost(page);
  if (window_) {
    window_->insertWidget(0, rootHost_);
    if (modals_.empty()) Show(rootHost_);
  }
  NotifyTopChanged(previous);
}

Page* Navigation::RootPage() const {
  return root_;
}

std::vector<Page*> Navigation::ModalStack() const {
  std::vector<Page*> pages;
  for (const Modal& m : modals_) pages.push_back(m.page);
  return pages;
}

Page* Navigation::TopPage() const {
  for (auto it = modals_.rbegin(); it != modals_.rend(); ++it) {
    if (it->page) return it->page;
  }
  return root_;
}

void Navigation::PushModal(Page& page, std::function<void()> done) {
  Push(page, false, std::move(done));
}

void Navigation::PushModal(std::unique_ptr<Page> page, std::function<void()> done) {
  if (!page) return;
  Push(*page.release(), true, std::move(done));
}

void Navigation::Push(Page& page, bool owned, std::function<void()> done) {
  Page* previous = TopPage();
  // A page already on the stack is not shown twice.
  for (const Modal& m : modals_) {
    if (m.page == &page) {
      if (done) done();
      return;
    }
  }
  page.Reopen();
  auto* host = new NavigationHost(page);
  modals_.push_back(Modal{&page, host, owned});
  Attach(host);
  NotifyTopChanged(previous);
  if (done) done();
}

void Navigation::PopModal(std::function<void()> done) {
  if (modals_.empty()) {
    if (done) done();
    return;
  }
  Page* previous = TopPage();
  Modal top = modals_.back();
  modals_.pop_back();
  Page* page = top.page;
  // The page below takes the focus while the popped one still holds its controls: a host that
  // hides or lets its page go with the focus inside passes the focus on through its controls,
  // and a reader would hear them after the page below.
  if (window_) Show(modals_.empty() ? rootHost_.data() : modals_.back().host.data());
  if (top.host) {
    if (window_) window_->removeWidget(top.host);
    page = top.host->ReleasePage();
    // The pop may run from a handler of the host's own toolbar: delete the host later. Disabled,
    // it takes no further clicks meanwhile.
    top.host->setEnabled(false);
    top.host->hide();
    top.host->deleteLater();
  }
  // Not before the page below has the focus: a page disabled with the focus inside drops it with
  // a report of its own control. A kept page takes no input until it is pushed again (Push
  // reopens it); one about to go is left as it is, as readers would hear of its controls' new
  // state only once they are gone.
  if (top.owned && page) {
    page->deleteLater();
  } else if (page) {
    page->setEnabled(false);
  }
  shield_.Arm();
  NotifyTopChanged(previous);
  if (done) done();
}

bool Navigation::PopModal(Page& page, std::function<void()> done) {
  if (modals_.empty() || modals_.back().page != &page) return false;
  PopModal(std::move(done));
  return true;
}

void Navigation::Attach(NavigationHost* host) {
  if (!window_ || !host) return;
  window_->addWidget(host);
  Show(host);
}

void Navigation::Show(NavigationHost* host) {
  if (!host) return;
  auto* covered = qobject_cast<NavigationHost*>(window_->currentWidget());
  if (covered && covered != host) covered->KeepFocus(window_->focusWidget());
  // Focused before it covers the other: a host hidden with the focus inside hands it through
  // controls of its own or of the new host first, each announced to readers before this host's.
  host->TakeFocus();
  // The bus hears that one host hides and the other shows, not that every control inside them
  // does: covering a main page of 400 tiles would send 800 "showing" changes, which a reader works
  // through before it speaks the new page.
  const HeldAccessibleEvents inside(
      [hidden = QPointer<QWidget>(window_->currentWidget()),
       shown = QPointer<QWidget>(host)](const QAccessibleEvent& event) {
        if (event.type() != QAccessible::ObjectShow && event.type() != QAccessible::ObjectHide) {
          return false;
        }
        auto* widget = qobject_cast<QWidget*>(event.object());
        const auto within = [widget](QWidget* swapped) {
          return swapped != nullptr && widget != swapped && swapped->isAncestorOf(widget);
        };
        return widget != nullptr && (within(hidden) || within(shown));
      });
  window_->setCurrentWidget(host);
}

QStackedWidget* Navigation::Window() {
  if (!window_) {
    window_ = new QStackedWidget;
    shield_.SetArea(window_);
    new FocusRing(*window_);
    if (rootHost_) window_->addWidget(rootHost_);
    for (const Modal& m : modals_) window_->addWidget(m.host);
    Show(modals_.empty() ? rootHost_.data() : modals_.back().host.data());
  }
  return window_;
}

void Navigation::NotifyTopChanged(Page* previous) {
  Page* now = TopPage();
  if (now == previous) return;
  if (previous) previous->OnDisappearing();
  if (now) now->OnAppearing();
  emit topPageChanged(now);
}
