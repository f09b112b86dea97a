/*
 * Advances a clock, turns it into a frame index and shows that frame when the index changes. Play
 * prepares the target and, for preloading clips, the atlas; OnUpdate then feeds Step, which calls
 * ShowFrame. With an atlas, ShowFrame only records the index and FrameUvRect derives the cell from
 * it; otherwise the generator fills a shared pixel buffer that is uploaded to the target.
 */
#include "engine/render/VideoPlayer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

void VideoPlayer::OnCreate() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnUpdate() {
  if (playing_) Step(Time::UnscaledDeltaTime());
}

// Time and frame are kept, so a later Play carries on from the same place.
void VideoPlayer::OnDisable() { playing_ = false; }

void VideoPlayer::Play() {
  if (!clip || !clip->generator || clip->frameCount <= 0) {
    Log::Warning("VideoPlayer " + GetNode()->Name() + ": no clip to play");
    return;
  }
  if (!targetTexture) {
    targetTexture = std::make_shared<RenderTexture>(clip->width, clip->height, 0, clip->name);
  }
  // Must follow the creation of the target, whose size Preload uses for each frame. If an earlier
  // preload gave up, the next Play tries again.
  if (clip->preload && !framesTexture_) Preload();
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
  // The index comes from total time, so a long update skips frames instead of falling behind. The
  // small addend lets a sum that lands just short, such as 2.9999999999, count as frame 3.
  int index = static_cast<int>(std::floor(time_ * rate + 1e-9));
  if (index >= clip->frameCount) {
    if (isLooping) {
      double length = clip->frameCount / rate;
      time_ = std::fmod(time_, length);
      // With 30 frames at 30 a second, time 1.25 wraps to 0.25 and gives frame 7. The modulo
      // catches a wrapped time so close to the end that the addend rounds it up to frame 30.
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
  if (framesTexture_) return;  // shown by moving FrameUvRect
  // A target supplied by the caller decides the frame size, even when it differs from the clip's.
  int w = targetTexture ? targetTexture->Width() : clip->width;
  int h = targetTexture ? targetTexture->Height() : clip->height;
  pixels_.assign(static_cast<size_t>(w) * h * 4, 0);
  clip->generator(index, pixels_);
  // The generator may resize the vector, and the upload below reads exactly w * h * 4 bytes from
  // it.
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

void VideoPlayer::Preload() {
  const int w = targetTexture->Width();
  const int h = targetTexture->Height();
  const int count = clip->frameCount;
  // Aims for a nearly square grid: 30 frames give 6 columns, and rounding up gives 5 rows.
  columns_ = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
  rows_ = (count + columns_ - 1) / columns_;
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  const size_t atlasRowBytes = rowBytes * static_cast<size_t>(columns_);
  std::vector<uint8_t> atlas(atlasRowBytes * static_cast<size_t>(h) * static_cast<size_t>(rows_), 0);
  for (int i = 0; i < count; ++i) {
    pixels_.assign(rowBytes * static_cast<size_t>(h), 0);
    clip->generator(i, pixels_);
    if (pixels_.size() != rowBytes * static_cast<size_t>(h)) {
      Log::Warning("VideoPlayer " + GetNode()->Name() + ": frame generator changed the frame size");
      // The atlas is discarded and framesTexture_ stays null, so ShowFrame goes on drawing frame
      // by frame.
      return;
    }
    // In a 6-column grid, frame 8 goes to column 2 of row 1: skip h atlas rows, then two frame
    // widths.
    uint8_t* origin = &atlas[atlasRowBytes * static_cast<size_t>((i / columns_) * h) + rowBytes * static_cast<size_t>(i % columns_)];
    for (int y = 0; y < h; ++y) std::copy_n(&pixels_[rowBytes * static_cast<size_t>(y)], rowBytes, origin + atlasRowBytes * static_cast<size_t>(y));
  }
  framesTexture_ = Texture::FromPixels(w * columns_, h * rows_, atlas, TextureFormat::RGBA8, clip->name + "Frames");
  framesTexture_->SetFilterMode(FilterMode::BILINEAR);
}

Rect VideoPlayer::FrameUvRect() const {
  // Before the first frame the index is -1, which is treated as frame 0.
  const int index = std::max(frame_, 0);
  const float width = 1.0f / static_cast<float>(columns_);
  const float height = 1.0f / static_cast<float>(rows_);
  return Rect(static_cast<float>(index % columns_) * width, static_cast<float>(index / columns_) * height, width, height);
}

}  // namespace engine
