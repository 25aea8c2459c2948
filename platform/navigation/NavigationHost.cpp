#include "platform/navigation/NavigationHost.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "platform/accessibility/AccessibleBus.h"
#include "platform/controls/ElidedLabel.h"
#include "platform/navigation/NavigationTexts.h"
#include "platform/navigation/Page.h"
#include "platform/navigation/TabOrder.h"

namespace {

// The toolkit keeps one accessible node per menu item (per action), made for the menu that first
// showed the item and left in place when the item leaves that menu or the menu goes. A page's
// items go to each host's menu, and a page outlives its host (a reused page is pushed again on a
// new host): the next menu would hand readers the old node, dead by then, and Orca would say
// nothing of the open menu. Readers are told each item is gone and its node is dropped, so the
// next menu makes its items anew.
void ClearMenu(QMenu& menu) {
  for (QAction* item : menu.actions()) {
    if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item)) {
      AccessibleBus::Gone(*node);
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
    }
  }
  menu.clear();
}

}  // namespace

NavigationHost::NavigationHost(Page& page, QWidget* parent)
    : QWidget(parent),
      page_(&page),
      bar_(new QToolBar(this)),
      titleLabel_(new ElidedLabel(this)),
      overflowButton_(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Before anything names it: its accessible interface is chosen by its popup mode when made.
  overflowButton_->setPopupMode(QToolButton::InstantPopup);
  bar_->setObjectName(NavigationBarObjectName);
  titleLabel_->setObjectName(NavigationTitleObjectName);
  overflowButton_->setObjectName(OverflowButtonObjectName);
  overflowButton_->setAccessibleName(OverflowButtonAccessibleName);
  layout->addWidget(bar_);
  bar_->setMovable(false);
  QFont bold = titleLabel_->font();
  bold.setBold(true);
  titleLabel_->setFont(bold);
  titleLabel_->setContentsMargins(8, 0, 8, 0);
  overflowButton_->setText(QString::fromUtf8(OverflowButtonText));
  auto* overflowMenu = new QMenu(overflowButton_);
  overflowButton_->setMenu(overflowMenu);
  // Filled when it opens: adding actions to a menu is costly, and most pushes never open it.
  connect(overflowMenu, &QMenu::aboutToShow, this, &NavigationHost::FillOverflowMenu);
  overflowMenu->installEventFilter(this);
  bar_->addWidget(titleLabel_);
  auto* spacer = new QWidget(bar_);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar_->addWidget(spacer);
  overflowAction_ = bar_->addWidget(overflowButton_);
  // Taken in after the bar's own widgets and before its items' buttons, so Tab goes from the
  // page's controls to the items and on to the overflow button (RebuildBar puts it last).
  layout->addWidget(&page, 1);
  page.show();
  connect(&page, &Page::titleChanged, this, &NavigationHost::UpdateTitle);
  connect(&page, &Page::toolbarChanged, this, &NavigationHost::RebuildBar);
  connect(&page, &Page::navigationBarVisibilityChanged, this, &NavigationHost::UpdateVisibility);
  UpdateTitle();
  RebuildBar();
  UpdateVisibility();
}

NavigationHost::~NavigationHost() {
  ReleasePage();
}

Page* NavigationHost::ReleasePage() {
  Page* page = page_;
  if (!page) return nullptr;
  ClearMenu(*overflowButton_->menu());
  disconnect(page, nullptr, this, nullptr);
  page->hide();
  page->setParent(nullptr);
  page_ = nullptr;
  return page;
}

namespace {

// Whether the widget can take the focus now (by Tab, when `byTab`).
bool Focusable(const QWidget& widget, const QWidget& host, bool byTab) {
  const Qt::FocusPolicy policy = widget.focusPolicy();
  const bool takes = byTab ? (policy & Qt::TabFocus) == Qt::TabFocus : policy != Qt::NoFocus;
  return takes && widget.isEnabled() && widget.isVisibleTo(&host) && !widget.focusProxy();
}

}  // namespace

void NavigationHost::KeepFocus(QWidget* focus) {
  if (focus && isAncestorOf(focus)) keptFocus_ = focus;
}

void NavigationHost::TakeFocus() {
  QWidget* target = keptFocus_;
  keptFocus_ = nullptr;
  if (!target || !Focusable(*target, *this, false)) {
    target = page_ ? FirstControl(*page_) : nullptr;
    if (!target) target = FirstControl(*bar_);
  }
  if (target) target->setFocus(Qt::OtherFocusReason);
}

