/*
 * Checks how posted work is gathered into wake-ups of a UI thread that the tests step by hand.
 * Post only queues; work runs when RunPending is called on the test's own thread.
 */
#include "display/PlatformUiDispatcher.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/testkit/ManualUiDispatch.h"

namespace {

TEST(PlatformUiDispatcherTest, PostsWaitingTogetherRunFromOneWakeUpInOrder) {
  ManualUiDispatch dispatch;
  PlatformUiDispatcher dispatcher(dispatch);
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) dispatcher.Post([&ran, i] { ran.push_back(i); });
  });
  // After the join all 100 posts are queued but none has run, so they must share one wake-up. The
  // work later runs on this thread, which is why `ran` needs no lock.
  worker.join();
  EXPECT_EQ(dispatch.PendingCount(), 1);
  dispatch.RunPending();
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  dispatcher.Post([&ran] { ran.push_back(100); });
  EXPECT_EQ(dispatch.PendingCount(), 1) << "a post after the batch wakes the UI thread again";
  dispatch.RunPending();
  EXPECT_EQ(ran.back(), 100);
}

// Work that runs a nested event loop: what was posted later must not overtake the rest of the
// batch it was taken with.
TEST(PlatformUiDispatcherTest, ANestedEventLoopKeepsThePostingOrder) {
  ManualUiDispatch dispatch;
  PlatformUiDispatcher dispatcher(dispatch);
  std::vector<int> ran;
  dispatcher.Post([&] {
    ran.push_back(0);
    dispatcher.Post([&ran] { ran.push_back(3); });
    // At this point 1 and 2 are already waiting and 3 has queued behind them. The order must hold
    // whichever of the two loops runs them.
    dispatch.RunPending();
  });
  dispatcher.Post([&ran] { ran.push_back(1); });
  dispatcher.Post([&ran] { ran.push_back(2); });
  dispatch.RunPending();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
}

TEST(PlatformUiDispatcherTest, WorkStillWaitingWhenTheDispatcherGoesIsDropped) {
  ManualUiDispatch dispatch;
  bool ran = false;
  {
    PlatformUiDispatcher dispatcher(dispatch);
    dispatcher.Post([&ran] { ran = true; });
  }
  // The wake-up requested by the post may still be pending here, and running it must not reach
  // into the destroyed dispatcher.
  dispatch.RunPending();
  EXPECT_FALSE(ran);
}

}  // namespace
