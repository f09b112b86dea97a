#include "content/ui/DialogAnimations.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace content::DialogAnimations {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;

// Puts one curve on both axes, so the target grows and shrinks without distortion; Z is left as it
// is.
void Scale(AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
  clip.SetCurve(path, AnimatedProperty::LOCAL_SCALE_X, curve);
  clip.SetCurve(path, AnimatedProperty::LOCAL_SCALE_Y, curve);
}

// Alpha of the canvas group on the node at `path`.
void GroupAlpha(AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
  clip.SetCurve(
      path,
      [](engine::Node& node, float alpha) {
        // The group is looked up whenever a value is applied, and a node without one is simply
        // left unchanged.
        if (auto* group = node.GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
      },
      curve);
}

// Alpha of the graphic on the node at `path`.
void GraphicAlpha(AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
  clip.SetCurve(
      path,
      [](engine::Node& node, float alpha) {
        if (auto* graphic = node.GetComponent<engine::Graphic>()) {
          // Starts from the current colour so that only alpha changes and the tint set by the
          // layout survives.
          engine::Color c = graphic->GetColor();
          c.a = alpha;
          graphic->SetColor(c);
        }
      },
      curve);
}

// A pop: from `from` past 1 to 1 between `start` and `end`.
AnimationCurve Pop(float start, float end, float from = 0.0f, float overshoot = 1.1f) {
  // The overshoot comes 65% of the way through the pop. Pop(0.1f, 0.42f, 0.0f, 1.15f) holds 0
  // until 0.1 s, peaks at 1.15 at 0.308 s and rests at 1 from 0.42 s.
  const float peak = start + (end - start) * 0.65f;
  return AnimationCurve::Smooth({{0.0f, from}, {start, from}, {peak, overshoot}, {end, 1.0f}});
}

std::shared_ptr<AnimationClip> Clip(const char* name, float length, engine::WrapMode wrap = engine::WrapMode::ONCE) {
  auto clip = std::make_shared<AnimationClip>(name, length);
  clip->wrapMode = wrap;
  return clip;
}

// What both show clips of the game over dialog share: the dialog fades in, the card pops, the
// title drops in, the skip button follows.
void GameOverEntrance(AnimationClip& clip) {
  // The starts are staggered at 0, 0.1 and 0.25 s, and the last pop ends at 0.5 s, so a clip using
  // this entrance must last at least that long.
  GroupAlpha(clip, "", AnimationCurve::Lines({{0.0f, 0.0f}, {0.15f, 1.0f}}));
  Scale(clip, "Card", Pop(0.0f, 0.35f, 0.6f, 1.06f));
  Scale(clip, "Card/Title", Pop(0.1f, 0.42f, 0.0f, 1.15f));
  Scale(clip, "Buttons/Skip", Pop(0.25f, 0.5f));
}

}  // namespace

// The two show clips share their entrance and differ in the panel they pop. Neither has an ACTIVE
// curve, so they don't choose which panel is visible; only the timer hide clip switches from one
// to the other.
engine::Ref<engine::Animation> AddGameOverAnimation(engine::Node& node) {
  auto& animation = *node.AddComponent<engine::Animation>();
  auto timerShow = Clip("GameOverTimerShow", 0.6f);
  GameOverEntrance(*timerShow);
  Scale(*timerShow, "Card/PanelTimer", Pop(0.2f, 0.6f, 0.0f, 1.12f));
  auto restartShow = Clip("GameOverRestartShow", 0.5f);
  GameOverEntrance(*restartShow);
  Scale(*restartShow, "Card/PanelRestart", Pop(0.15f, 0.5f, 0.0f, 1.08f));
  // The countdown shrinks away and the restart message takes its place.
  auto timerHide = Clip("GameOverTimerHide", 0.55f);
  // The panel swells to 1.08 first, then reaches zero at 0.3 s, the moment the two ACTIVE curves
  // swap the panels, so the switch itself isn't seen.
  Scale(*timerHide, "Card/PanelTimer", AnimationCurve::Smooth({{0.0f, 1.0f}, {0.08f, 1.08f}, {0.3f, 0.0f}}));
  timerHide->SetCurve("Card/PanelTimer", AnimatedProperty::ACTIVE, AnimationCurve::Steps({{0.0f, 1.0f}, {0.3f, 0.0f}}));
  timerHide->SetCurve("Card/PanelRestart", AnimatedProperty::ACTIVE, AnimationCurve::Steps({{0.0f, 0.0f}, {0.3f, 1.0f}}));
  // Pop holds its starting scale of 0 until 0.3 s, so the restart panel is still invisible when it
  // is activated and grows from nothing.
  Scale(*timerHide, "Card/PanelRestart", Pop(0.3f, 0.55f, 0.0f, 1.08f));
  auto hide = Clip("GameOverHide", 0.3f);
  // Alpha stays at 1 for the first 0.1 s while the card already shrinks, then fades out over the
  // remaining 0.2 s.
  GroupAlpha(*hide, "", AnimationCurve::Lines({{0.0f, 1.0f}, {0.1f, 1.0f}, {0.3f, 0.0f}}));
  Scale(*hide, "Card", AnimationCurve::Smooth({{0.0f, 1.0f}, {0.3f, 0.85f}}));
  // The first clip added is the default one, the pose the dialog is reset to.
  animation.AddClip(restartShow);
  animation.AddClip(timerShow);
  animation.AddClip(timerHide);
  animation.AddClip(hide);
  animation.unscaledTime = true;
  return engine::Ref<engine::Animation>(&animation);
}

