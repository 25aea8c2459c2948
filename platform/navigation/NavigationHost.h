#pragma once

#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <vector>

#include "platform/navigation/Page.h"

class ElidedLabel;

// The navigation page: a navigation bar (title, primary items, an overflow menu of the secondary
// items) above one page. Does not own the page: it hands it back (unparented) when released.
//
// The keyboard: Tab and Shift+Tab go through the page's controls and the bar's items (in the bar's
// order, the overflow button last). Return or Enter on a focused push or tool button clicks it;
// elsewhere on the host it runs the page's confirm control, and Escape its cancel control. The
// overflow menu opens on its first item.
class NavigationHost : public QWidget {
  Q_OBJECT

 public:
  explicit NavigationHost(Page& page, QWidget* parent = nullptr);
  ~NavigationHost() override;

  Page* page() const { return page_; }
  QToolBar* NavigationBar() const { return bar_; }
  // Takes the page out (it keeps living, without parent); the host is empty afterwards.
  Page* ReleasePage();
  // Keeps `focus` (when it is inside this host) as the control to take the focus again: the
  // navigation calls it with the window's focus before it covers the host with another.
  void KeepFocus(QWidget* focus);
  // Puts the focus on the kept control, else on the page's first control (a page that opens),
  // else on the bar's first item. The navigation calls it whenever the host becomes the one shown.
  void TakeFocus();
  // The bar's Tab stops in their order: the primary items' buttons, then the overflow button.
  std::vector<QWidget*> BarStops() const;
  // `replacement` takes the place of `old`, a control about to go: it follows old in the Tab order
  // (so it stands in old's place once old is gone), takes the focus when old has it, and becomes
  // the control to take the focus again when old was (see KeepFocus).
  static void HandOverFocus(QWidget& old, QWidget& replacement);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RebuildBar();
  void FillOverflowMenu();
  void UpdateTitle();
  void UpdateVisibility();
  // The first control in the Tab order below `root`, or null.
  QWidget* FirstControl(QWidget& root) const;
  // Clicks the focused push or tool button of this host; false when the focus is elsewhere.
  bool ClickFocusedButton();

  QPointer<Page> page_;
  QToolBar* bar_;
  // Shortened when long, so that it never pushes the items off the bar.
  ElidedLabel* titleLabel_;
  QToolButton* overflowButton_;
  QAction* overflowAction_ = nullptr;
  std::vector<QPointer<QAction>> shown_;
  QPointer<QWidget> keptFocus_;
};
