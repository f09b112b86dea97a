#pragma once
// Small building blocks for synthesising the game's sounds: oscillators, envelopes, filters and
// deterministic noise. All work on float buffers in [-1, 1] at SAMPLE_RATE.

#include <cstdint>
#include <vector>

namespace content::synth {

constexpr int SAMPLE_RATE = 44100;

using Buffer = std::vector<float>;

Buffer Silence(float seconds);
/// Deterministic white noise (the same seed gives the same sound on every machine).
Buffer Noise(float seconds, uint32_t seed);
/// Adds a sine sweeping linearly from `startHz` to `endHz`, starting at `offsetSeconds`.
void AddSweep(Buffer& out, float offsetSeconds, float seconds, float startHz, float endHz, float gain);
/// Adds a tone with a few harmonics (1/n amplitudes up to `harmonics`) at `offsetSeconds`.
void AddTone(Buffer& out, float offsetSeconds, float seconds, float hz, float gain, int harmonics);
/// Multiplies by an attack-decay envelope: linear attack, exponential decay with `decayRate`.
void Envelope(Buffer& b, float attackSeconds, float decayRate);
void EnvelopeRange(Buffer& b, float fromSeconds, float toSeconds, float attackSeconds, float decayRate);
/// One-pole low-pass at `cutoffHz`.
void LowPass(Buffer& b, float cutoffHz);
/// One-pole high-pass at `cutoffHz`.
void HighPass(Buffer& b, float cutoffHz);
/// Band-pass whose centre moves from `fromHz` to `toHz` across the buffer.
void SweptBandPass(Buffer& b, float fromHz, float toHz, float q);
/// Mixes `src` into `dst` at `offsetSeconds` with `gain`.
void Mix(Buffer& dst, const Buffer& src, float offsetSeconds, float gain);
/// Scales so that the loudest sample reaches `peak`.
void Normalize(Buffer& b, float peak);
/// Fades the last `seconds` into the first ones so the buffer loops without a click.
void MakeLoopable(Buffer& b, float seconds);
/// Short fade-in and fade-out against clicks at the ends.
void Declick(Buffer& b, float seconds = 0.003f);

}  // namespace content::synth
