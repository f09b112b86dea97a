#include "content/sounds/Sounds.h"

#include <cmath>
#include <map>

#include "content/sounds/SoundSynth.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using namespace synth;

// A low four-cylinder hum: a 50 Hz fundamental with firing pulses at 100 Hz and a little rasp.
// The tones repeat every second but the rasp does not, so a quarter second more is made and
// faded into the start: the loop's last sample then runs straight into its first.
Buffer EngineLoop() {
  constexpr float LOOP = 1.0f, FADE = 0.25f;
  Buffer b = Silence(LOOP + FADE);
  AddTone(b, 0.0f, LOOP + FADE, 50.0f, 0.5f, 6);
  AddTone(b, 0.0f, LOOP + FADE, 100.0f, 0.25f, 3);
  Buffer rasp = Noise(LOOP + FADE, 7);
  LowPass(rasp, 600.0f);
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / SAMPLE_RATE;
    // The level swings between 0.2 and 1.0, 25 times a second. A whole number of swings fits the
    // one-second loop, so the pulse also meets itself at the seam.
    float pulse = 0.6f + 0.4f * std::sin(6.2831853f * 25.0f * t);
    b[i] = (b[i] + 0.35f * rasp[i]) * pulse;
  }
  // Filtering has to come before the loop is closed: the filter starts from zero, and running it
  // afterwards would put a new jump at the seam.
  LowPass(b, 1800.0f);
  MakeLoopable(b, FADE);
  Normalize(b, 0.7f);
  return b;
}

// Distant traffic: brown-ish rumble with slow swells and two far-off passing cars.
Buffer CityAmbience() {
  Buffer b = Noise(6.5f, 11);
  LowPass(b, 350.0f);
  LowPass(b, 500.0f);
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / SAMPLE_RATE;
    // One swell lasts 6 s, exactly the loop length left when MakeLoopable() takes 0.5 s off the
    // 6.5 s made here.
    b[i] *= 0.7f + 0.3f * std::sin(6.2831853f * t / 6.0f);
  }
  // The cars sound from 1.0 to 2.6 s and from 3.8 to 5.4 s, clear of both the first half second
  // and the tail that is faded into it. The start time also sets the seed, so they do not share
  // the same noise.
  for (float at : {1.0f, 3.8f}) {
    Buffer pass = Noise(1.6f, static_cast<uint32_t>(at * 10));
    SweptBandPass(pass, 400.0f, 900.0f, 2.0f);
    Envelope(pass, 0.8f, 3.0f);
    Mix(b, pass, at, 0.5f);
  }
  MakeLoopable(b, 0.5f);
  Normalize(b, 0.45f);
  return b;
}

// A falling blip with a 10 ms noise click at its front. The envelope is applied after mixing, so
// it shapes both, and its decay leaves under 2 % of the level at the end.
Buffer Tap() {
  Buffer b = Silence(0.06f);
  AddSweep(b, 0.0f, 0.06f, 1500.0f, 900.0f, 0.8f);
  Buffer click = Noise(0.01f, 3);
  HighPass(click, 2000.0f);
  Mix(b, click, 0.0f, 0.4f);
  Envelope(b, 0.001f, 70.0f);
  Normalize(b, 0.6f);
  return b;
}

// A quick air whoosh rising past the ear, with a bright ping of reward on top.
Buffer NearMiss() {
  Buffer whoosh = Noise(0.45f, 5);
  SweptBandPass(whoosh, 300.0f, 2500.0f, 3.0f);
  Envelope(whoosh, 0.12f, 9.0f);
  Buffer b = whoosh;
  Buffer ping = Silence(0.3f);
  AddTone(ping, 0.0f, 0.3f, 1318.5f, 0.3f, 2);
  Envelope(ping, 0.005f, 14.0f);
  // The ping ends at 0.38 s, inside the 0.45 s whoosh, so the clip does not get longer.
  Mix(b, ping, 0.08f, 1.0f);
  Declick(b);
  Normalize(b, 0.8f);
  return b;
}

// Impact thump, crunching noise and a few inharmonic metal partials ringing out.
Buffer Crash() {
  Buffer b = Silence(1.2f);
  AddSweep(b, 0.0f, 0.35f, 90.0f, 35.0f, 1.0f);
  // The thump is shaped before anything else is mixed in, otherwise this decay would also act on
  // the crunch and the metal.
  EnvelopeRange(b, 0.0f, 0.35f, 0.002f, 9.0f);
  Buffer crunch = Noise(1.0f, 13);
  LowPass(crunch, 3000.0f);
  Envelope(crunch, 0.003f, 5.0f);
  Mix(b, crunch, 0.0f, 0.9f);
  Buffer metal = Silence(1.2f);
  for (float hz : {317.0f, 523.0f, 887.0f, 1433.0f}) AddTone(metal, 0.0f, 1.2f, hz, 0.12f, 1);
  Envelope(metal, 0.004f, 4.0f);
  // Starting 20 ms late, the metal runs past the end and lengthens the clip from 1.2 to 1.22 s.
  Mix(b, metal, 0.02f, 1.0f);
  Declick(b);
  Normalize(b, 0.9f);
  return b;
}

