/*
 * Checks sequences, timelines that run tweens, intervals and callbacks. A sequence is filled
 * first, does nothing until Play, and is then moved on by engine frames until it completes, is
 * killed or loses its target. Callbacks push names into a shared list, and the tests compare that
 * list, the animated values and the elapsed time. The TweenManager's active count shows that
 * nothing is left running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SequenceTest : public testing_support::EngineFixture {
 protected:
  Node* root = nullptr;
  std::vector<std::string> events;
  void SetUp() override { root = MakeRoot(); }
  // Steps frame by frame until `count` events were recorded (or the limit), returning the time.
  double RunUntil(size_t count, int limit = 600) {
    // The limit keeps a missing event from looping forever; the caller's time check then fails
    // instead.
    for (int i = 0; i < limit && events.size() < count; ++i) Frames(1);
    return Time::TimeSinceStart();
  }
};

TEST_F(SequenceTest, WaitsForPlayThenRunsItsItemsInOrderWithTheirIntervals) {
  // The reward presentation: an interval, a slide in, a count-up, a slide out, callbacks.
  Node* strip = root->AddChild("TimeHolder");
  strip->localPosition.y = -50.0f;
  float reward = 50.0f;
  Sequence seq = NewSequence();
  seq.AppendInterval(1.0f);
  seq.Append(TweenLocalMoveY(strip, 0.0f, 0.3f).OnComplete([&] { events.push_back("in"); }));
  seq.Append(TweenTo(nullptr, &reward, 57.0f, 1.0f).OnComplete([&] { events.push_back("counted"); }));
  seq.Append(TweenLocalMoveY(strip, -50.0f, 0.3f).OnComplete([&] { events.push_back("out"); }));
  seq.AppendCallback([&] { events.push_back("paused"); });
  seq.OnComplete([&] { events.push_back("done"); });
  // 1.0 + 0.3 + 1.0 + 0.3 seconds; callbacks take up no time.
  EXPECT_NEAR(seq.Duration(), 2.6f, 1e-5f);

  Frames(120);  // not played yet
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(strip->localPosition.y, -50.0f);

  // Taken after the idle frames, so the times below count from Play.
  const double start = Time::TimeSinceStart();
  seq.Play();
  // The interval of 1.0 s and the slide of 0.3 s. The tolerance is there because events can only
  // fire on whole frames.
  EXPECT_NEAR(RunUntil(1) - start, 1.3, 0.02);
  EXPECT_EQ(strip->localPosition.y, 0.0f);
  EXPECT_NEAR(RunUntil(2) - start, 2.3, 0.02);
  EXPECT_EQ(reward, 57.0f);
  // The end of the last slide, the callback and the completion all lie at 2.6 s, so the wait is
  // for all five events.
  EXPECT_NEAR(RunUntil(5) - start, 2.6, 0.02);
  EXPECT_EQ(strip->localPosition.y, -50.0f);  // the second move started from where the first ended
  EXPECT_EQ(events, (std::vector<std::string>{"in", "counted", "out", "paused", "done"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ALongFrameRunsEverythingItPassesInTimelineOrder) {
  float value = 0.0f;
  Sequence seq = NewSequence();
  // The label records the value at the moment of completion. "a=1" shows that this tween reached
  // its end before a later one touched the same float.
  seq.Append(TweenTo(nullptr, &value, 1.0f, 0.1f).OnComplete([&] { events.push_back("a=" + std::to_string(int(value))); }));
  seq.AppendCallback([&] { events.push_back("cb"); });
  seq.Append(TweenTo(nullptr, &value, 3.0f, 0.1f).OnComplete([&] { events.push_back("b=" + std::to_string(int(value))); }));
  // Insert places the tween at an absolute time, here beside the first one, whatever was appended
  // before. It has no length, so the timeline stays at 0.2 s.
  seq.Insert(0.0f, TweenTo(nullptr, &value, 0.0f, 0.0f).OnComplete([&] { events.push_back("first"); }));
  seq.Play();
  Frames(1, 0.2f);  // one frame covering the whole timeline
  // Items starting together run in the order they were added.
  EXPECT_EQ(events, (std::vector<std::string>{"a=1", "first", "cb", "b=3"}));
  EXPECT_EQ(value, 3.0f);
}

TEST_F(SequenceTest, KillStopsTheRestAndKillTweensOfReachesItems) {
  Node* claim = root->AddChild("ClaimHolder");
  Node* ad = root->AddChild("AdHolder");
  float claimAlpha = 0.0f;
  float adAlpha = 0.0f;
  Sequence seq = NewSequence();
  seq.Append(TweenTo(ad, &adAlpha, 1.0f, 0.3f));
  seq.Append(TweenTo(claim, &claimAlpha, 1.0f, 0.3f));
  seq.AppendCallback([&] { events.push_back("late"); });
  seq.Play();
  Frames(9);
  // The multiply tap: the sequence is killed and the claim fades out from where it stands.
  KillTweensOf(ad);
  // Nine frames were too few for the 0.3 s fade, so the value stands part of the way.
  const float frozen = adAlpha;
  Frames(12);
  EXPECT_EQ(adAlpha, frozen);  // the killed item stays where it was; the rest goes on
  EXPECT_GT(claimAlpha, 0.0f);
  seq.Kill();
  const float claimNow = claimAlpha;
  Frames(60);
  EXPECT_EQ(claimAlpha, claimNow);
  // The callback lay at the very end of the timeline, which the killed sequence never reached.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestAtOnce) {
  float value = 0.0f;
  Sequence seq = NewSequence();
  seq.AppendInterval(5.0f);
  seq.Append(TweenTo(nullptr, &value, 4.0f, 1.0f));
  seq.AppendCallback([&] { events.push_back("cb"); });
  seq.OnComplete([&] { events.push_back("done"); });
  seq.Play();
  Frames(2);
  // Two frames in, the sequence is still inside its 5 s interval. Completing has to skip the rest
  // of it, bring the tween to its end value and run both callbacks in order.
  seq.Kill(true);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"cb", "done"}));
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
  float value = 0.0f;
  Sequence seq = NewSequence();
  seq.AppendCallback([&] {
    events.push_back("cb");
    // The kill arrives while the sequence is in the middle of running its items. The tween that
    // follows at the same moment must not start, so the value stays 0.
    seq.Kill();
  });
  seq.Append(TweenTo(nullptr, &value, 1.0f, 0.1f));
  seq.Play();
  Frames(20);
  EXPECT_EQ(events, std::vector<std::string>{"cb"});
  EXPECT_EQ(value, 0.0f);
}

TEST_F(SequenceTest, RejectsTweensThatCannotJoin) {
  float value = 0.0f;
  Tween running = TweenTo(nullptr, &value, 1.0f, 1.0f);
  Frames(2);  // started: it can no longer be placed on a timeline
  Sequence seq = NewSequence();
  seq.Append(running);
  EXPECT_TRUE(log.HasFragment("only a new tween"));
  // A refused tween adds no length, so the timeline is as empty as before.
  EXPECT_EQ(seq.Duration(), 0.0f);
  Sequence other = NewSequence();
  Tween fresh = TweenTo(nullptr, &value, 2.0f, 1.0f);
  other.Append(fresh);
  // A tween can belong to one sequence only. The second append is refused and the first owner
  // keeps its full second.
  seq.Append(fresh);  // already taken
  EXPECT_EQ(seq.Duration(), 0.0f);
  EXPECT_EQ(other.Duration(), 1.0f);
}

TEST_F(SequenceTest, ASequenceTargetedAtADialogStopsWithIt) {
  Node* dialog = root->AddChild("DialogLevelEnd");
  float value = 0.0f;
  Sequence seq = NewSequence();
  seq.Append(TweenTo(nullptr, &value, 1.0f, 1.0f));
  seq.AppendCallback([&] { events.push_back("cb"); });
  // The tween itself has no target, so this is the only link between the sequence and the dialog.
  seq.SetTarget(dialog);
  seq.Play();
  Frames(10);
  // The sequence counts as one, without its items.
  EXPECT_EQ(KillTweensOf(dialog), 1);
  EXPECT_FALSE(seq.IsActive());
  Sequence again = NewSequence();
  again.Append(TweenTo(nullptr, &value, 5.0f, 1.0f));
  again.SetTarget(dialog);
  again.Play();
  Frames(10);
  // This time there is no explicit kill: the loss of the target has to stop the sequence. Left
  // alone, the one-second tween would reach 5 within the frames that follow.
  engine->Destroy(dialog);
  Frames(60);
  EXPECT_LT(value, 5.0f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(SequenceTest, UnscaledSequenceDrivesItsItemsInRealTime) {
  float value = 0.0f;
  Sequence seq = NewSequence();
  seq.Append(TweenTo(nullptr, &value, 1.0f, 0.5f));
  // The items follow the sequence's clock, although the tween was never set to unscaled time
  // itself.
  seq.SetUpdate(TweenTime::UNSCALED);
  seq.Play();
  Time::SetTimeScale(0.0f);
  // Enough frames for 0.5 s of real time; at time scale zero a scaled tween would not have moved.
  Frames(31);
  EXPECT_EQ(value, 1.0f);
}

}  // namespace
