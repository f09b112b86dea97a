#pragma once
// The game's feel was tuned frame by frame at 60 frames a second: a lane change moves a car a
// fixed amount each frame, the victory lap's scroll decays by a factor each frame. These helpers
// turn such per-frame numbers into numbers per time step, so that the game plays the same in
// seconds at 30, 60 or 120 frames a second.

namespace Morvane::Gapdrive {

/// The frame rate the per-frame numbers were tuned at.
inline constexpr float TUNING_FPS = 60.0f;

/// How many tuning frames `dt` seconds make. A step within a hair of one tuning frame counts as
/// exactly one, so that a run at the tuning rate repeats the tuned numbers exactly.
float TuningFrames(float dt);

/// `factor` applied once per tuning frame, over `dt` seconds: factor ^ TuningFrames(dt).
float PerTuningFrames(float factor, float dt);

}  // namespace Morvane::Gapdrive
