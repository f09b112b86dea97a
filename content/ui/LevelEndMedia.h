#pragma once
// The level end dialog's media: the celebration video behind the reward card, the scrolling
// stripes of the time-bonus strip and the music loop.

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class Texture;
struct VideoClip;
}  // namespace engine

namespace content::LevelEndMedia {

/// Side of the video's square frames, in pixels.
inline constexpr int VIDEO_SIZE = 192;

/// Twelve gold rays turning slowly around a warm glow, on transparent black; loops seamlessly
/// (one ray's turn per loop).
std::shared_ptr<engine::VideoClip> CelebrationVideo();
/// Diagonal speed stripes, white on transparent, that tile sideways.
std::shared_ptr<engine::Texture> SpeedStripes();
/// A bright four-bar arpeggio over a soft pad, made to loop.
std::shared_ptr<engine::AudioClip> Music();

/// Makes the next part of Music's samples ahead of its first use; false once all are made.
bool MakeMusicPart();

/// The music's samples made a part at a time (a bar each, then the loop's seam and the level),
/// the same samples however the parts are spread.
class MusicSynthesis {
 public:
  static constexpr int PARTS = 5;
  /// Makes the next part; false once every part is made.
  bool Step();
  /// Makes the parts still to make and hands over the samples.
  std::vector<float> Finish();

 private:
  std::vector<float> music_;
  int part_ = 0;
};

}  // namespace content::LevelEndMedia
