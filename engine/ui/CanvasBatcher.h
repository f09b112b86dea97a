#pragma once
// Turns the up-to-date canvases into one screen-space vertex list with triangle indices and a
// list of draw batches: consecutive graphics sharing texture, alpha texture, material and clip
// rectangle (RectMask) form one batch, so a canvas costs one draw per texture run.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace engine {

class Graphic;
class Material;
class Texture;
class UISystem;

struct UIDrawBatch {
  std::shared_ptr<Texture> texture;       // null: plain white
  std::shared_ptr<Texture> alphaTexture;  // null: the texture's own alpha
  std::shared_ptr<Material> material;     // null: the default interface material
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  /// The vertices the batch's indices refer to (a contiguous run).
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
  /// The batch is cut to `clip` (screen pixels).
  bool clipped = false;
  Rect clip;
};

class CanvasBatcher {
 public:
  /// Rebuilds vertices, indices and batches from every root canvas of `ui` in draw order.
  /// Graphics whose effective alpha is 0 are left out.
  void Build(const UISystem& ui);
  /// Adds one graphic's mesh transformed to screen pixels, tinted and faded by `alpha`.
  void Add(const Graphic& graphic, float alpha);
  void Clear();
  /// Makes room for `quads` quads in `batches` batches, so that building up to that does not
  /// allocate.
  void Reserve(size_t quads, size_t batches);

  /// Positions are screen pixels (origin bottom left).
  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<UIDrawBatch>& Batches() const { return batches_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UIDrawBatch> batches_;
};

}  // namespace engine
