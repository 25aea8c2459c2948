#pragma once

#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <vector>

class ElidedLabel;
class Page;

// The navigation page: a navigation bar (title, primary items, an overflow menu of the secondary
// items) above one page. Does not own the page: it hands it back (unparented) when released.
class NavigationHost : public QWidget {
  Q_OBJECT

 public:
  explicit NavigationHost(Page& page, QWidget* parent = nullptr);
  ~NavigationHost() override;

  Page* page() const { return page_; }
  QToolBar* NavigationBar() const { return bar_; }
  // Takes the page out (it keeps living, without parent); the host is empty afterwards.
  Page* ReleasePage();

 private:
  void RebuildBar();
  void FillOverflowMenu();
  void UpdateTitle();
  void UpdateVisibility();

  QPointer<Page> page_;
  QToolBar* bar_;
  // Shortened when long, so that it never pushes the items off the bar.
  ElidedLabel* titleLabel_;
  QToolButton* overflowButton_;
  QAction* overflowAction_ = nullptr;
  std::vector<QPointer<QAction>> shown_;
};
