#pragma once

#include <QAccessibleWidget>

class Page;

// What assistive tools see of a Page: a plain container, unless the page has an accessible name;
// then a panel of that name, which a screen reader announces when the focus enters the page from
// outside it (a page that says what it acts on names itself).
class AccessiblePage : public QAccessibleWidget {
 public:
  explicit AccessiblePage(Page* page);

  QAccessible::Role role() const override;
};
