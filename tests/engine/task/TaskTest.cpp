/*
 * Checks tasks, coroutines that hand a value or an exception to whoever awaits them. RunTask runs
 * one up to its first wait, engine frames resume it, and Pending drops to zero once no task is
 * left. The tests count frames to see when results, failures and dropped tasks take effect.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/task/Task.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TaskTest : public testing_support::EngineFixture {};

Task<int> Answer(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  co_return 42;
}

Task<void> Fails() {
  co_await NextFrame();
  throw std::runtime_error("table is broken");
}

TEST_F(TaskTest, AwaitedValuesArriveInLaterFrames) {
  int result = 0;
  // The result goes out through a parameter, which the coroutine copies, rather than a capture,
  // which would stay in the lambda.
  auto boot = [](int* out) -> Task<void> { *out = co_await Answer(2); };
  RunTask(boot(&result));
  EXPECT_EQ(result, 0);
  Frames(1);
  EXPECT_EQ(result, 0);
  Frames(1);
  // The second frame ends Answer and also resumes its awaiter, so the value is stored without
  // another frame.
  EXPECT_EQ(result, 42);
  EXPECT_EQ(engine->Tasks().Pending(), 0u);
}

TEST_F(TaskTest, FailureReachesTheAwaiterAndUnobservedOnesAreLogged) {
  std::string caught;
  auto catcher = [](std::string* out) -> Task<void> {
    try {
      co_await Fails();
    } catch (const std::exception& e) {
      *out = e.what();
    }
  };
  RunTask(catcher(&caught));
  // The same failure again, this time with nobody awaiting it. Exactly one log entry is expected,
  // so the caught one must stay out of the log.
  RunTask(Fails());
  Frames(2);
  EXPECT_EQ(caught, "table is broken");
  EXPECT_EQ(log.Of(LogLevel::EXCEPTION), std::vector<std::string>{"Exception: table is broken"});
}

TEST_F(TaskTest, WhenAllRunsSideBySide) {
  std::vector<int> order;
  auto worker = [](std::vector<int>* order, int id, int frames) -> Task<void> {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    order->push_back(id);
  };
  // This lambda does capture, so it must stay alive until its task has finished.
  auto all = [&]() -> Task<void> {
    std::vector<Task<void>> group;
    group.push_back(worker(&order, 1, 3));
    group.push_back(worker(&order, 2, 1));
    group.push_back(worker(&order, 3, 2));
    co_await WhenAll(std::move(group));
    order.push_back(0);
  };
  RunTask(all());
  Frames(3);
  // Waits of 3, 1 and 2 frames end in the order 2, 3, 1. One after another they would take six
  // frames and end in the order 1, 2, 3.
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  // The awaiter of the group goes on one frame after its last member ends.
  Frames(1);
  EXPECT_EQ(order.back(), 0);
}

TEST_F(TaskTest, RealTimeDelayIgnoresTimeScale) {
  bool done = false;
  auto waiter = [](bool* done) -> Task<void> {
    co_await WaitForRealSeconds(1.0f);
    *done = true;
  };
  Time::SetTimeScale(0.0f);
  RunTask(waiter(&done));
  Frames(59);
  EXPECT_FALSE(done);
  // 61 frames in all leave a little room for rounding around the full second.
  Frames(2);
  EXPECT_TRUE(done);
}

TEST_F(TaskTest, OwnedTaskIsDroppedWithItsOwner) {
  Node* root = MakeRoot();
  int ticks = 0;
  auto ticking = [](int* ticks) -> Task<void> {
    for (;;) {
      ++*ticks;
      co_await NextFrame();
    }
  };
  RunTask(ticking(&ticks), root);
  Frames(2);
  engine::Destroy(root);
  Frames(3);
  // One tick at the start and two from the frames before the owner was destroyed.
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(engine->Tasks().Pending(), 0u);
}

}  // namespace
