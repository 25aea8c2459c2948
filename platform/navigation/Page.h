#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class Navigation;
class QAbstractButton;

enum class ToolbarItemOrder { Primary, Secondary };

// A content page: a widget with a title and toolbar items, shown inside a navigation host that
// draws its navigation bar. Toolbar items are QActions (text changeable at run time, trigger()
// runs the handler); secondary items go to the bar's overflow menu.
//
// Closing once: a page pushed modally closes itself with CloseModal, which acts at most once per
// push and only while the page is the top page, so it never pops the page below. From the moment
// it closes, its toolbar items and the buttons connected with OnClicked do nothing, so a second
// click, or the second half of a double click, on a closing control runs no handler again. The
// navigation also keeps the rest of a double click from reaching the page that the pop uncovers.
class Page : public QWidget {
  Q_OBJECT

 public:
  explicit Page(QWidget* parent = nullptr);
  // Tells readers that the page goes, with all it holds.
  ~Page() override;

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // The handler runs on trigger only while the page is not closing. The object name names the
  // item whatever its text shows; the bar's button for a primary item carries it too.
  QAction* AddToolbarItem(const std::string& objectName, const std::string& text,
                          ToolbarItemOrder order, std::function<void()> handler);
  void RemoveToolbarItem(QAction* item);
  const std::vector<QAction*>& ToolbarItems() const { return toolbarItems_; }
  static ToolbarItemOrder OrderOf(const QAction* item);
  // The item with the object name, or null.
  QAction* FindToolbarItem(const std::string& objectName) const;

  // The keyboard's way to a modal page's closing controls: Escape runs the cancel control, Return
  // or Enter the confirm control (see NavigationHost). Each is a toolbar item or a button of the
  // page; set again, the latest holds.
  void SetCancelControl(QAction& item);
  void SetCancelControl(QAbstractButton& button);
  void SetConfirmControl(QAction& item);
  void SetConfirmControl(QAbstractButton& button);
  // Runs the control as a click would; false when there is none, or it is disabled or hidden.
  bool TriggerCancel() { return Trigger(cancel_); }
  bool TriggerConfirm() { return Trigger(confirm_); }

  bool NavigationBarVisible() const { return navigationBarVisible_; }
  void SetNavigationBarVisible(bool visible);

  // Runs the handler on the button's click only while the page is not closing. Use it for every
  // button of a page pushed modally (closing or not), so nothing acts after the page closed.
  void OnClicked(QAbstractButton& button, std::function<void()> handler);
  // Return or Enter in the entry runs the handler (while the page is not closing) in place of the
  // page's confirm control: for an entry whose value has an action of its own.
  void OnReturn(QLineEdit& entry, std::function<void()> handler);

  // Pops this page from `navigation` when it is the top modal page and has not begun closing;
  // done (optional) then runs, after the pop. Returns whether it popped. Once it has, the page is
  // closing (handlers inert; disabled by the pop unless the navigation owns and deletes it) until
  // it is pushed again.
  bool CloseModal(Navigation& navigation, std::function<void()> done = {});
  bool closing() const { return closing_; }

  // Tab follows the screen: puts the page's controls in the Tab order in which its layouts show
  // them (TabOrder::Stops), and the bar's items after them. A page calls it from its layout code
  // whenever it has added or moved controls.
  void UpdateTabOrder();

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
  friend class Navigation;
  // A push opens the page again (a reused page closes once per push).
  void Reopen();
  static bool Trigger(QObject* control);

  std::string title_;
  std::vector<QAction*> toolbarItems_;
  bool navigationBarVisible_ = true;
  bool closing_ = false;
  QPointer<QObject> cancel_;
  QPointer<QObject> confirm_;
};
