#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/InsertionSort.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
// Spare entries kept at most; more than the interface objects that come and go at once.
constexpr size_t SPARE_KINDS = 256;
// Spare entries made up front: more than the interface objects that appear at once while the
// game runs (a flight of coins), so that the first such flight makes none.
constexpr size_t FIRST_SPARE_KINDS = 64;
}  // namespace

UISystem::UISystem() {
  spareKinds_.reserve(SPARE_KINDS);
  // Entries are made under stand-in keys that are never looked up, then taken out.
  Kinds made;
  made.reserve(FIRST_SPARE_KINDS);
  for (size_t i = 0; i < FIRST_SPARE_KINDS; ++i) made.emplace(reinterpret_cast<const Component*>(i + 1), uint8_t{0});
  while (!made.empty()) spareKinds_.push_back(made.extract(made.begin()));
  kinds_.reserve(SPARE_KINDS);
}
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

UISystem* UISystem::Get() { return Engine::HasInstance() ? &Engine::Instance().GetSystem<UISystem>() : nullptr; }

void UISystem::RegisterComponent(Component* component, Kind kind) {
  if (auto it = kinds_.find(component); it != kinds_.end()) {
    it->second |= kind;
  } else if (!spareKinds_.empty()) {
    Kinds::node_type entry = std::move(spareKinds_.back());
    spareKinds_.pop_back();
    entry.key() = component;
    entry.mapped() = kind;
    kinds_.insert(std::move(entry));
  } else {
    kinds_.emplace(component, kind);
  }
  if (kind == LAYOUT_CONTROLLER &&
      std::find(layoutControllers_.begin(), layoutControllers_.end(), component) == layoutControllers_.end()) {
    layoutControllers_.push_back(component);
  }
}

void UISystem::UnregisterComponent(Component* component) {
  Kinds::node_type entry = kinds_.extract(component);
  if (entry && spareKinds_.size() < spareKinds_.capacity()) spareKinds_.push_back(std::move(entry));
  std::erase(layoutControllers_, component);
}

uint8_t UISystem::KindOf(const Component* c) const {
  auto it = kinds_.find(c);
  return it == kinds_.end() ? 0 : it->second;
}

void UISystem::RunLayout() {
  // Lay out from the top-most controller of each connected set, so a group inside a group is
  // sized by its parent first and then places its own children.
  layoutNodes_.clear();
  for (Component* c : layoutControllers_) {
    if (!c->IsDestroyed() && c->IsActiveAndEnabled()) layoutNodes_.insert(c->GetNode());
  }
  layoutRoots_.clear();
  // In the controllers' order, not the set's: that one follows the nodes' addresses, and the
  // order in which roots are laid out would then change with the heap.
  for (Component* c : layoutControllers_) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    Node* root = c->GetNode();
    for (Node* p = root->Parent(); p; p = p->Parent()) {
      if (layoutNodes_.count(p)) root = p;
    }
    if (std::find(layoutRoots_.begin(), layoutRoots_.end(), root) == layoutRoots_.end()) layoutRoots_.push_back(root);
  }
  for (Node* root : layoutRoots_) LayoutRebuilder::Rebuild(*root);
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

void UISystem::Collect(Node& node, Entry& entry, int& depth, float parentAlpha) {
  if (node.IsDestroyed() || !node.ActiveSelf()) return;
  // Canvas-group alpha, carried down the walk instead of looked up per graphic.
  float alpha = parentAlpha;
  float own = 1.0f;
  for (size_t i = 0; i < node.Components().size(); ++i) {
    Component* c = node.Components()[i].get();
    if (!(KindOf(c) & CANVAS_GROUP) || c->IsDestroyed() || !c->Enabled()) continue;
    auto* group = static_cast<CanvasGroup*>(c);
    own *= group->Alpha();
    if (group->IgnoreParentGroups()) alpha = 1.0f;
  }
  alpha *= own;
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
    Component* c = node.Components()[i].get();
    if (!(KindOf(c) & GRAPHIC) || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    auto* graphic = static_cast<Graphic*>(c);
    graphic->Rebuild();
    graphic->depth = depth++;
    graphic->groupAlpha = alpha;
    entry.drawList.push_back(graphic);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), entry, depth, alpha);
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
  // Canvases of one order keep the order they came in.
  InsertionSort(roots_, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : roots_) canvas->FitToScreen();
  RunLayout();
  for (Canvas* canvas : roots_) {
    Entry* entry = nullptr;
    for (Entry& e : entries_) {
      if (e.canvas.Get() == canvas) entry = &e;
    }
    int depth = 0;
    // Groups above the canvas still count (a canvas under a faded panel).
    const Node* above = canvas->GetNode()->Parent();
    Collect(*canvas->GetNode(), *entry, depth, above ? CanvasGroup::GroupAlpha(above) : 1.0f);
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