std::vector<QWidget*> NavigationHost::BarStops() const {
  std::vector<QWidget*> stops;
  for (const QPointer<QAction>& item : shown_) {
    QWidget* button = item ? bar_->widgetForAction(item) : nullptr;
    if (button) stops.push_back(button);
  }
  stops.push_back(overflowButton_);
  return stops;
}

void NavigationHost::HandOverFocus(QWidget& old, QWidget& replacement) {
  QWidget::setTabOrder(&old, &replacement);
  for (QWidget* w = old.parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* host = qobject_cast<NavigationHost*>(w)) {
      if (host->keptFocus_ == &old) host->keptFocus_ = &replacement;
      break;
    }
  }
  if (old.hasFocus()) replacement.setFocus(Qt::OtherFocusReason);
}

QWidget* NavigationHost::FirstControl(QWidget& root) const {
  for (QWidget* w = root.nextInFocusChain(); w && w != &root; w = w->nextInFocusChain()) {
    if (root.isAncestorOf(w) && Focusable(*w, *this, true)) return w;
  }
  return nullptr;
}

bool NavigationHost::ClickFocusedButton() {
  auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
  // A switch or radio button is not pressed by Return: there it confirms the page.
  if (!button || button->isCheckable() || !button->isEnabled() || !isAncestorOf(button)) {
    return false;
  }
  button->click();
  return true;
}

void NavigationHost::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (page_ && modifiers == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Escape:
        if (page_->TriggerCancel()) return;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (ClickFocusedButton() || page_->TriggerConfirm()) return;
        break;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(event);
}

bool NavigationHost::eventFilter(QObject* watched, QEvent* event) {
  QMenu* menu = overflowButton_->menu();
  if (watched == menu && event->type() == QEvent::Show) {
    AccessibleBus::ExpandedChanged(*overflowButton_);
    // A menu opened from the keyboard starts on no item, so a reader says nothing until an
    // arrow key moves: it opens on its first item, which a reader then names.
    for (QAction* item : menu->actions()) {
      if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
        menu->setActiveAction(item);
        break;
      }
    }
  } else if (watched == menu && event->type() == QEvent::Hide) {
    // Told once the chosen item's handler has run, so that a page it opened keeps the focus to
    // itself: a reader says the button collapsed only while it has the focus. Closed without an
    // item, or by one that opened no page, the menu leaves the focus on the button, and the
    // toolkit tells readers nothing: they would stay on the gone item.
    QMetaObject::invokeMethod(
        this,
        [this] {
          AccessibleBus::ExpandedChanged(*overflowButton_);
          if (overflowButton_->hasFocus() && QAccessible::isActive()) {
            QAccessibleEvent focus(overflowButton_, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
          }
        },
        Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void NavigationHost::UpdateTitle() {
  if (page_) titleLabel_->setText(QString::fromStdString(page_->Title()));
}

void NavigationHost::UpdateVisibility() {
  if (page_) bar_->setVisible(page_->NavigationBarVisible());
}

void NavigationHost::RebuildBar() {
  // The title, spacer and overflow button stay; only the page's items are laid out again.
  for (const QPointer<QAction>& item : shown_) {
    if (item) bar_->removeAction(item);
  }
  shown_.clear();
  ClearMenu(*overflowButton_->menu());
  bool anySecondary = false;
  if (page_) {
    for (QAction* item : page_->ToolbarItems()) {
      if (Page::OrderOf(item) == ToolbarItemOrder::Primary) {
        bar_->insertAction(overflowAction_, item);
        if (QWidget* button = bar_->widgetForAction(item)) {
          button->setObjectName(item->objectName());
          // The bar makes its buttons unreachable by Tab; the items are controls like any other.
          // Each is made anew here, so it comes last in the Tab order, after the page's controls.
          button->setFocusPolicy(Qt::TabFocus);
        }
        shown_.emplace_back(item);
      } else {
        anySecondary = true;
      }
    }
  }
  overflowAction_->setVisible(anySecondary);
  // The overflow button, made before the items, goes after them.
  TabOrder::Chain(BarStops());
}

void NavigationHost::FillOverflowMenu() {
  QMenu* menu = overflowButton_->menu();
  ClearMenu(*menu);
  if (!page_) return;
  for (QAction* item : page_->ToolbarItems()) {
    if (Page::OrderOf(item) == ToolbarItemOrder::Secondary) menu->addAction(item);
  }
}
