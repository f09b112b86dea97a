/*
 * Plays clips on a small Dialog and Panel tree frame by frame, then checks the pose, the play
 * state and the events fired. Most tests build their clips with one helper that moves Panel and
 * places numbered pings along the way. The animation on Dialog sends named events to the receiver
 * on the same node, which writes them to the fixture's journal, so the journal shows both which
 * events fired and in what order. A default frame is 1/60 s, so 30 frames are half a second of
 * clip time at speed 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Answers the events named "Ping" and "Stop" on the animated node.
struct Receiver : Component, AnimationEventListener {
  // Not owned, and dereferenced without a null check: it must be set before the first event
  // arrives, which SetUp does.
  std::vector<std::string>* journal = nullptr;
  // The return value says whether the event was handled. Returning false for other names is what
  // lets the "has no receiver" message be tested.
  bool OnAnimationEvent(const AnimationEvent& e) override {
    if (e.functionName == "Ping") {
      journal->push_back("ping" + std::to_string(e.intParameter));
      return true;
    }
    if (e.functionName == "Stop") {
      journal->push_back("stop");
      // Stops the animation from inside its own event dispatch, so the component has to cope with
      // its state changing while it walks the events.
      GetNode()->GetComponent<Animation>()->Stop();
      return true;
    }
    return false;
  }
};

class AnimationTest : public testing_support::EngineFixture {
 protected:
  Node* dialog = nullptr;
  Node* panel = nullptr;
  Animation* animation = nullptr;
  std::vector<std::string> journal;

  // The receiver shares Dialog with the animation, and Panel is a direct child, so the curve path
  // "Panel" resolves from the animated node.
  void SetUp() override {
    dialog = MakeRoot()->AddChild("Dialog");
    panel = dialog->AddChild("Panel");
    animation = dialog->AddComponent<Animation>();
    dialog->AddComponent<Receiver>()->journal = &journal;
  }

  // A one-second clip moving Panel's x from 0 to 10, with a ping at 0, 0.5 and 1.
  std::shared_ptr<AnimationClip> Clip(const std::string& name, WrapMode mode = WrapMode::DEFAULT) {
    // Each call makes a new clip, so a test can add a second one under the same name to replace
    // the first.
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("Panel", AnimatedProperty::LOCAL_POSITION_X, AnimationCurve::Linear(0, 0, 1, 10));
    clip->wrapMode = mode;
    for (int i = 0; i < 3; ++i) {
      AnimationEvent e;
      e.time = i * 0.5f;
      e.functionName = "Ping";
      // The parameter numbers the pings by time: 0 s gives "ping0", 0.5 s "ping1" and 1 s "ping2".
      e.intParameter = i;
      clip->AddEvent(e);
    }
    return clip;
  }
};

TEST_F(AnimationTest, AOnceClipPlaysToItsLastFrameThenStopsAndRewinds) {
  animation->AddClip(Clip("GameOverShow"));
  ASSERT_TRUE(animation->Play("GameOverShow"));
  EXPECT_TRUE(animation->IsPlaying());
  Frames(30);
  EXPECT_NEAR(panel->localPosition.x, 5.0f, 1e-3f);
  EXPECT_NEAR(animation->GetState("GameOverShow")->NormalizedTime(), 0.5f, 1e-4f);
  EXPECT_TRUE(animation->IsPlaying("GameOverShow"));
  Frames(30);
  // The last frame is sampled before the stop, so x is exactly 10 even though the state's time has
  // already gone back to 0.
  EXPECT_EQ(panel->localPosition.x, 10.0f);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(animation->GetState("GameOverShow")->time, 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"ping0", "ping1", "ping2"}));
  Frames(10);
  EXPECT_EQ(panel->localPosition.x, 10.0f);  // stopping leaves the pose
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(AnimationTest, WrapModesBeyondTheEnd) {
  struct Case {
    WrapMode mode;
    float expectedX;  // after 1.25 s
    bool playing;
    std::vector<std::string> events;
  };
  // After 1.25 s a loop is 0.25 s into its second pass: x is 2.5 and ping0 has fired again.
  // Ping-pong is at 0.75 on the way back, so x is 7.5, and ping1 is not due again until 1.5 s.
  // CLAMP_FOREVER holds the end and still counts as playing, unlike ONCE.
  const Case cases[] = {
      {WrapMode::LOOP, 2.5f, true, {"ping0", "ping1", "ping2", "ping0"}},
      {WrapMode::PING_PONG, 7.5f, true, {"ping0", "ping1", "ping2"}},
      {WrapMode::CLAMP_FOREVER, 10.0f, true, {"ping0", "ping1", "ping2"}},
      {WrapMode::ONCE, 10.0f, false, {"ping0", "ping1", "ping2"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    // The name is the same in every round, so this replaces the previous round's clip.
    animation->AddClip(Clip("Clip", c.mode));
    animation->Play("Clip");
    Frames(75);
    EXPECT_NEAR(panel->localPosition.x, c.expectedX, 1e-3f) << static_cast<int>(c.mode);
    EXPECT_EQ(animation->IsPlaying(), c.playing) << static_cast<int>(c.mode);
    EXPECT_EQ(journal, c.events) << static_cast<int>(c.mode);
    // Three of the modes are still playing here. Without the stop, the next round could start from
    // a state already under way.
    animation->Stop();
  }
}

TEST_F(AnimationTest, PingPongCallsEventsOnTheWayBackToo) {
  animation->AddClip(Clip("Hint", WrapMode::PING_PONG));
  animation->Play("Hint");
  Frames(121);  // forwards, backwards, and a step into the third pass
  // The turning point at 1 s calls ping2 once, not once per direction, and ping0 at 2 s is
  // likewise not repeated as the third pass begins.
  EXPECT_EQ(journal, (std::vector<std::string>{"ping0", "ping1", "ping2", "ping1", "ping0"}));
}

TEST_F(AnimationTest, PlayStopsOtherClipsAndDoesNotRewindAPlayingOne) {
  animation->AddClip(Clip("A"));
  animation->AddClip(Clip("B"));
  animation->Play("A");
  Frames(10);
  animation->Play("A");
  // Ten frames in, the second Play has left the time at 10/60 s; a restart would have put it back
  // to 0.
  EXPECT_NEAR(animation->GetState("A")->time, 10 / 60.0f, 1e-4f);
  animation->Play("B");
  EXPECT_FALSE(animation->IsPlaying("A"));
  EXPECT_EQ(animation->GetState("A")->time, 0.0f);
  EXPECT_TRUE(animation->IsPlaying("B"));
  // A failed Play only logs: clip B, started before it, must keep running.
  EXPECT_FALSE(animation->Play("Missing"));
  EXPECT_TRUE(log.HasFragment("Missing could not be played"));
  EXPECT_TRUE(animation->IsPlaying("B"));
}

TEST_F(AnimationTest, TheFirstClipIsTheDefaultUnlessAnotherIsChosen) {
  EXPECT_FALSE(animation->Play());
  EXPECT_EQ(animation->DefaultClip(), nullptr);
  animation->AddClip(Clip("Show"));
  animation->AddClip(Clip("Hide"));
  EXPECT_EQ(animation->DefaultClip()->Name(), "Show");
  EXPECT_TRUE(animation->SetDefaultClip("Hide"));
  // An unknown name is refused and leaves "Hide" as the default, which the Play below confirms.
  EXPECT_FALSE(animation->SetDefaultClip("Nope"));
  animation->Play();
  EXPECT_TRUE(animation->IsPlaying("Hide"));
  EXPECT_EQ(animation->States()[0]->Name(), "Show");  // states keep the order clips were added
}

TEST_F(AnimationTest, RewindSampleAndNormalisedTimePoseWithoutEvents) {
  // The reset of a dialog's animation: first frame of the default clip, stopped.
  animation->AddClip(Clip("Show"));
  animation->Play();
  Frames(40);
  animation->Rewind();
  animation->Play();
  animation->DefaultState()->SetNormalizedTime(0.0f);
  animation->Sample();
  // Stop comes after Sample because stopping keeps whatever pose was last written, here the first
  // frame with x at 0.
  animation->Stop();
  EXPECT_EQ(panel->localPosition.x, 0.0f);
  EXPECT_FALSE(animation->IsPlaying());
  journal.clear();
  animation->Play();
  // Jumping to 0.75 passes the pings at 0 and 0.5, but setting the time and sampling only pose the
  // node, so the journal stays empty.
  animation->DefaultState()->SetNormalizedTime(0.75f);
  animation->Sample();
  EXPECT_NEAR(panel->localPosition.x, 7.5f, 1e-4f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(AnimationTest, SpeedAndRealTime) {
  animation->AddClip(Clip("Show"));
  animation->unscaledTime = true;
  animation->Play();
  animation->DefaultState()->speed = 2.0f;
  Time::SetTimeScale(0.0f);
  // 15 frames are 0.25 s of real time, doubled by the speed to 0.5 s, so x reaches 5 although the
  // time scale is 0.
  Frames(15);
  EXPECT_NEAR(panel->localPosition.x, 5.0f, 1e-3f);
  // Back on scaled time, the zero scale freezes the clip and x stays at 5.
  animation->unscaledTime = false;
  Frames(10);
  EXPECT_NEAR(panel->localPosition.x, 5.0f, 1e-3f);
}

TEST_F(AnimationTest, EventsGoToCallbacksOrListenersAndAStopEndsThePass) {
  auto clip = std::make_shared<AnimationClip>("Hide");
  clip->SetCurve("Panel", AnimatedProperty::LOCAL_SCALE_X, AnimationCurve::Linear(0, 1, 0.5f, 0));
  AnimationEvent callback;
  callback.time = 0.1f;
  callback.callback = [this] { journal.push_back("callback"); };
  clip->AddEvent(callback);
  AnimationEvent unknown;
  unknown.time = 0.2f;
  // The receiver is asked but returns false for this name, which leads to the logged message;
  // playback goes on to the stop event.
  unknown.functionName = "Nobody";
  clip->AddEvent(unknown);
  AnimationEvent stop;
  stop.time = 0.3f;
  stop.functionName = "Stop";
  clip->AddEvent(stop);
  AnimationEvent after;
  // Same time as the stop but added after it. Its ping must not appear, since the stop ends the
  // pass over the remaining events.
  after.time = 0.3f;
  after.functionName = "Ping";
  clip->AddEvent(after);
  animation->AddClip(clip);
  animation->Play();
  Frames(60);
  EXPECT_EQ(journal, (std::vector<std::string>{"callback", "stop"}));
  EXPECT_TRUE(log.Has("AnimationEvent 'Nobody' on animation 'Dialog' has no receiver"));
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_NEAR(panel->localScale.x, 0.4f, 0.02f);  // stopped where the event was
}

TEST_F(AnimationTest, ClipsDriveRotationActivityAndAnyFloat) {
  auto clip = std::make_shared<AnimationClip>("Bump", 1.0f);
  clip->SetCurve("Panel", AnimatedProperty::LOCAL_EULER_Y, AnimationCurve::Linear(0, 0, 1, 90));
  clip->SetCurve("Panel/Badge", AnimatedProperty::ACTIVE, AnimationCurve::Steps({{0, 1}, {0.5f, 0}}));
  float alpha = 1.0f;
  // The setter writes to a local variable by reference, so the clip must not be evaluated after
  // this test returns.
  clip->SetCurve("", [&alpha](Node&, float v) { alpha = v; }, AnimationCurve::Linear(0, 1, 1, 0));
  // The clip already names "Panel/Badge", but the node is only created here: the path needs to
  // resolve once playback starts, not when the curve is set.
  Node* badge = panel->AddChild("Badge");
  panel->SetLocalEulerAngles({20, 0, 0});
  animation->AddClip(clip);
  animation->Play();
  // A quarter of the clip: y is 90 * 0.25 = 22.5 and alpha is 1 - 0.25. The 30 further frames
  // below reach 0.75 s, past the step that switches the badge off.
  Frames(15);
  EXPECT_NEAR(panel->LocalEulerAngles().y, 22.5f, 1e-2f);
  EXPECT_NEAR(panel->LocalEulerAngles().x, 20.0f, 1e-2f);  // the unkeyed axes stay
  EXPECT_TRUE(badge->ActiveSelf());
  EXPECT_NEAR(alpha, 0.75f, 1e-3f);
  Frames(30);
  EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(AnimationTest, AnEventMayReplaceThePlayingClipOrPlayAnother) {
  auto hide = std::make_shared<AnimationClip>("Hide", 0.0f);  // no length: one frame
  AnimationEvent done;
  done.callback = [this] { journal.push_back("hidden"); };
  hide->AddEvent(done);
  auto show = Clip("Show");
  AnimationEvent swap;
  // Added last, yet due between ping0 at 0 s and ping1 at 0.5 s: events fire by time, not by the
  // order they were added.
  swap.time = 0.25f;
  swap.callback = [this, hide] {
    journal.push_back("swap");
    animation->AddClip(Clip("Show"));  // replaces the clip being played
    animation->Play("Hide");
  };
  show->AddEvent(swap);
  animation->AddClip(show);
  animation->AddClip(hide);
  animation->Play("Show");
  // 40 frames are about 0.67 s, long enough for ping1 to show up if the replaced clip were still
  // running.
  Frames(40);
  EXPECT_EQ(journal, (std::vector<std::string>{"ping0", "swap", "hidden"}));
  EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, DestroyedAnimatedNodesAreSkipped) {
  animation->AddClip(Clip("Show", WrapMode::LOOP));
  animation->Play();
  // These frames write to Panel, so the animation has its target at hand before the node is
  // destroyed.
  Frames(5);
  engine->Destroy(panel);
  Frames(5);  // the cached target is gone; nothing is written to it
  EXPECT_TRUE(animation->IsPlaying());
}

}  // namespace
