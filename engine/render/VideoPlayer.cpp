#include "engine/render/VideoPlayer.h"

#include <GLES3/gl3.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void VideoPlayer::OnCreate() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnUpdate() {
  if (playing_) Step(Time::UnscaledDeltaTime());
}

void VideoPlayer::OnDisable() { playing_ = false; }

void VideoPlayer::Play() {
  if (!clip || !clip->generator || clip->frameCount <= 0) {
    Log::Warning("VideoPlayer " + GetNode()->Name() + ": no clip to play");
    return;
  }
  if (!targetTexture) {
    targetTexture = std::make_shared<RenderTexture>(clip->width, clip->height, 0, clip->name);
  }
  playing_ = true;
  if (frame_ < 0) ShowFrame(0);
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0.0;
  frame_ = -1;
}

void VideoPlayer::Step(double dt) {
  if (!playing_ || !clip) return;
  time_ += dt * static_cast<double>(playbackSpeed);
  double rate = clip->frameRate > 0.0f ? clip->frameRate : 30.0f;
  int index = static_cast<int>(std::floor(time_ * rate + 1e-9));
  if (index >= clip->frameCount) {
    if (isLooping) {
      double length = clip->frameCount / rate;
      time_ = std::fmod(time_, length);
      index = static_cast<int>(std::floor(time_ * rate + 1e-9)) % clip->frameCount;
    } else {
      index = clip->frameCount - 1;
      playing_ = false;
    }
  }
  if (index != frame_) ShowFrame(index);
}

void VideoPlayer::ShowFrame(int index) {
  frame_ = index;
  int w = targetTexture ? targetTexture->Width() : clip->width;
  int h = targetTexture ? targetTexture->Height() : clip->height;
  pixels_.assign(static_cast<size_t>(w) * h * 4, 0);
  clip->generator(index, pixels_);
  if (pixels_.size() != static_cast<size_t>(w) * h * 4) {
    Log::Warning("VideoPlayer " + GetNode()->Name() + ": frame generator changed the frame size");
    return;
  }
  if (!targetTexture || !GraphicsContext::HasContext()) return;
  unsigned handle = targetTexture->Handle();
  if (!handle) return;
  glBindTexture(GL_TEXTURE_2D, handle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

}  // namespace engine
