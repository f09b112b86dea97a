/*
 * Checks routines, coroutines that belong to a component. StartRoutine runs one up to its first
 * wait, and engine frames then resume it whenever its wait is over. Counters and event lists show
 * in which frame a routine went on, and whether it really ended when stopped by its handle, its
 * owner or its node.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/task/Routine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class RoutineTest : public testing_support::EngineFixture {
 protected:
  Component* owner = nullptr;
  void SetUp() override { owner = MakeRoot()->AddComponent<Component>(); }
};

// The routine writes through this pointer in later frames, so the vector must outlive it.
Routine Steps(std::vector<std::string>* out) {
  out->push_back("start");
  co_await NextFrame();
  out->push_back("frame");
  co_await WaitForSeconds(0.5f);
  out->push_back("scaled");
  co_await WaitForRealSeconds(0.5f);
  out->push_back("real");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenFollowsItsWaits) {
  std::vector<std::string> out;
  StartRoutine(owner, Steps(&out));
  EXPECT_EQ(out, std::vector<std::string>{"start"});
  Frames(1);
  EXPECT_EQ(out.back(), "frame");
  Time::SetTimeScale(0.0f);  // scaled waits stand still, real waits do not
  Frames(60);
  EXPECT_EQ(out.back(), "frame");
  Time::SetTimeScale(1.0f);
  // The 60 frames at scale zero counted for nothing, so the whole 0.5 s has to pass here.
  Frames(31);
  EXPECT_EQ(out.back(), "scaled");
  Frames(31);
  EXPECT_EQ(out.back(), "real");
}

Routine Inner(int* counter) {
  co_await NextFrame();
  ++*counter;
  co_await NextFrame();
  ++*counter;
}
Routine Outer(int* counter, bool* done) {
  co_await Inner(counter);
  co_await Inner(counter);
  *done = true;
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEnd) {
  int counter = 0;
  bool done = false;
  RoutineHandle h = StartRoutine(owner, Outer(&counter, &done));
  EXPECT_TRUE(IsRoutineRunning(h));
  // Two Inner runs with two waits each take four frames. Awaiting a nested routine adds no frame
  // of its own.
  Frames(4);
  EXPECT_EQ(counter, 4);
  EXPECT_TRUE(done);
  // The handle is required to be dead only one frame after the routine's last statement.
  Frames(1);
  EXPECT_FALSE(IsRoutineRunning(h));
}

Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, StopsByHandleByOwnerAndWithItsNode) {
  int a = 0, b = 0, c = 0;
  RoutineHandle ha = StartRoutine(owner, Forever(&a));
  StartRoutine(owner, Forever(&b));
  Node* other = engine->ActiveScene()->CreateNode("other");
  StartRoutine(other->AddComponent<Component>(), Forever(&c));
  Frames(2);
  StopRoutine(ha);
  Frames(2);
  // One tick at the start and one a frame: a saw two frames before it was stopped, b saw four.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  StopAllRoutines(owner);
  other->SetActive(false);
  Frames(2);
  EXPECT_EQ(b, 5);
  // Deactivating the node ends its routine instead of pausing it, as the count of zero confirms.
  EXPECT_EQ(c, 5);
  EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitWhileEndsOnTheFirstFalseFrame) {
  bool hold = true;
  bool done = false;
  // Nothing is captured, because captures live in the lambda object while parameters are copied
  // into the coroutine.
  auto routine = [](bool* hold, bool* done) -> Routine {
    co_await WaitWhile([hold] { return *hold; });
    *done = true;
  };
  StartRoutine(owner, routine(&hold, &done));
  Frames(3);
  EXPECT_FALSE(done);
  hold = false;
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutines) {
  int ticks = 0;
  StartRoutine(owner, Forever(&ticks));
  engine::Destroy(owner);
  Frames(3);
  // The single tick came from StartRoutine itself; the owner was gone before the first frame.
  EXPECT_EQ(ticks, 1);
}

}  // namespace
