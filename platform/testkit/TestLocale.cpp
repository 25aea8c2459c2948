// Compiled into every program that links the test kit (not into the kit's archive, from which an
// unreferenced object would be left out): the default locale is the tests' own from before main,
// for tests with an application and without, and a scale or DPI set for the desktop does not
// reach the offscreen screen the tests draw on.

#include <QLocale>
#include <QtGlobal>

#include "platform/testkit/TestApplication.h"

namespace {

[[maybe_unused]] const bool fixedLocale = [] {
  QLocale::setDefault(TestLocale());
  return true;
}();

[[maybe_unused]] const bool plainScreen = [] {
  for (const char* variable :
       {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
        "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"}) {
    qunsetenv(variable);
  }
  return true;
}();

}  // namespace
