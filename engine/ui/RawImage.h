#pragma once
// Draws a texture over its rectangle with a texture-coordinate rectangle (which can scroll or
// repeat the texture).

#include <memory>

#include "engine/render/Rect.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class RawImage : public MaskableGraphic {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture);
  /// Texture coordinates of the lower-left corner and their extent (default the whole texture).
  const Rect& UvRect() const { return uvRect_; }
  void SetUvRect(const Rect& rect);

  std::shared_ptr<Texture> MainTexture() const override;
  /// Sizes the rectangle to the texture's pixels.
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
