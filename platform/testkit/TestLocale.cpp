// Compiled into every program that links the test kit (not into the kit's archive, from which an
// unreferenced object would be left out): the default locale is the tests' own from before main,
// for tests with an application and without.

#include <QLocale>

#include "platform/testkit/TestApplication.h"

namespace {

[[maybe_unused]] const bool fixedLocale = [] {
  QLocale::setDefault(TestLocale());
  return true;
}();

}  // namespace
