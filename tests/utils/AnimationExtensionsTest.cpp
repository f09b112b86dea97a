/*
 * Runs the animation helpers and the event handler on a live scene in which a dialog node carries
 * the Animation and its Panel child is scaled by the clips. Lookups are called directly and answer
 * null or -1 when nothing matches; helpers that wait are started as routines on a component
 * outside the dialog and advanced with Frames. Panel's localScale.x is the common witness: its
 * value tells which clip was sampled and how far it has run. The frame counts rest on steps of
 * 1/60 s, so a half-second clip takes 30 frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/task/Routine.h"
#include "tests/support/EngineFixture.h"
#include "utils/AnimationEventHandler.h"
#include "utils/AnimationExtensions.h"

using namespace engine;
using Morvane::Utils::AnimationExtensions;

namespace {

AnimationEvent Event(float time, std::string name, int value = 0) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(name);
  e.intParameter = value;
  return e;
}

class AnimationExtensionsTest : public testing_support::EngineFixture {
 protected:
  Node* dialog = nullptr;
  Node* panel = nullptr;
  Animation* animation = nullptr;
  Component* owner = nullptr;  // runs the routines, as a dialog would

  void SetUp() override {
    Node* root = MakeRoot();
    // Sits on the root rather than on the dialog, so routines keep their runner when a test
    // destroys the dialog.
    owner = root->AddComponent<Component>();
    dialog = root->AddChild("DialogGameOver");
    panel = dialog->AddChild("Panel");
    animation = dialog->AddComponent<Animation>();
    // Added first, so this is state 0 and the default clip. It starts at 0.5 and the other at 1.0,
    // which lets a test tell their first frames apart.
    animation->AddClip(Clip("GameOverRestartShow", 0.5f, 1.0f));
    animation->AddClip(Clip("GameOverHide", 1.0f, 0.0f));
  }

  // Panel's scale runs from `from` to `to` over `length` seconds.
  static std::shared_ptr<AnimationClip> Clip(const std::string& name, float from, float to, float length = 0.5f) {
    auto clip = std::make_shared<AnimationClip>(name);
    // The target is named relative to the node that holds the Animation, so "Panel" finds the
    // dialog's child.
    clip->SetCurve("Panel", AnimatedProperty::LOCAL_SCALE_X, AnimationCurve::Linear(0, from, length, to));
    return clip;
  }
};

TEST_F(AnimationExtensionsTest, StatesByPosition) {
  EXPECT_EQ(AnimationExtensions::GetDefaultAnimationState(animation), AnimationExtensions::GetState(animation, 0));
  EXPECT_EQ(AnimationExtensions::GetState(animation, 0)->Name(), "GameOverRestartShow");
  EXPECT_EQ(AnimationExtensions::GetState(animation, 1)->Name(), "GameOverHide");
  EXPECT_EQ(AnimationExtensions::GetState(animation, 2), nullptr);  // index equal to the clip count
  EXPECT_EQ(AnimationExtensions::GetState(animation, -1), nullptr);
  Animation* empty = panel->AddComponent<Animation>();
  EXPECT_EQ(AnimationExtensions::GetDefaultAnimationState(empty), nullptr);
  EXPECT_EQ(AnimationExtensions::GetState(empty, 0), nullptr);
  EXPECT_EQ(AnimationExtensions::GetDefaultAnimationState(nullptr), nullptr);
}

TEST_F(AnimationExtensionsTest, EventSearchesTakeTheFirstMatchInClipOrder) {
  AnimationClip clip("Timeline", 2.0f);
  clip.AddEvent(Event(0.0f, "Show", 1));
  clip.AddEvent(Event(0.5f, "Tick", 1));
  clip.AddEvent(Event(1.0f, "Tick", 2));
  clip.AddEvent(Event(1.5f, "Tick", 1));
  clip.AddEvent(Event(1.8f, "tick", 3));
  // Name and parameter must both match. A miss is -1 because 0 is a valid time, as this event
  // shows.
  EXPECT_EQ(AnimationExtensions::GetEventTime(&clip, "Show", 1), 0.0f);
  EXPECT_EQ(AnimationExtensions::GetEventTime(&clip, "Tick", 1), 0.5f);
  EXPECT_EQ(AnimationExtensions::GetEventTime(&clip, "Tick", 2), 1.0f);
  EXPECT_EQ(AnimationExtensions::GetEventTime(&clip, "Tick", 3), -1.0f);  // only "tick": exact case
  EXPECT_EQ(AnimationExtensions::GetEventTime(&clip, "Missing", 0), -1.0f);
  // Results point into the clip's own event list, so they are compared by address and not by
  // content.
  EXPECT_EQ(AnimationExtensions::GetEvent(&clip, "Tick", 2), &clip.Events()[2]);
  EXPECT_EQ(AnimationExtensions::GetFirstEvent(&clip, "Tick"), &clip.Events()[1]);
  EXPECT_EQ(AnimationExtensions::GetFirstEvent(&clip, "Nope"), nullptr);
  EXPECT_EQ(AnimationExtensions::GetEventBetween(&clip, "Tick", 0.6f, 1.0f), &clip.Events()[2]);  // ends included
  EXPECT_EQ(AnimationExtensions::GetEventBetween(&clip, "Tick", 1.5f, 1.5f), &clip.Events()[3]);
  // Only "tick" at 1.8 lies in this span, and its case differs.
  EXPECT_EQ(AnimationExtensions::GetEventBetween(&clip, "Tick", 1.6f, 2.0f), nullptr);
  EXPECT_EQ(AnimationExtensions::GetEventTime(nullptr, "Tick", 1), -1.0f);
}

TEST_F(AnimationExtensionsTest, ResetLeavesTheFirstFrameOfTheDefaultClipStopped) {
  animation->Play("GameOverHide");
  // 20 frames are a third of a second, so the scale is near 0.33, a value Reset cannot leave
  // behind by accident.
  Frames(20);
  EXPECT_LT(panel->localScale.x, 1.0f);
  AnimationExtensions::Reset(animation);
  EXPECT_EQ(panel->localScale.x, 0.5f);  // GameOverRestartShow at 0
  EXPECT_FALSE(animation->IsPlaying());
  // More frames would move the scale if a clip were still running.
  Frames(5);
  EXPECT_EQ(panel->localScale.x, 0.5f);
}

TEST_F(AnimationExtensionsTest, WhilePlayingEndsOneFrameAfterTheAnimationStops) {
  RoutineHandle idle = StartRoutine(owner, AnimationExtensions::WhilePlaying(animation));
  EXPECT_TRUE(IsRoutineRunning(idle));
  Frames(1);
  EXPECT_FALSE(IsRoutineRunning(idle));  // nothing was playing: one frame

  animation->Play("GameOverHide");
  RoutineHandle wait = StartRoutine(owner, AnimationExtensions::WhilePlaying(animation));
  int frames = 0;
  // The bound of 100 ends the loop even if the routine never does.
  while (IsRoutineRunning(wait) && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 30);  // the half-second clip ends on frame 30; the routine sees it then
}

TEST_F(AnimationExtensionsTest, PlayAndWaitPlaysTheDefaultClipOnceAndStopsTheOthers) {
  // A looping default clip would never stop by itself; the routine must still end after one pass.
  animation->GetState("GameOverRestartShow")->wrapMode = WrapMode::LOOP;
  animation->Play("GameOverHide");
  RoutineHandle h = StartRoutine(owner, AnimationExtensions::PlayAndWait(animation, 3.0f));
  // No frame has run yet: starting the routine already carries it up to its first wait, with the
  // other clip stopped.
  EXPECT_FALSE(animation->IsPlaying("GameOverHide"));
  EXPECT_TRUE(animation->IsPlaying("GameOverRestartShow"));
  // One frame short of the end: 0.5 + 0.5 * 29 / 30 is about 0.983.
  Frames(29);
  EXPECT_TRUE(IsRoutineRunning(h));
  EXPECT_NEAR(panel->localScale.x, 0.5f + 0.5f * 29 / 30.0f, 1e-3f);  // speed is not applied
  Frames(1);
  EXPECT_FALSE(IsRoutineRunning(h));
  EXPECT_EQ(panel->localScale.x, 1.0f);
}

TEST_F(AnimationExtensionsTest, PlayDelayedShowsTheFirstFrameWhileWaiting) {
  // Neither clip yields 7, so a change to 0.5 proves that the first frame was applied.
  panel->localScale.x = 7.0f;
  StartRoutine(owner, AnimationExtensions::PlayDelayed(animation, 0.5f, true));
  EXPECT_EQ(panel->localScale.x, 0.5f);
  EXPECT_FALSE(animation->IsPlaying());
  Frames(29);
  EXPECT_FALSE(animation->IsPlaying());
  Frames(1);
  EXPECT_TRUE(animation->IsPlaying("GameOverRestartShow"));

  // Stopped again so that the second half starts from an idle Animation.
  animation->Stop();
  panel->localScale.x = 7.0f;
  StartRoutine(owner, AnimationExtensions::PlayDelayed(animation, 0.5f, false));
  EXPECT_EQ(panel->localScale.x, 7.0f);
  Frames(30);
  EXPECT_TRUE(animation->IsPlaying("GameOverRestartShow"));
}

TEST_F(AnimationExtensionsTest, PlayDelayedByNameAndADestroyedAnimation) {
  StartRoutine(owner, AnimationExtensions::PlayDelayed(animation, "GameOverHide", 0.25f));
  // 0.25 s are 15 frames, so nothing plays after 14.
  Frames(14);
  EXPECT_FALSE(animation->IsPlaying());
  Frames(1);
  EXPECT_TRUE(animation->IsPlaying("GameOverHide"));

  RoutineHandle late = StartRoutine(owner, AnimationExtensions::PlayDelayed(animation, "GameOverHide", 0.25f));
  // GameOverHide has just begun and needs 30 frames. The 20 run below cannot finish it, so this
  // routine ends only because the Animation is gone.
  RoutineHandle waiting = StartRoutine(owner, AnimationExtensions::WhilePlaying(animation));
  engine->Destroy(dialog);
  Frames(20);
  EXPECT_FALSE(IsRoutineRunning(late));
  EXPECT_FALSE(IsRoutineRunning(waiting));
}

TEST_F(AnimationExtensionsTest, HandlerStopsTheAnimationAndHidesItsObjectAtTheClipsEnd) {
  auto* handler = dialog->AddComponent<AnimationEventHandler>();
  EXPECT_EQ(handler->Animation(), animation);
  auto clip = Clip("Blink", 1.0f, 0.0f);
  // Looping, so the clip cannot stop by itself and the stop must come from the event.
  clip->wrapMode = WrapMode::LOOP;
  // Placed exactly on the clip's end: the event has to fire there and not be lost when the clip
  // wraps round.
  clip->AddEvent(Event(0.5f, "StopAndDisableObject"));
  animation->AddClip(clip);
  animation->Play("Blink");
  Frames(30);
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_FALSE(log.HasFragment("has no receiver"));
}

}  // namespace
