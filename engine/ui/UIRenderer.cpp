#include "engine/ui/UIRenderer.h"

namespace engine {

std::unique_ptr<UIRenderer> UIRenderer::CreateIfPossible() { return nullptr; }

void UIRenderer::Draw(const UISystem& ui) { batcher_.Build(ui); }

}  // namespace engine
