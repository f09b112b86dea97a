#pragma once
// The level end dialog's media: the celebration video behind the reward card, the scrolling
// stripes of the time-bonus strip and the music loop.

#include <memory>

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

}  // namespace content::LevelEndMedia
