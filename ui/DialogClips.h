#pragma once
// Clip playback for the dialogs and the HUD, behind forward declarations: the clip-animation
// headers and the texture headers both declare an `engine::WrapMode`, so a source that draws
// images cannot include the animation headers itself.

#include <string>
#include <string_view>

#include "engine/task/Routine.h"

namespace engine {
class Animation;
class AnimationCurve;
}  // namespace engine

namespace Morvane::DialogClips {

/// Plays the clip `clip` (stopping the others); false when there is no animation or clip.
bool Play(engine::Animation* animation, std::string_view clip);
/// True while any clip of `animation` plays.
bool IsPlaying(const engine::Animation* animation);
/// Stops every clip.
void Stop(engine::Animation* animation);
/// First frame of the default clip, stopped.
void Reset(engine::Animation* animation);
/// Plays `clip` and waits (one frame at least) until the animation stops playing; ends at once
/// without the clip, and quietly when the animation goes away.
engine::Routine PlayAndWait(engine::Animation* animation, std::string clip);
/// `curve` at `time`; 1 without a curve.
float Evaluate(const engine::AnimationCurve* curve, float time);

}  // namespace Morvane::DialogClips
