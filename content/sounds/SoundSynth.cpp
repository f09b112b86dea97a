/*
 * Generates, shapes and combines mono sample buffers in place. Generators and mixers add to what a
 * buffer holds and lengthen it when the new sound runs past its end, so layers can be stacked in
 * any order. Filters and envelopes change what is there at the time of the call, so their place in
 * the sequence matters. Sums may pass 1 along the way, which is why Normalize() belongs at the
 * end.
 */
#include "content/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace content::synth {
namespace {
constexpr float TWO_PI = 6.28318530718f;
// Negative times count as 0 and fractions of a sample are dropped: 0.5 s gives 22050.
size_t Samples(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * SAMPLE_RATE); }
}  // namespace

Buffer Silence(float seconds) { return Buffer(Samples(seconds), 0.0f); }

Buffer Noise(float seconds, uint32_t seed) {
  Buffer b(Samples(seconds));
  // The generator below would stay at 0 if it started there; the added constant keeps seed 0 from
  // doing so.
  uint32_t x = seed * 2654435761u + 12345u;
  for (float& s : b) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s = static_cast<float>(x) / 2147483648.0f - 1.0f;
  }
  return b;
}

void AddSweep(Buffer& out, float offsetSeconds, float seconds, float startHz, float endHz, float gain) {
  size_t start = Samples(offsetSeconds);
  size_t n = Samples(seconds);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  float phase = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(std::max<size_t>(n, 1));
    float hz = startHz + (endHz - startHz) * t;
    // The phase is summed step by step because the pitch changes. Computing sin(2 pi * hz * t)
    // from the current pitch would make the sweep move twice as fast as asked.
    phase += TWO_PI * hz / SAMPLE_RATE;
    out[start + i] += gain * std::sin(phase);
  }
}

void AddTone(Buffer& out, float offsetSeconds, float seconds, float hz, float gain, int harmonics) {
  size_t start = Samples(offsetSeconds);
  size_t n = Samples(seconds);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / SAMPLE_RATE;
    float v = 0.0f;
    // The partials can add up to more than `gain`: with 3 harmonics the bound is 1 + 1/2 + 1/3,
    // about 1.83 times.
    for (int h = 1; h <= std::max(1, harmonics); ++h) v += std::sin(TWO_PI * hz * h * t) / static_cast<float>(h);
    out[start + i] += gain * v;
  }
}

// Time counts from `fromSeconds`, and samples outside the range keep their level. Attack and decay
// meet at 1, so there is no jump between them. With a decay rate of 4, the level falls to about
// 0.37 a quarter second after the attack.
void EnvelopeRange(Buffer& b, float fromSeconds, float toSeconds, float attackSeconds, float decayRate) {
  size_t from = std::min(Samples(fromSeconds), b.size());
  size_t to = std::min(Samples(toSeconds), b.size());
  for (size_t i = from; i < to; ++i) {
    float t = static_cast<float>(i - from) / SAMPLE_RATE;
    float a = attackSeconds > 0.0f ? std::min(1.0f, t / attackSeconds) : 1.0f;
    float d = t > attackSeconds ? std::exp(-decayRate * (t - attackSeconds)) : 1.0f;
    b[i] *= a * d;
  }
}

void Envelope(Buffer& b, float attackSeconds, float decayRate) {
  // The extra second makes sure rounding cannot leave out the last sample; EnvelopeRange() clips
  // it to the buffer.
  EnvelopeRange(b, 0.0f, static_cast<float>(b.size()) / SAMPLE_RATE + 1.0f, attackSeconds, decayRate);
}

void LowPass(Buffer& b, float cutoffHz) {
  float rc = 1.0f / (TWO_PI * cutoffHz);
  float dt = 1.0f / SAMPLE_RATE;
  float alpha = dt / (rc + dt);
  float y = 0.0f;
  for (float& s : b) {
    y += alpha * (s - y);
    s = y;
  }
}

void HighPass(Buffer& b, float cutoffHz) {
  float rc = 1.0f / (TWO_PI * cutoffHz);
  float dt = 1.0f / SAMPLE_RATE;
  float alpha = rc / (rc + dt);
  float prevIn = 0.0f, prevOut = 0.0f;
  for (float& s : b) {
    float out = alpha * (prevOut + s - prevIn);
    // The input has to be saved before `s` is overwritten, as the next step needs the difference
    // between raw inputs.
    prevIn = s;
    prevOut = out;
    s = out;
  }
}

void SweptBandPass(Buffer& b, float fromHz, float toHz, float q) {
  // State-variable filter with a moving centre frequency.
  float low = 0.0f, band = 0.0f;
  // A higher `q` means less damping and a narrower band; values under 0.5 count as 0.5, which also
  // rules out a division by zero.
  const float damping = 1.0f / std::max(q, 0.5f);
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(std::max<size_t>(b.size(), 1));
    float hz = fromHz + (toHz - fromHz) * t;
    // The centre is capped at a sixth of the sample rate, 7350 Hz, where this coefficient reaches
    // 2 * sin(pi / 6) = 1.
    float f = 2.0f * std::sin(3.14159265f * std::min(hz, SAMPLE_RATE / 6.0f) / SAMPLE_RATE);
    float high = b[i] - low - damping * band;
    band += f * high;
    low += f * band;
    b[i] = band;
  }
}

void Mix(Buffer& dst, const Buffer& src, float offsetSeconds, float gain) {
  size_t start = Samples(offsetSeconds);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

void Normalize(Buffer& b, float peak) {
  float max = 0.0f;
  for (float s : b) max = std::max(max, std::fabs(s));
  // Silence has no peak to scale from and is left as it is.
  if (max <= 0.0f) return;
  float scale = peak / max;
  for (float& s : b) s *= scale;
}

void MakeLoopable(Buffer& b, float seconds) {
  // At most half the buffer is faded, so head and tail cannot overlap. A 1.25 s buffer with a 0.25
  // s fade becomes a 1 s loop.
  size_t n = std::min(Samples(seconds), b.size() / 2);
  if (n == 0) return;
  // Cross-fade the tail into the head, then drop the tail.
  for (size_t i = 0; i < n; ++i) {
    // At i = 0 the head is purely the tail's first sample, the one that followed the last sample
    // kept, so the loop point is continuous.
    float w = static_cast<float>(i) / static_cast<float>(n);
    b[i] = b[i] * w + b[b.size() - n + i] * (1.0f - w);
  }
  b.resize(b.size() - n);
}

void Declick(Buffer& b, float seconds) {
  size_t n = std::min(Samples(seconds), b.size() / 2);
  for (size_t i = 0; i < n; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(n);
    b[i] *= w;
    b[b.size() - 1 - i] *= w;
  }
}

}  // namespace content::synth
