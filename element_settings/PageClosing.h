#pragma once

#include <functional>

class Navigation;
class Page;

// The closing of a modal page: it acts once, and pops the page only while the page is the top one,
// so a second tap on Save or Cancel, or a late callback, never pops a page below it.
class PageClosing {
 public:
  explicit PageClosing(Page& page) : page_(&page) {}

  // True once Close has run.
  bool closed() const { return closed_; }
  // The first call marks the page closed and pops it when it is on top of `navigation` (which may
  // be null: the page is then only marked). Returns whether this call was the first.
  bool Close(Navigation* navigation);

 private:
  Page* page_;
  bool closed_ = false;
};
