#include "content/ui/LevelEndMedia.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/sounds/SoundSynth.h"
#include "content/ui/UiPalette.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoPlayer.h"

namespace content::LevelEndMedia {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr int RAYS = 12;
constexpr int VIDEO_FRAMES = 36;
constexpr float VIDEO_FPS = 18.0f;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// What a pixel of the rays keeps from frame to frame: its colour, its angle around the centre
// and the two terms of its opacity. Only the rays' turn depends on the frame.
struct RayPixel {
  uint8_t rgb[3];
  float angle;
  float fade;
  float glow;
};

std::vector<RayPixel> RayPixels() {
  std::vector<RayPixel> pixels(static_cast<size_t>(VIDEO_SIZE) * VIDEO_SIZE);
  const engine::Color gold = UiPalette::GOLD_LIGHT;
  const float half = VIDEO_SIZE * 0.5f;
  for (int y = 0; y < VIDEO_SIZE; ++y) {
    for (int x = 0; x < VIDEO_SIZE; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      RayPixel& p = pixels[static_cast<size_t>(y) * VIDEO_SIZE + static_cast<size_t>(x)];
      p.angle = std::atan2(dy, dx);
      // The card covers the middle; the rays stay strong out to the rim, where they fade.
      p.fade = std::clamp((1.0f - r) / 0.45f, 0.0f, 1.0f);
      p.glow = std::exp(-r * r * 5.0f);
      p.rgb[0] = Byte(glm::mix(gold.r, 1.0f, p.glow));
      p.rgb[1] = Byte(glm::mix(gold.g, 1.0f, p.glow));
      p.rgb[2] = Byte(glm::mix(gold.b, 0.9f, p.glow));
    }
  }
  return pixels;
}

void DrawRays(const std::vector<RayPixel>& pixels, int frame, uint8_t* rgba) {
  const float phase = (2.0f * PI / RAYS) * static_cast<float>(frame) / VIDEO_FRAMES;
  for (const RayPixel& p : pixels) {
    // Soft-edged rays that thin out towards the rim, over a glow at the centre.
    const float ray = std::clamp((std::cos((p.angle - phase) * RAYS) - 0.35f) * 2.2f, 0.0f, 1.0f);
    const float alpha = std::clamp(ray * p.fade * 0.7f + p.glow * 0.5f, 0.0f, 1.0f);
    rgba[0] = p.rgb[0];
    rgba[1] = p.rgb[1];
    rgba[2] = p.rgb[2];
    rgba[3] = Byte(alpha);
    rgba += 4;
  }
}

// What stays of the rays between frames, worked out once for the whole clip.
const std::vector<RayPixel>& StillRayPixels() {
  static const std::vector<RayPixel> pixels = RayPixels();
  return pixels;
}

void GenerateRays(int frame, std::vector<uint8_t>& rgba) {
  const std::vector<RayPixel>& pixels = StillRayPixels();
  if (rgba.size() != pixels.size() * 4) return;
  DrawRays(pixels, frame, rgba.data());
}

}  // namespace

std::shared_ptr<engine::VideoClip> CelebrationVideo() {
  static const auto clip = [] {
    auto c = std::make_shared<engine::VideoClip>();
    c->name = "LevelEndRays";
    c->width = VIDEO_SIZE;
    c->height = VIDEO_SIZE;
    c->frameCount = VIDEO_FRAMES;
    c->frameRate = VIDEO_FPS;
    c->generator = GenerateRays;
    // Drawn and uploaded once when the dialog first plays it: uploading a frame while the
    // previous one is still being drawn from would stall the frame.
    c->preload = true;
    return c;
  }();
  return clip;
}

std::shared_ptr<engine::Texture> SpeedStripes() {
  constexpr int W = 64, H = 32;
  std::vector<uint8_t> pixels(static_cast<size_t>(W) * H * 4);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // Two slanted bands per tile, anti-aliased across their edges.
      const float u = std::fmod(static_cast<float>(x) + 0.5f + (static_cast<float>(y) + 0.5f) * 0.6f, 32.0f);
      const float d = std::abs(u - 16.0f);
      const float band = std::clamp(6.5f - d, 0.0f, 1.0f);
      uint8_t* out = &pixels[(static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4];
      out[0] = out[1] = out[2] = 255;
      out[3] = Byte(band * 0.28f);
    }
  }
  auto texture = engine::Texture::FromPixels(W, H, pixels, engine::TextureFormat::RGBA8, "UI/SpeedStripes");
  texture->SetWrapMode(engine::WrapMode::REPEAT);
  texture->SetFilterMode(engine::FilterMode::BILINEAR);
  return texture;
}

namespace {

constexpr float BEAT = 0.25f;
constexpr int BARS = 4;

// C - A minor - F - G, an arpeggio of eighth notes over each chord.
constexpr float CHORDS[BARS][3] = {{261.63f, 329.63f, 392.00f},
                                   {220.00f, 261.63f, 329.63f},
                                   {174.61f, 220.00f, 261.63f},
                                   {196.00f, 246.94f, 293.66f}};

void AddBar(synth::Buffer& music, int bar) {
  using namespace content::synth;
  for (int step = 0; step < 4; ++step) {
    // Up through the chord, then the root an octave higher.
    const float hz = step == 3 ? CHORDS[bar][0] * 4.0f : CHORDS[bar][step] * 2.0f;
    Buffer note = Silence(BEAT * 0.9f);
    AddTone(note, 0.0f, BEAT * 0.9f, hz, 0.5f, 3);
    Envelope(note, 0.004f, 9.0f);
    Mix(music, note, (bar * 4 + step) * BEAT, 0.55f);
  }
  Buffer pad = Silence(BEAT * 4.0f);
  for (float hz : CHORDS[bar]) AddTone(pad, 0.0f, BEAT * 4.0f, hz, 0.18f, 2);
  EnvelopeRange(pad, 0.0f, BEAT * 4.0f, 0.08f, 1.2f);
  LowPass(pad, 1800.0f);
  Mix(music, pad, bar * 4 * BEAT, 0.6f);
}

// The one music the clip is made from, so that the parts made ahead are the clip's.
MusicSynthesis& ClipMusic() {
  static MusicSynthesis music;
  return music;
}

}  // namespace

bool MusicSynthesis::Step() {
  if (part_ >= PARTS) return false;
  if (part_ == 0) music_ = synth::Silence(BEAT * 4.0f * BARS);
  if (part_ < BARS) {
    AddBar(music_, part_);
  } else {
    synth::MakeLoopable(music_, 0.02f);
    synth::Normalize(music_, 0.5f);
  }
  ++part_;
  return true;
}

std::vector<float> MusicSynthesis::Finish() {
  while (Step()) {
  }
  return std::move(music_);
}

bool MakeMusicPart() { return ClipMusic().Step(); }

std::shared_ptr<engine::AudioClip> Music() {
  // Synthesised when the dialog first plays it (or part by part by the start-up warm-up), not
  // when the dialog is built at start-up.
  static const auto clip = engine::AudioClip::Deferred("LevelEndMusic", [] { return ClipMusic().Finish(); }, synth::SAMPLE_RATE);
  return clip;
}

}  // namespace content::LevelEndMedia
