/*
 * Flattens the draw lists of the root canvases into shared vertex and index lists. Build empties
 * the old result, then hands each visible graphic to Add, which appends its vertices, opens or
 * extends a batch and appends its indices. Only the last batch is ever extended, which preserves
 * draw order: graphics with textures A, B, A give three batches.
 */
#include "engine/ui/CanvasBatcher.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Clearing a vector keeps its capacity, so room made by Reserve survives each rebuild.
void CanvasBatcher::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void CanvasBatcher::Reserve(size_t quads, size_t batches) {
  // A quad is four vertices and two triangles of three indices, so 100 quads need 400 and 600.
  vertices_.reserve(quads * 4);
  indices_.reserve(quads * 6);
  batches_.reserve(batches);
}

void CanvasBatcher::Build(const UISystem& ui) {
  Clear();
  for (const Canvas* canvas : ui.RootCanvases()) {
    for (const Graphic* graphic : ui.DrawList(canvas)) {
      if (graphic->IsDestroyed()) continue;
      if (graphic->groupAlpha * graphic->GetCanvasRenderer().color.a <= 0.0f) continue;
      Add(*graphic, graphic->groupAlpha);
    }
  }
}

void CanvasBatcher::Add(const Graphic& graphic, float alpha) {
  const VertexHelper& mesh = graphic.Mesh();
  if (mesh.CurrentIndexCount() == 0) return;
  const glm::mat4 world = graphic.GetNode()->WorldMatrix();
  Color tint = graphic.GetCanvasRenderer().color;
  tint.a *= alpha;
  // Must be read before the vertices are appended, since mesh indices count from the mesh's own
  // first vertex. With 8 vertices already stored, local index 2 becomes 10.
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (const UIVertex& v : mesh.Vertices()) {
    UIVertex out = v;
    out.position = glm::vec2(world * glm::vec4(v.position, 0.0f, 1.0f));
    out.color = ToColor32(FromColor32(v.color) * tint);
    vertices_.push_back(out);
  }
  const std::shared_ptr<Texture> texture = graphic.MainTexture();
  const std::shared_ptr<Texture>& alphaTexture = graphic.GetCanvasRenderer().alphaTexture;
  const std::shared_ptr<Material> material = graphic.GetMaterial();
  Rect clip;
  const RectMask* mask = RectMask::Of(graphic);
  // The rectangle is used only when ScreenRect returns true; otherwise the graphic counts as
  // unclipped.
  const bool clipped = mask && mask->ScreenRect(clip);
  auto sameClip = [&](const UIDrawBatch& b) {
    return b.clipped == clipped && (!clipped || (b.clip.x == clip.x && b.clip.y == clip.y && b.clip.width == clip.width &&
                                                 b.clip.height == clip.height));
  };
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().alphaTexture != alphaTexture ||
      batches_.back().material != material || !sameClip(batches_.back())) {
    // Both counts start at 0 and grow below. The first index is the current list size, so this
    // must precede the index loop.
    batches_.push_back(UIDrawBatch{texture, alphaTexture, material, static_cast<uint32_t>(indices_.size()), 0, base, 0,
                                   clipped, clipped ? clip : Rect()});
  }
  batches_.back().vertexCount += static_cast<uint32_t>(mesh.CurrentVertCount());
  for (int index : mesh.Indices()) indices_.push_back(base + static_cast<uint32_t>(index));
  batches_.back().indexCount += static_cast<uint32_t>(mesh.CurrentIndexCount());
}

}  // namespace engine
