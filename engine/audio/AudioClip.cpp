/*
 * Holds a sound as 16-bit samples, converted from floats either at once or on first need, and
 * writes it out as a WAV file. A deferred clip starts with an empty sample list and a stored
 * function; MakeSamples runs that function once, and the header's Samples() goes through it, so
 * readers such as WriteWav trigger the work themselves.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

namespace {
// Scaling by 32767 keeps both signs symmetric: -1 gives -32767, and 0.5 gives 16383.5, rounded to
// 16384.
std::vector<int16_t> ToPcm(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    float s = std::clamp(samples[i], -1.0f, 1.0f);
    pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return pcm;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, const std::vector<float>& samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), ToPcm(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, std::function<std::vector<float>()> synthesise, int sampleRate) {
  auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{}, sampleRate);
  clip->synthesise_ = std::move(synthesise);
  return clip;
}

bool AudioClip::MakeSamples() const {
  if (!synthesise_) return false;
  const std::function<std::vector<float>()> synthesise = std::move(synthesise_);
  // Cleared before the call, so HasSamples() is already true while the function runs and a nested
  // request returns instead of recursing.
  synthesise_ = nullptr;
  samples_ = ToPcm(synthesise());
  return true;
}

namespace {
// Shifts put the low byte first, as WAV requires, whatever the machine's byte order.
void Put32(FILE* f, uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void Put16(FILE* f, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip) {
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // Counts the bytes after this field: 100 samples give 200 data bytes and 236 here.
  Put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, static_cast<uint32_t>(clip.SampleRate()));
  Put32(f, static_cast<uint32_t>(clip.SampleRate() * 2));
  Put16(f, 2);
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
  for (int16_t s : clip.Samples()) Put16(f, static_cast<uint16_t>(s));
  bool ok = std::ferror(f) == 0;
  // Closing flushes buffered data, so it can fail too; it comes first so the file closes even
  // after a write error.
  return (std::fclose(f) == 0) && ok;
}

}  // namespace engine
