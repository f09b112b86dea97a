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
#include "engine/render/Rect.h"

namespace engine {

class RenderTexture;
class Texture;

/// A clip: its size, frame count and rate, and the generator that draws frame `index` into
/// `rgba` (width * height * 4 bytes, already sized).
struct VideoClip {
  std::string name = "Clip";
  int width = 64;
  int height = 64;
  int frameCount = 30;
  float frameRate = 30.0f;
  std::function<void(int index, std::vector<uint8_t>& rgba)> generator;
  /// When set, the player draws every frame once, at its first Play, into one texture (see
  /// FramesTexture) and then only moves FrameUvRect: nothing is drawn or uploaded while it plays
  /// (an upload into a texture still being drawn from stalls the frame).
  bool preload = false;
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
  /// Every frame of a preloaded clip, laid out in rows from the bottom left; null unless the
  /// clip preloads and has been played. The target texture is then left as it is.
  const std::shared_ptr<Texture>& FramesTexture() const { return framesTexture_; }
  /// Where the current frame is in FramesTexture, in texture coordinates.
  Rect FrameUvRect() const;

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;
 private:
  void ShowFrame(int index);
  /// Draws every frame into FramesTexture, `columns_` frames a row; without it (a generator
  /// that changes the frame size) frames are drawn and uploaded as they come.
  void Preload();
  std::shared_ptr<Texture> framesTexture_;
  int columns_ = 1;
  int rows_ = 1;
  std::vector<uint8_t> pixels_;
  double time_ = 0.0;
  int frame_ = -1;
  bool playing_ = false;
};

}  // namespace engine
