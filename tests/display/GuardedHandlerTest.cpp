/*
 * Drives GuardedHandler with bodies that finish or throw, against dialogs that hold their alerts
 * for the test to read. Run reports through its result whether the body finished, and a failure
 * leaves one alert.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "display/DisplayTexts.h"
#include "display/GuardedHandler.h"
#include "platform/testkit/ScriptedDialogs.h"

namespace {

TEST(GuardedHandlerTest, AFailureBecomesAnErrorAlertAndAnythingElsePassesQuietly) {
  struct Case {
    const char* name;
    std::function<void()> body;
    bool finishes;
    std::string message;
  };
  const Case cases[] = {
      {"finishes", [] {}, true, ""},
      {"cannot write", [] { throw std::runtime_error("disk full"); }, false, "disk full"},
      {"no message", [] { throw 7; }, false, UnknownErrorText},
  };
  for (const Case& c : cases) {
    // Fresh dialogs for each case, so an alert found here can only come from this case's body.
    ScriptedDialogs dialogs;
    const GuardedHandler guard(dialogs);
    EXPECT_EQ(guard.Run(c.body), c.finishes) << c.name;
    if (c.finishes) {
      EXPECT_FALSE(dialogs.HasPending()) << c.name;
      continue;
    }
    ASSERT_EQ(dialogs.PendingCount(), 1) << c.name;
    EXPECT_EQ(dialogs.Front().title, ErrorAlertTitle) << c.name;
    EXPECT_EQ(dialogs.Front().message, c.message) << c.name;
  }
}

TEST(GuardedHandlerTest, AWrappedHandlerRunsItsBodyOnEveryCallAndNeverThrows) {
  ScriptedDialogs dialogs;
  int runs = 0;
  // The guard is a temporary, gone before the first call, so the wrapped function must not refer
  // back to it; dialogs and runs have to outlive the handler.
  const std::function<void()> handler = GuardedHandler(dialogs).Wrap([&] {
    ++runs;
    throw std::runtime_error("index not written");
  });
  EXPECT_NO_THROW(handler());
  EXPECT_NO_THROW(handler());
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(dialogs.PendingCount(), 2);
}

}  // namespace
