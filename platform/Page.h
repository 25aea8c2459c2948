#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QWidget>

enum class ToolbarItemOrder { Primary, Secondary };

// A content page: a widget with a title and toolbar items, shown inside a navigation host that
// draws its navigation bar. Toolbar items are QActions (text changeable at run time, trigger()
// runs the handler); secondary items go to the bar's overflow menu.
class Page : public QWidget {
  Q_OBJECT

 public:
  explicit Page(QWidget* parent = nullptr);

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  QAction* AddToolbarItem(const std::string& text, ToolbarItemOrder order,
                          std::function<void()> handler);
  void RemoveToolbarItem(QAction* item);
  const std::vector<QAction*>& ToolbarItems() const { return toolbarItems_; }
  static ToolbarItemOrder OrderOf(const QAction* item);
  // The first item with the text, or null.
  QAction* FindToolbarItem(const std::string& text) const;

  bool NavigationBarVisible() const { return navigationBarVisible_; }
  void SetNavigationBarVisible(bool visible);

  // Called when the page becomes the top page of the window and when it stops being so.
  virtual void OnAppearing() {}
  virtual void OnDisappearing() {}

 signals:
  void titleChanged();
  void toolbarChanged();
  void navigationBarVisibilityChanged(bool visible);
  // The page's own size changed (its layout has run).
  void sizeChanged(QSize size);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::string title_;
  std::vector<QAction*> toolbarItems_;
  bool navigationBarVisible_ = true;
};
