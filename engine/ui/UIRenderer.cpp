#include "engine/ui/UIRenderer.h"

#include <span>

#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// A busy screen's worth: the interface draws more while the game runs than on the screen before
// it (labels and coins that pop up, a batch for each atlas they bring), and it must not grow its
// lists then. A screen with more still draws, growing them once.
constexpr size_t QUADS_RESERVED = 1024;
constexpr size_t BATCHES_RESERVED = 64;
}  // namespace

UIRenderer::UIRenderer(UISystem& ui) : ui_(ui) {
  batcher_.Reserve(QUADS_RESERVED, BATCHES_RESERVED);
  list_.Reserve(QUADS_RESERVED, BATCHES_RESERVED);
  scratch_.reserve(QUADS_RESERVED * 6);
}

void UIRenderer::Fill(DrawList& list) {
  list.Clear();
  batcher_.Build(ui_);
  const auto& vertices = batcher_.Vertices();
  const auto& indices = batcher_.Indices();
  for (const UIDrawBatch& batch : batcher_.Batches()) {
    scratch_.resize(batch.indexCount);
    for (uint32_t i = 0; i < batch.indexCount; ++i) scratch_[i] = indices[batch.firstIndex + i] - batch.firstVertex;
    if (batch.clipped) list.PushClipRect(batch.clip, false);
    list.AddTriangles(batch.texture.get(), std::span<const UIVertex>(vertices.data() + batch.firstVertex, batch.vertexCount),
                      std::span<const uint32_t>(scratch_.data(), scratch_.size()), batch.material.get());
    if (batch.clipped) list.PopClipRect();
  }
}

void UIRenderer::DrawOverlay(OverlayContext& context) {
  ui_.UpdateCanvases();
  Fill(list_);
  if (!list_.Empty()) context.Draw(list_);
}

}  // namespace engine
