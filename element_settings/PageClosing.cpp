/*
 * Closes a modal page once; the flag is set before the pop, so a nested call during it returns
 * false.
 */
#include "element_settings/PageClosing.h"

#include "platform/Navigation.h"
#include "platform/Page.h"

bool PageClosing::Close(Navigation* navigation) {
  if (closed_) return false;
  closed_ = true;
  if (navigation != nullptr && navigation->TopPage() == page_) navigation->PopModal();
  return true;
}
