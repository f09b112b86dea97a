/*
 * Runs tweens through the engine fixture and checks values, callbacks and active state after set
 * numbers of frames. A frame is 1/60 s, so 15 frames make 0.25 s and 30 make 0.5 s; one frame more
 * absorbs rounding in the summed time. The global new and delete are replaced for the whole
 * program, and the last test counts allocations with them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations while `counting` is set, to pin that running tweens allocate nothing.
namespace {
bool counting = false;
int allocations = 0;
}  // namespace
namespace {
void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc(0) may return null, which the throwing forms would take for a failure and turn into
  // bad_alloc, so an empty request asks for one byte.
  return std::malloc(size ? size : 1);
}
}  // namespace
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class TweenTest : public testing_support::EngineFixture {
 protected:
  Node* root = nullptr;
  void SetUp() override { root = MakeRoot(); }
};

// Linear from scale 1 to 2 over 0.5 s: 15 frames are half way, 1.5. The end is compared exactly,
// since a finished tween must land on it, and ten more frames show that the callback does not
// repeat.
TEST_F(TweenTest, ReachesTheEndAfterItsDurationAndCompletesOnce) {
  Node* node = root->AddChild("Panel");
  int completed = 0;
  TweenLocalScale(node, 2.0f, 0.5f).SetEase(Ease::LINEAR).OnComplete([&] { ++completed; });
  Frames(15);  // 0.25 s
  EXPECT_NEAR(node->localScale.x, 1.5f, 1e-3f);
  EXPECT_EQ(completed, 0);
  Frames(15);
  EXPECT_EQ(node->localScale, glm::vec3(2.0f));
  EXPECT_EQ(completed, 1);
  Frames(10);
  EXPECT_EQ(completed, 1);
}

// The delay takes 30 frames. After 45, the tween has run 0.25 s of 0.5 s, half way from 6 to 10,
// so 8. A start read at creation would give 5 instead.
TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
  float value = 0.0f;
  Tween t = TweenTo([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::LINEAR);
  Frames(15);
  EXPECT_EQ(value, 0.0f);
  value = 6.0f;  // changed during the delay: the tween starts from here
  Frames(15 + 15);
  EXPECT_NEAR(value, 8.0f, 0.05f);
  Frames(16);
  EXPECT_EQ(value, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsInTheNext) {
  // The dialog show: scale from almost nothing to 1 over 0.3 s after 0.2 s, back-out.
  Node* node = root->AddChild("Dialog");
  node->localScale = glm::vec3(0.0001f);
  bool shown = false;
  TweenLocalScale(node, 1.0f, 0.3f).SetDelay(0.2f).SetEase(Ease::OUT_BACK).OnComplete([&] { shown = true; });
  // Delay plus duration is 0.5 s, or 30 frames, so frame 29 is the last before completion.
  Frames(29);
  EXPECT_FALSE(shown);
  EXPECT_GT(node->localScale.x, 1.0f);  // overshooting near the end
  Frames(1);
  EXPECT_TRUE(shown);
  EXPECT_EQ(node->localScale, glm::vec3(1.0f));
}

// The tween is made inside a frame's update and must not move in that same frame, so value is
// still 0 after it. The next 15 frames then cover half the way.
TEST_F(TweenTest, ATweenStartedByAComponentMovesFromTheNextFrameOn) {
  struct Starter : Component {
    float value = 0.0f;
    bool started = false;
    void OnUpdate() override {
      if (started) return;
      started = true;
      TweenTo(this, &value, 1.0f, 0.5f).SetEase(Ease::LINEAR);
    }
  };
  auto* starter = root->AddChild("Starter")->AddComponent<Starter>();
  Frames(1);
  ASSERT_TRUE(starter->started);
  EXPECT_EQ(starter->value, 0.0f);
  Frames(15);
  EXPECT_NEAR(starter->value, 0.5f, 1e-4f);
  Frames(15);
  EXPECT_EQ(starter->value, 1.0f);
}

TEST_F(TweenTest, KillTweensOfStopsWithOrWithoutCompleting) {
  struct Case {
    bool complete;
    float expectedScale;
    int expectedCompletions;
  };
  // Without completing, the scale stays at its start of 1 and no callback runs; with it, the scale
  // jumps to 3 and the callback has run once when KillTweensOf returns.
  for (Case c : {Case{false, 1.0f, 0}, Case{true, 3.0f, 1}}) {
    Node* node = root->AddChild("Target");
    Node* other = root->AddChild("Other");
    int completions = 0;
    int otherCompletions = 0;
    TweenLocalScale(node, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    TweenLocalPosition(node, glm::vec3(1.0f), 1.0f);
    TweenLocalScale(other, 3.0f, 0.1f).OnComplete([&] { ++otherCompletions; });
    EXPECT_EQ(KillTweensOf(node, c.complete), 2);
    EXPECT_EQ(node->localScale, glm::vec3(c.expectedScale));
    EXPECT_EQ(completions, c.expectedCompletions);
    // 70 frames exceed the 1 s duration, so a tween that survived the kill would show here.
    Frames(70);
    EXPECT_EQ(node->localScale, glm::vec3(c.expectedScale));
    EXPECT_EQ(completions, c.expectedCompletions);
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_EQ(KillTweensOf(node), 0);
  }
}

TEST_F(TweenTest, TweensOfAComponentTargetStopWithIt) {
  // A getter/setter tween whose setter reaches into a component: target it at the component.
  struct Label : Component {
    float alpha = 1.0f;
  };
  auto* label = root->AddChild("Label")->AddComponent<Label>();
  bool completed = false;
  TweenTo([label] { return label->alpha; }, [label](float v) { label->alpha = v; }, 0.0f, 0.5f)
      .SetTarget(label)
      .OnComplete([&] { completed = true; });
  Frames(5);
  engine->Destroy(label->GetNode());
  Frames(60);  // the setter would write into freed memory if the tween went on
  EXPECT_FALSE(completed);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyedNodeEndsItsTweensQuietly) {
  Node* node = root->AddChild("Coin");
  bool completed = false;
  Tween t = TweenLocalPosition(node, glm::vec3(5.0f), 0.5f).OnComplete([&] { completed = true; });
  float speed = 1.0f;
  TweenTo(node, &speed, 0.0f, 0.5f);
  Frames(3);
  engine->Destroy(node);
  Frames(60);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
  float scaled = 0.0f;
  float unscaled = 0.0f;
  TweenTo(nullptr, &scaled, 1.0f, 0.5f);
  TweenTo(nullptr, &unscaled, 1.0f, 0.5f).SetUpdate(TweenTime::UNSCALED);
  // A time scale of 0 stops scaled time, so only the UNSCALED tween advances. Back at 1, the other
  // still needs its full duration, having made no progress.
  Time::SetTimeScale(0.0f);
  Frames(31);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  Time::SetTimeScale(1.0f);
  Frames(31);
  EXPECT_EQ(scaled, 1.0f);

  // A game may make real time the default for everything it tweens.
  TweenManager::Get().SetDefaultTime(TweenTime::UNSCALED);
  float menu = 0.0f;
  TweenTo(nullptr, &menu, 1.0f, 0.5f);
  Time::SetTimeScale(0.0f);
  Frames(31);
  EXPECT_EQ(menu, 1.0f);
}

// At frame 18 the 0.3 s tween completes and its callback kills second in mid-run, then starts a
// tween with no target, independent of the node. That one needs 6 frames; 7 are run.
TEST_F(TweenTest, CompletionMayStartKillOrCompleteTweens) {
  Node* node = root->AddChild("Dialog");
  float other = 0.0f;
  Tween second = TweenTo(node, &other, 5.0f, 2.0f);
  int hidden = 0;
  TweenLocalScale(node, 0.0001f, 0.3f).SetEase(Ease::IN_BACK).OnComplete([&] {
    // Hide end: the dialog is destroyed, stopping every tween on it, then a fade starts.
    KillTweensOf(node);
    TweenTo(nullptr, &other, -1.0f, 0.1f).OnComplete([&] { ++hidden; });
  });
  Frames(18);
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(hidden, 0);
  Frames(7);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(other, -1.0f);
}

// The loops take 0.25 s each, 2 to 4 and back. At the turn one frame is worth 2/15, about 0.133,
// hence the tolerance of 0.15.
TEST_F(TweenTest, YoyoLoopsEndWhereTheyStarted) {
  float value = 2.0f;
  TweenTo(nullptr, &value, 4.0f, 0.25f).SetLoops(2, LoopType::YOYO).SetEase(Ease::LINEAR);
  Frames(15);
  EXPECT_NEAR(value, 4.0f, 0.15f);
  Frames(16);
  EXPECT_EQ(value, 2.0f);
}

// The punch of 0.2 bounds the swing to 1.2 above and, at elasticity 1, to 0.8 below; at elasticity
// 0 it must not drop under the start. The checks at 1.1 and 0.95 catch a punch that hardly moves.
TEST_F(TweenTest, PunchSwingsAboutTheStartAndReturnsToIt) {
  struct Case {
    float elasticity;
    float lowest;  // lowest scale allowed during the punch
  };
  for (Case c : {Case{1.0f, 0.8f}, Case{0.0f, 1.0f}}) {
    Node* node = root->AddChild("Reward");
    PunchScale(node, glm::vec3(0.2f), 0.5f, 10, c.elasticity);
    float lo = 1.0f;
    float hi = 1.0f;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      lo = std::min(lo, node->localScale.x);
      hi = std::max(hi, node->localScale.x);
    }
    EXPECT_EQ(node->localScale, glm::vec3(1.0f));
    EXPECT_LE(hi, 1.2f + 1e-4f);
    EXPECT_GT(hi, 1.1f);
    EXPECT_GE(lo, c.lowest - 1e-4f);
    if (c.elasticity > 0.0f) {
      EXPECT_LT(lo, 0.95f);
    }
  }
}

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToOtherCode) {
  Node* node = root->AddChild("Strip");
  node->localPosition = glm::vec3(3.0f, -100.0f, 0.0f);
  TweenLocalMoveY(node, 0.0f, 0.3f);
  Frames(5);
  node->localPosition.x = 7.0f;
  Frames(20);
  EXPECT_EQ(node->localPosition, glm::vec3(7.0f, 0.0f, 0.0f));
}

// The tweens last 10 s, so none ends while counting, and two frames run first to keep start-up
// work out of the count. The vector has its full size before element addresses are taken, which
// keeps the pointers valid.
TEST_F(TweenTest, RunningTweensAllocateNothing) {
  std::vector<float> values(200, 0.0f);
  for (float& v : values) TweenTo(nullptr, &v, 1.0f, 10.0f);
  for (int i = 0; i < 100; ++i) TweenLocalScale(root->AddChild("N"), 2.0f, 10.0f);
  Frames(2);
  allocations = 0;
  counting = true;
  Frames(30);
  counting = false;
  EXPECT_EQ(allocations, 0);
}

}  // namespace
