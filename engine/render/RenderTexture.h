#pragma once
// A colour + depth render target that can also be drawn as a texture (a camera's target, the
// video player's surface, a snapshot). GL objects are made on first use; with anti-aliasing the
// target renders into a multisampled buffer that is resolved into the texture after each use.

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  /// `depthBits`: 0 (no depth buffer), 16, 24 or 32 (24 is used where 32 is not available).
  RenderTexture(int width, int height, int depthBits = 24, std::string name = "RenderTexture");
  ~RenderTexture() override;

  int DepthBits() const { return depthBits_; }
  /// Samples per pixel (1, 2, 4, 8; clamped to what the GPU offers). Takes effect on Create.
  int antiAliasing = 1;
  /// Whether mip maps are generated after rendering. Takes effect on Create.
  bool useMipMap = false;

  /// Makes the GL objects now (otherwise done on first use). False without a GL context or
  /// when the framebuffer is incomplete (logged).
  bool Create();
  bool IsCreated() const;
  /// Frees the GL objects; the next use creates them again.
  void Release();

  /// Framebuffer to draw into (the multisampled one when anti-aliased); 0 without GL.
  unsigned DrawFramebuffer();
  /// Resolves multisampled drawing into the texture and builds mip maps; called by the
  /// renderer after drawing, needed only when drawing into it by hand.
  void Resolve();

  /// Reads the colour buffer as RGBA8, bottom row first. False without GL.
  bool ReadPixels(std::vector<uint8_t>& rgba);
  /// Colour of one pixel read from the GPU (transparent black without GL).
  Color ReadPixel(int x, int y);
  Color GetPixel(int x, int y) const override;

  unsigned Handle() const override;
  bool IsRenderTexture() const override { return true; }

  /// The render target that draw calls and clears go to when no camera says otherwise;
  /// null is the screen.
  static RenderTexture* Active();
  /// Sets the active render target (null: the screen) and binds it when GL is present.
  static void SetActive(RenderTexture* target);

 private:
  int depthBits_;
  mutable unsigned framebuffer_ = 0;   // resolved (texture) framebuffer
  mutable unsigned msFramebuffer_ = 0;
  mutable unsigned msColor_ = 0;
  mutable unsigned depth_ = 0;
  mutable int samples_ = 1;
  mutable bool created_ = false;
};

}  // namespace engine