// Plays the notes one after another, `step` seconds apart, letting them ring over each other. A
// note gets its envelope in its own buffer before mixing, so a new attack does not silence the
// notes still sounding. Five notes with a step of 0.11 and a length of 0.9 give 1.45 s, the last
// one starting at 0.44 s.
Buffer Chord(std::initializer_list<float> notes, float step, float noteLength, float decay, int harmonics) {
  Buffer b = Silence(step * static_cast<float>(notes.size()) + noteLength);
  float at = 0.0f;
  for (float hz : notes) {
    Buffer note = Silence(noteLength);
    AddTone(note, 0.0f, noteLength, hz, 0.35f, harmonics);
    Envelope(note, 0.01f, decay);
    Mix(b, note, at, 1.0f);
    at += step;
  }
  Declick(b);
  Normalize(b, 0.8f);
  return b;
}

// A rising C major arpeggio, from C5 to E6.
Buffer LevelCompleted() { return Chord({523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f}, 0.11f, 0.9f, 4.0f, 3); }

Buffer Sparks() {
  Buffer b = Silence(0.5f);
  uint32_t x = 99;
  for (int i = 0; i < 28; ++i) {
    x = x * 1664525u + 1013904223u;
    // Start times run from 0 to 0.4499 s, so a 12 ms crackle still ends within the half second.
    float at = static_cast<float>(x % 4500) / 10000.0f;
    Buffer crackle = Noise(0.012f, x);
    HighPass(crackle, 3500.0f);
    Envelope(crackle, 0.0005f, 300.0f);
    Mix(b, crackle, at, 0.5f + 0.5f * static_cast<float>((x >> 8) % 100) / 100.0f);
  }
  // A second decay over the whole clip makes later crackles weaker, down to about 0.22 at the end.
  Envelope(b, 0.0f, 3.0f);
  Normalize(b, 0.7f);
  return b;
}

// Two high tones that die away within 40 ms; the decay brings them under 1 % by the end, so no
// fade-out is added.
Buffer RouletteTick() {
  Buffer b = Silence(0.04f);
  AddTone(b, 0.0f, 0.04f, 1800.0f, 0.6f, 1);
  AddTone(b, 0.0f, 0.04f, 2710.0f, 0.3f, 1);
  Envelope(b, 0.0005f, 120.0f);
  Normalize(b, 0.55f);
  return b;
}

Buffer Unlock() {
  Buffer b = Chord({880.0f, 1108.7f, 1318.5f, 1760.0f}, 0.09f, 0.8f, 3.5f, 2);
  Buffer shimmer = Noise(0.6f, 21);
  HighPass(shimmer, 6000.0f);
  Envelope(shimmer, 0.2f, 6.0f);
  Mix(b, shimmer, 0.15f, 0.08f);
  // Chord() has already normalised its result, but the shimmer on top can shift the peak, so it is
  // done again.
  Normalize(b, 0.8f);
  return b;
}

Buffer Coin() {
  Buffer b = Silence(0.32f);
  AddTone(b, 0.0f, 0.08f, 987.77f, 0.4f, 4);
  AddTone(b, 0.07f, 0.25f, 1318.5f, 0.4f, 4);
  // The envelope starts with the second note. Its attack begins at zero and so also cuts the first
  // note's last 10 ms, which overlap here; before that the first note keeps its full level.
  EnvelopeRange(b, 0.07f, 0.32f, 0.002f, 10.0f);
  Declick(b);
  Normalize(b, 0.6f);
  return b;
}

struct Recipe {
  const char* name;
  Buffer (*make)();
};

// The order here is the order Names() returns. Names must be unique, as Get() stops at the first
// match.
const Recipe RECIPES[] = {
    {"EngineLoop", EngineLoop}, {"CityAmbience", CityAmbience},     {"Tap", Tap},
    {"NearMiss", NearMiss},     {"Crash", Crash},                   {"LevelCompleted", LevelCompleted},
    {"Sparks", Sparks},         {"RouletteTick", RouletteTick},     {"Unlock", Unlock},
    {"Coin", Coin},
};

}  // namespace

const std::vector<std::string>& Sounds::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Recipe& r : RECIPES) n.emplace_back(r.name);
    return n;
  }();
  return names;
}

std::shared_ptr<engine::AudioClip> Sounds::Get(std::string_view name) {
  static std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  for (const Recipe& r : RECIPES) {
    if (name == r.name) {
      // Synthesised when first played or measured, or by the start-up warm-up: a level takes
      // all its sounds while it is built.
      auto clip = engine::AudioClip::Deferred(r.name, r.make, SAMPLE_RATE);
      cache.emplace(r.name, clip);
      return clip;
    }
  }
  engine::Log::Warning("Sound not found: " + std::string(name));
  return nullptr;
}

bool Sounds::Prepare(std::string_view name) {
  const std::shared_ptr<engine::AudioClip> clip = Get(name);
  return clip && clip->MakeSamples();
}

}  // namespace content
