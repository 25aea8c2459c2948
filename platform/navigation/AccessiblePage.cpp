#include "platform/navigation/AccessiblePage.h"

#include "platform/navigation/Page.h"

AccessiblePage::AccessiblePage(Page* page) : QAccessibleWidget(page) {}

QAccessible::Role AccessiblePage::role() const {
  // A reader passes over an unnamed container and over a named one that is not a panel.
  return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Pane;
}
