/*
 * Keeps a page's title, toolbar items and keyboard controls, and guards the handlers of its
 * controls with one flag. CloseModal sets closing_ before it asks the navigation to pop the page;
 * the handlers wrapped here for items, buttons and entries test the flag when they run, so they
 * stay silent until Reopen clears it. Changes of title, items, bar visibility and size go out as
 * signals.
 */
#include "platform/navigation/Page.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QResizeEvent>

#include "platform/accessibility/AccessibleBus.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationHost.h"
#include "platform/navigation/TabOrder.h"

namespace {
constexpr char kOrderProperty[] = "quilletToolbarOrder";
}

Page::Page(QWidget* parent) : QWidget(parent) {}

Page::~Page() {
  AccessibleBus::Gone(*this);
}

void Page::SetTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  setWindowTitle(QString::fromStdString(title));
  emit titleChanged();
}

QAction* Page::AddToolbarItem(const std::string& objectName, const std::string& text,
                              ToolbarItemOrder order, std::function<void()> handler) {
  auto* item = new QAction(QString::fromStdString(text), this);
  item->setObjectName(QString::fromStdString(objectName));
  // The order is kept on the action itself, so OrderOf needs no page to read it back; an action
  // without the property reads as 0, which is Primary.
  item->setProperty(kOrderProperty, static_cast<int>(order));
  if (handler) {
    connect(item, &QAction::triggered, this, [this, h = std::move(handler)] {
      if (!closing_) h();
    });
  }
  toolbarItems_.push_back(item);
  emit toolbarChanged();
  return item;
}

void Page::RemoveToolbarItem(QAction* item) {
  auto it = std::find(toolbarItems_.begin(), toolbarItems_.end(), item);
  if (it == toolbarItems_.end()) return;
  toolbarItems_.erase(it);
  // Deleted only once control is back in the event loop, so a handler may remove its own item;
  // slots of toolbarChanged find it off the list but still alive.
  item->deleteLater();
  emit toolbarChanged();
}

ToolbarItemOrder Page::OrderOf(const QAction* item) {
  return static_cast<ToolbarItemOrder>(item->property(kOrderProperty).toInt());
}

QAction* Page::FindToolbarItem(const std::string& objectName) const {
  const QString q = QString::fromStdString(objectName);
  for (QAction* item : toolbarItems_) {
    if (item->objectName() == q) return item;
  }
  return nullptr;
}

void Page::OnClicked(QAbstractButton& button, std::function<void()> handler) {
  if (!handler) return;
  connect(&button, &QAbstractButton::clicked, this, [this, h = std::move(handler)] {
    if (!closing_) h();
  });
}

namespace {

// Takes Return and Enter from an entry before the entry passes them on to the page's window.
class ReturnFilter : public QObject {
 public:
  ReturnFilter(QObject* parent, std::function<void()> handler)
      : QObject(parent), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    handler_();
    // Consuming the key keeps it from the entry too, so the entry emits no returnPressed for it.
    return true;
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void Page::OnReturn(QLineEdit& entry, std::function<void()> handler) {
  if (!handler) return;
  // The entry owns the filter. Qt asks the filter installed last first, so after a second call
  // only the newer handler runs. While the page is closing, the key is still consumed.
  entry.installEventFilter(new ReturnFilter(&entry, [this, h = std::move(handler)] {
    if (!closing_) h();
  }));
}

void Page::SetCancelControl(QAction& item) {
  cancel_ = &item;
}

void Page::SetCancelControl(QAbstractButton& button) {
  cancel_ = &button;
}

void Page::SetConfirmControl(QAction& item) {
  confirm_ = &item;
}

void Page::SetConfirmControl(QAbstractButton& button) {
  confirm_ = &button;
}

bool Page::Trigger(QObject* control) {
  if (auto* item = qobject_cast<QAction*>(control)) {
    if (!item->isEnabled() || !item->isVisible()) return false;
    item->trigger();
    return true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    // isHidden looks at the button's own state, so one whose parent is not shown can still be
    // clicked.
    if (!button->isEnabled() || button->isHidden()) return false;
    button->click();
    return true;
  }
  return false;
}

bool Page::CloseModal(Navigation& navigation, std::function<void()> done) {
  if (closing_) return false;
  const std::vector<Page*> modals = navigation.ModalStack();
  if (modals.empty() || modals.back() != this) return false;
  // Set before the pop, so that a second call made during it stops at the first check.
  closing_ = true;
  // Disabled by the pop, once the page below has the focus.
  return navigation.PopModal(*this, std::move(done));
}

void Page::UpdateTabOrder() {
  std::vector<QWidget*> stops = TabOrder::Stops(*this);
  // Only a host that is the direct parent adds its bar's items; otherwise the page's own controls
  // are chained alone.
  if (auto* host = qobject_cast<NavigationHost*>(parentWidget())) {
    for (QWidget* item : host->BarStops()) stops.push_back(item);
  }
  TabOrder::Chain(stops);
}

void Page::Reopen() {
  closing_ = false;
  setEnabled(true);
}

void Page::SetNavigationBarVisible(bool visible) {
  if (visible == navigationBarVisible_) return;
  navigationBarVisible_ = visible;
  emit navigationBarVisibilityChanged(visible);
}

void Page::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit sizeChanged(event->size());
}
