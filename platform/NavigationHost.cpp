/*
 * Stacks a toolbar above a borrowed page and keeps the bar in step with it through the page's
 * signals. The constructor builds the fixed bar parts, connects the signals, then runs the three
 * update methods once to take in the page's present state. Primary items go onto the bar at each
 * rebuild, while secondary ones reach the menu only as it opens.
 */
#include "platform/NavigationHost.h"

#include <QMenu>
#include <QVBoxLayout>

#include "platform/ElidedLabel.h"
#include "platform/Page.h"
#include "platform/PlatformTexts.h"

NavigationHost::NavigationHost(Page& page, QWidget* parent)
    : QWidget(parent),
      page_(&page),
      bar_(new QToolBar(this)),
      titleLabel_(new ElidedLabel(this)),
      overflowButton_(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_->setObjectName(NavigationBarObjectName);
  titleLabel_->setObjectName(NavigationTitleObjectName);
  overflowButton_->setObjectName(OverflowButtonObjectName);
  overflowButton_->setAccessibleName(OverflowButtonAccessibleName);
  layout->addWidget(bar_);
  layout->addWidget(&page, 1);
  // ReleasePage hides the page explicitly, and a layout does not undo that, so a page moved into a
  // new host must be shown here.
  page.show();
  bar_->setMovable(false);
  QFont bold = titleLabel_->font();
  bold.setBold(true);
  titleLabel_->setFont(bold);
  titleLabel_->setContentsMargins(8, 0, 8, 0);
  overflowButton_->setText(QString::fromUtf8(OverflowButtonText));
  overflowButton_->setPopupMode(QToolButton::InstantPopup);
  auto* overflowMenu = new QMenu(overflowButton_);
  overflowButton_->setMenu(overflowMenu);
  // Filled when it opens: adding actions to a menu is costly, and most pushes never open it.
  connect(overflowMenu, &QMenu::aboutToShow, this, &NavigationHost::FillOverflowMenu);
  bar_->addWidget(titleLabel_);
  auto* spacer = new QWidget(bar_);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar_->addWidget(spacer);
  // In a toolbar the action, not the button, controls visibility; it also marks the place before
  // which primary items are inserted.
  overflowAction_ = bar_->addWidget(overflowButton_);
  connect(&page, &Page::titleChanged, this, &NavigationHost::UpdateTitle);
  connect(&page, &Page::toolbarChanged, this, &NavigationHost::RebuildBar);
  connect(&page, &Page::navigationBarVisibilityChanged, this, &NavigationHost::UpdateVisibility);
  UpdateTitle();
  RebuildBar();
  UpdateVisibility();
}

NavigationHost::~NavigationHost() {
  // The page must be unparented before the QWidget destructor runs, which deletes all remaining
  // children.
  ReleasePage();
}

Page* NavigationHost::ReleasePage() {
  Page* page = page_;
  if (!page) return nullptr;
  disconnect(page, nullptr, this, nullptr);
  page->hide();
  page->setParent(nullptr);
  page_ = nullptr;
  return page;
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
    // An item deleted since the last rebuild is null here; Qt already took it off the bar when it
    // was destroyed.
    if (item) bar_->removeAction(item);
  }
  shown_.clear();
  overflowButton_->menu()->clear();
  bool anySecondary = false;
  if (page_) {
    for (QAction* item : page_->ToolbarItems()) {
      if (Page::OrderOf(item) == ToolbarItemOrder::Primary) {
        bar_->insertAction(overflowAction_, item);
        if (QWidget* button = bar_->widgetForAction(item))
          button->setObjectName(item->objectName());
        shown_.emplace_back(item);
      } else {
        anySecondary = true;
      }
    }
  }
  overflowAction_->setVisible(anySecondary);
}

void NavigationHost::FillOverflowMenu() {
  QMenu* menu = overflowButton_->menu();
  // Without this, items removed from the page or changed since the last opening could linger in
  // the menu.
  menu->clear();
  if (!page_) return;
  for (QAction* item : page_->ToolbarItems()) {
    if (Page::OrderOf(item) == ToolbarItemOrder::Secondary) menu->addAction(item);
  }
}
