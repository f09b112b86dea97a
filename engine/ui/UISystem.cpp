#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

void UISystem::RegisterCanvas(Canvas* canvas) {
  for (const Entry& e : entries_) {
    if (e.canvas.Get() == canvas) return;
  }
  entries_.push_back(Entry{Ref<Canvas>(canvas), nextOrder_++, {}});
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
  std::erase_if(entries_, [canvas](const Entry& e) { return e.canvas.Get() == canvas || !e.canvas; });
  std::erase(roots_, canvas);
}

void UISystem::OnNodeDestroyed(Node& /*node*/) {
  // Destroyed canvases read empty through their Ref; drop them and any draw list that could
  // point into the dying subtree.
  std::erase_if(entries_, [](const Entry& e) { return !e.canvas; });
  roots_.clear();
  for (Entry& e : entries_) e.drawList.clear();
}

void UISystem::ForgetGraphic(const Graphic* graphic) {
  for (Entry& e : entries_) std::erase(e.drawList, graphic);
}

const std::vector<Graphic*>& UISystem::DrawList(const Canvas* root) const {
  static const std::vector<Graphic*> empty;
  for (const Entry& e : entries_) {
    if (e.canvas.Get() == root) return e.drawList;
  }
  return empty;
}

void UISystem::Collect(Node& node, Entry& entry, int& depth) {
  if (node.IsDestroyed() || !node.ActiveSelf()) return;
  if (RectTransform* rect = RectTransform::Find(&node)) {
    rect->SyncNode();
    const glm::vec2 size = rect->Size();
    if (size != rect->lastNotifiedSize) {
      const bool first = rect->lastNotifiedSize.x < 0.0f;
      rect->lastNotifiedSize = size;
      if (!first) {
        for (size_t i = 0; i < node.Components().size(); ++i) {
          Component& c = *node.Components()[i];
          if (c.IsDestroyed() || !c.IsActiveAndEnabled()) continue;
          if (auto* listener = dynamic_cast<IRectTransformDimensionsListener*>(&c)) {
            listener->OnRectTransformDimensionsChange();
          }
        }
      }
    }
  }
  for (size_t i = 0; i < node.Components().size(); ++i) {
    Component& c = *node.Components()[i];
    if (c.IsDestroyed() || !c.IsActiveAndEnabled()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(&c)) {
      graphic->Rebuild();
      graphic->depth = depth++;
      entry.drawList.push_back(graphic);
    }
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), entry, depth);
}

void UISystem::UpdateCanvases() {
  std::erase_if(entries_, [](const Entry& e) { return !e.canvas; });
  roots_.clear();
  for (Entry& e : entries_) {
    e.drawList.clear();
    Canvas* canvas = e.canvas.Get();
    if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
    roots_.push_back(canvas);
  }
  std::stable_sort(roots_.begin(), roots_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : roots_) {
    Entry* entry = nullptr;
    for (Entry& e : entries_) {
      if (e.canvas.Get() == canvas) entry = &e;
    }
    canvas->FitToScreen();
    Node& node = *canvas->GetNode();
    LayoutRebuilder::Rebuild(node);
    int depth = 0;
    Collect(node, *entry, depth);
  }
}

void UISystem::OnRender() {
  // Headless runs never reach the overlay hook; keep the canvases current for them too.
  UpdateCanvases();
  if (!renderer_) {
    renderer_ = std::make_unique<UIRenderer>(*this);
    Renderer::Get().AddOverlay(renderer_.get());
  }
}

}  // namespace engine
