#pragma once
// Plays a procedural clip into a render texture: a frame generator fills the pixels of each
// frame (RGBA8, bottom row first) and the player uploads them at the clip's frame rate. Runs on
// real (unscaled) time so it keeps playing in a paused game.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RenderTexture;

/// A clip: its size, frame count and rate, and the generator that draws frame `index` into
/// `rgba` (width * height * 4 bytes, already sized).
struct VideoClip {
  std::string name = "Clip";
  int width = 64;
  int height = 64;
  int frameCount = 30;
  float frameRate = 30.0f;
  std::function<void(int index, std::vector<uint8_t>& rgba)> generator;
};

class VideoPlayer : public Component {
 public:
  std::shared_ptr<VideoClip> clip;
  /// Where frames go. When null on Play, one of the clip's size is made.
  std::shared_ptr<RenderTexture> targetTexture;
  bool isLooping = true;
  bool playOnAwake = false;
  /// Multiplies the clip's frame rate.
  float playbackSpeed = 1.0f;

  /// Starts from the current frame (the first after Stop). Without a clip or generator logs a
  /// warning and does nothing.
  void Play();
  /// Keeps the current frame.
  void Pause();
  /// Stops and rewinds to the first frame.
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// Index of the frame last shown; -1 before the first.
  int Frame() const { return frame_; }
  /// Seconds since the start of the clip.
  double Time() const { return time_; }
  /// Advances by `dt` seconds of real time (what OnUpdate does each frame).
  void Step(double dt);

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void ShowFrame(int index);
  std::vector<uint8_t> pixels_;
  double time_ = 0.0;
  int frame_ = -1;
  bool playing_ = false;
};

}  // namespace engine