engine::Ref<engine::Animation> AddLevelEndAnimation(engine::Node& node) {
  auto& animation = *node.AddComponent<engine::Animation>();
  auto show = Clip("LevelEndShow", 0.6f);
  GroupAlpha(*show, "", AnimationCurve::Lines({{0.0f, 0.0f}, {0.2f, 1.0f}}));
  Scale(*show, "Title", Pop(0.0f, 0.35f, 0.0f, 1.15f));
  Scale(*show, "Card", Pop(0.1f, 0.45f, 0.5f, 1.06f));
  // The coin counter sits exactly over the HUD's and only fades in with the dialog: growing from
  // nothing it showed as a second, smaller counter on top of the first.
  auto hide = Clip("LevelEndHide", 0.35f);
  GroupAlpha(*hide, "", AnimationCurve::Lines({{0.0f, 1.0f}, {0.1f, 1.0f}, {0.35f, 0.0f}}));
  Scale(*hide, "Card", AnimationCurve::Smooth({{0.0f, 1.0f}, {0.08f, 1.05f}, {0.35f, 0.7f}}));
  animation.AddClip(show);
  animation.AddClip(hide);
  animation.unscaledTime = true;
  return engine::Ref<engine::Animation>(&animation);
}

engine::Ref<engine::Animation> AddTutorialAnimation(engine::Node& node) {
  auto& animation = *node.AddComponent<engine::Animation>();
  // One stroke left and back right every 2.4 s; the fingertip presses down at each turn and a
  // ripple rings out from where it touched.
  auto clip = Clip("Tutorial", 2.4f, engine::WrapMode::LOOP);
  clip->SetCurve("Hint/Finger", AnimatedProperty::LOCAL_POSITION_X,
                 AnimationCurve::Smooth({{0.0f, 0.0f}, {0.6f, -250.0f}, {1.2f, 0.0f}, {1.8f, 250.0f}, {2.4f, 0.0f}}));
  // The dips to 0.88 share their times, 0.6 and 1.8 s, with the ends of the stroke at -250 and
  // 250; move one set of keys and the other must follow.
  Scale(*clip, "Hint/Finger", AnimationCurve::Smooth({{0.0f, 1.0f}, {0.6f, 0.88f}, {1.2f, 1.0f}, {1.8f, 0.88f}, {2.4f, 1.0f}}));
  // Two rings per loop. The key at 1.2001 makes a near-instant jump back from 1.9 to 0.6, since
  // linear keys would otherwise shrink the ring slowly. The alpha curve uses the same times and is
  // 0 at 1.2 s, which hides the jump.
  Scale(*clip, "Hint/Ripple", AnimationCurve::Lines({{0.0f, 0.6f}, {1.2f, 1.9f}, {1.2001f, 0.6f}, {2.4f, 1.9f}}));
  GraphicAlpha(*clip, "Hint/Ripple", AnimationCurve::Lines({{0.0f, 0.8f}, {1.2f, 0.0f}, {1.2001f, 0.8f}, {2.4f, 0.0f}}));
  clip->SetCurve("Hint/Ripple", AnimatedProperty::LOCAL_POSITION_X,
                 AnimationCurve::Steps({{0.0f, 0.0f}, {0.6f, -250.0f}, {1.2f, 0.0f}, {1.8f, 250.0f}}));
  Scale(*clip, "Prompt", AnimationCurve::Smooth({{0.0f, 1.0f}, {0.6f, 1.07f}, {1.2f, 1.0f}, {1.8f, 1.07f}, {2.4f, 1.0f}}));
  animation.AddClip(clip);
  animation.unscaledTime = true;
  return engine::Ref<engine::Animation>(&animation);
}

engine::Ref<engine::Animation> AddCoinAmountAnimation(engine::Node& node) {
  auto& animation = *node.AddComponent<engine::Animation>();
  auto clip = Clip("CoinAmountChange", 0.3f);
  // Both curves start and end at the neutral pose, so a finished bump leaves the box at scale 1
  // and the icon upright.
  Scale(*clip, "", AnimationCurve::Smooth({{0.0f, 1.0f}, {0.08f, 1.18f}, {0.3f, 1.0f}}));
  clip->SetCurve("Icon", AnimatedProperty::LOCAL_EULER_Z, AnimationCurve::Smooth({{0.0f, 0.0f}, {0.1f, -18.0f}, {0.3f, 0.0f}}));
  animation.AddClip(clip);
  return engine::Ref<engine::Animation>(&animation);
}

std::shared_ptr<const engine::AnimationCurve> TransitionCurve() {
  // Built on the first call and then shared by every caller, which is why it is handed out as
  // const.
  static const auto curve = std::make_shared<const AnimationCurve>(
      AnimationCurve::Smooth({{0.0f, 0.2f}, {0.55f, 1.45f}, {0.8f, 1.12f}, {1.0f, 1.2f}}));
  return curve;
}

float ClipLength(const engine::Animation& animation, const char* clip) {
  for (const auto& state : animation.States()) {
    if (state->Name() == clip) return state->Clip().Length();
  }
  // An unknown name gives 0, which a caller can't tell from a clip of no length.
  return 0.0f;
}

}  // namespace content::DialogAnimations
