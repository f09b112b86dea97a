#pragma once
// What happens when time runs past the end of a clip or a curve, or when texture coordinates
// run past the edge of a texture (one enumeration for both, as they share the engine namespace).

namespace engine {

enum class WrapMode {
  DEFAULT,        // clips: the Animation's wrap mode; curves: CLAMP
  ONCE,           // play to the end, then stop (curves: hold the last value)
  LOOP,           // start over from the beginning
  PING_PONG,      // run backwards to the beginning, then forwards again
  CLAMP_FOREVER,  // hold the last frame and keep playing
  CLAMP = ONCE,   // curves: hold the end values; textures: clamp to the edge
  REPEAT = LOOP,  // textures: repeat
};

}  // namespace engine
