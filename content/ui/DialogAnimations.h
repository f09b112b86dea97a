#pragma once
// The clips and curves of the dialogs and the HUD. Kept apart from the layouts: the clip
// headers and the image headers cannot meet in one source (both declare engine::WrapMode).
// content/ui/README.md describes what each clip does.

#include <memory>

#include "engine/core/Object.h"

namespace engine {
class Animation;
class AnimationCurve;
class Node;
}  // namespace engine

namespace content::DialogAnimations {

// Each Add... puts an animation component on `node` holding the clips named, paths relative to
// `node`, and returns it.

/// "GameOverTimerShow", "GameOverRestartShow", "GameOverTimerHide", "GameOverHide" on the game
/// over dialog's root (paths "Card", "Card/PanelTimer", "Card/PanelRestart", "Buttons/...").
engine::Ref<engine::Animation> AddGameOverAnimation(engine::Node& node);
/// "LevelEndShow" and "LevelEndHide" on the level end dialog's root ("Card", "Title", "Coins").
engine::Ref<engine::Animation> AddLevelEndAnimation(engine::Node& node);
/// The looping hint "Tutorial": a fingertip dragging left and right with a ripple ("Hint/...").
engine::Ref<engine::Animation> AddTutorialAnimation(engine::Node& node);
/// "CoinAmountChange": the HUD's coin box bumps and its coin icon tips ("Icon").
engine::Ref<engine::Animation> AddCoinAmountAnimation(engine::Node& node);
/// The level transition's font scale over normalised time: grows in with an overshoot and
/// settles at 1.2.
std::shared_ptr<const engine::AnimationCurve> TransitionCurve();
/// Seconds of each clip, for tests and the gallery.
float ClipLength(const engine::Animation& animation, const char* clip);

}  // namespace content::DialogAnimations
