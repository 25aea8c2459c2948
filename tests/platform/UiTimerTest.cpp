/*
 * Tests the UI timers and dispatchers in two forms, one driven by hand and one by the Qt event
 * loop. The manual timer's time is moved by Advance and the manual dispatch holds its work until
 * RunPending, so those tests state exact counts without sleeping. The Qt tests run in real time,
 * so they wait for a condition before they compare counts. In both forms a timer callback returns
 * true to go on and false to stop, and its handle can end it earlier.
 */
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/QtUiDispatch.h"
#include "platform/services/QtUiTimer.h"
#include "platform/testkit/ManualUiDispatch.h"
#include "platform/testkit/ManualUiTimer.h"
#include "platform/testkit/TestApplication.h"

using namespace std::chrono_literals;

namespace {

TEST(ManualUiTimerTest, RepeatsWhileTheCallbackReturnsTrue) {
  ManualUiTimer timer;
  int ticks = 0;
  auto handle = timer.Start(500ms, [&] { return ++ticks < 3; });
  EXPECT_EQ(timer.Advance(499ms), 0);
  EXPECT_EQ(timer.Advance(1ms), 1);
  // The step from 500 to 5500 ms has room for ten ticks, but only those at 1000 and 1500 ms run.
  EXPECT_EQ(timer.Advance(5000ms), 2);  // the third tick returns false and ends it
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(timer.ActiveCount(), 0);
  EXPECT_FALSE(handle.IsActive());
}

TEST(ManualUiTimerTest, EndedHandleStopsTheTimer) {
  ManualUiTimer timer;
  int ticks = 0;
  {
    // This callback always asks to go on, so only the end of the handle's scope can stop the ticks
    // after 200 ms.
    auto handle = timer.Start(100ms, [&] { return ++ticks > 0; });
    timer.Advance(250ms);
  }
  timer.Advance(1000ms);
  EXPECT_EQ(ticks, 2);
}

TEST(ManualUiTimerTest, TicksRunInTimeOrderThenStartOrder) {
  ManualUiTimer timer;
  std::vector<char> log;
  auto a = timer.Start(300ms, [&] { return log.push_back('a'), true; });
  auto b = timer.Start(200ms, [&] { return log.push_back('b'), true; });
  auto c = timer.Start(300ms, [&] { return log.push_back('c'), true; });
  timer.Advance(600ms);
  // b@200, a@300, c@300, b@400; at 600 a, b, c in start order
  EXPECT_EQ(std::string(log.begin(), log.end()), "bacbabc");
  EXPECT_EQ(timer.Now(), 600ms);
}

TEST(ManualUiTimerTest, TimerStartedInACallbackRunsFromItsOwnStart) {
  ManualUiTimer timer;
  int inner = 0;
  // Declared outside the callback so that the inner timer outlives the outer tick that starts it.
  Subscription innerHandle;
  auto outer = timer.Start(100ms, [&] {
    innerHandle = timer.Start(100ms, [&] { return ++inner < 100; });
    return false;
  });
  timer.Advance(350ms);  // outer at 100; inner at 200 and 300
  EXPECT_EQ(inner, 2);
}

TEST(ManualUiDispatchTest, RunsInPostOrderExactlyOnceFromManyThreads) {
  ManualUiDispatch dispatch;
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) dispatch.Post([&seen, t, i] { seen[t].push_back(i); });
    });
  }
  // All posts must be in before the drain, or the exact count of 2000 would depend on timing.
  for (auto& t : threads) t.join();
  EXPECT_EQ(dispatch.RunPending(), kThreads * kEach);
  EXPECT_EQ(dispatch.RunPending(), 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
    // Order is promised per posting thread only; how the threads interleave is left open.
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

TEST(ManualUiDispatchTest, WorkPostedWhileDrainingRunsInTheSameDrain) {
  ManualUiDispatch dispatch;
  std::vector<int> log;
  dispatch.Post([&] {
    log.push_back(1);
    dispatch.Post([&] { log.push_back(3); });
  });
  dispatch.Post([&] { log.push_back(2); });
  EXPECT_EQ(dispatch.RunPending(), 3);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

class QtServicesTest : public QtTestBase {};

TEST_F(QtServicesTest, QtDispatchRunsOnTheUiThreadInOrder) {
  QtUiDispatch dispatch;
  constexpr int kThreads = 3;
  constexpr int kEach = 300;
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> total{0};
  std::atomic<bool> offThread{false};
  const auto ui = std::this_thread::get_id();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        dispatch.Post([&, t, i] {
          if (std::this_thread::get_id() != ui) offThread = true;
          seen[t].push_back(i);
          ++total;
        });
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_TRUE(WaitUntil([&] { return total == kThreads * kEach; }));
  // A further pass over the events, so that work run twice would push total past 900.
  ProcessEvents();
  EXPECT_EQ(total, kThreads * kEach);
  EXPECT_FALSE(offThread);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

TEST_F(QtServicesTest, QtDispatchDropsWorkWhenDestroyed) {
  bool ran = false;
  {
    QtUiDispatch dispatch;
    // No events are processed before the dispatch leaves its scope, so this work is still waiting
    // when the dispatch is destroyed.
    dispatch.Post([&] { ran = true; });
  }
  ProcessEvents();
  EXPECT_FALSE(ran);
}

TEST_F(QtServicesTest, QtTimerRepeatsUntilFalseAndStopsWithItsHandle) {
  QtUiTimer timers;
  int ticks = 0;
  auto handle = timers.Start(5ms, [&] { return ++ticks < 3; });
  EXPECT_TRUE(WaitUntil([&] { return !handle.IsActive(); }));
  EXPECT_EQ(ticks, 3);

  int other = 0;
  auto second = timers.Start(5ms, [&] { return ++other > 0; });
  EXPECT_TRUE(WaitUntil([&] { return other >= 1; }));
  second.End();
  const int stoppedAt = other;
  // The condition is never true, so this spends the whole 50 ms, enough for several ticks of a 5
  // ms timer that was still running.
  WaitUntil([] { return false; }, 50ms);
  EXPECT_EQ(other, stoppedAt);
}

}  // namespace
