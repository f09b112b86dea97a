#pragma once
// The interface toolkit's per-frame service. Before drawing (and before pointer events are
// routed) it brings every root canvas up to date: fit to the screen, layout pass, node
// positions, rectangle-size notices, dirty meshes and materials, and the draw order of the
// graphics. Then it hands the canvases to the renderer as batched quads after the cameras.
// Created by the first canvas that is enabled.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class Graphic;
class UIRenderer;

class UISystem : public System {
 public:
  UISystem();
  ~UISystem() override;

  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);

  /// Brings every root canvas up to date (see above). Cheap when nothing changed.
  void UpdateCanvases();
  /// Root canvases in draw order: ascending sort order, ties in order of enabling.
  const std::vector<Canvas*>& RootCanvases() const { return roots_; }
  /// The graphics of `root` in draw order from the last update (later ones are on top).
  const std::vector<Graphic*>& DrawList(const Canvas* root) const;

  /// Drops `graphic` from the draw lists (it was disabled or is going away).
  void ForgetGraphic(const Graphic* graphic);

  /// What an enabled interface component is, so the per-frame walk needs no type tests.
  enum Kind : uint8_t { GRAPHIC = 1, CANVAS_GROUP = 2, LAYOUT_CONTROLLER = 4 };
  /// Enabled components announce themselves (on enable) and leave (on disable).
  void RegisterComponent(Component* component, Kind kind);
  void UnregisterComponent(Component* component);
  /// The engine's interface system, created on first use; null without an engine.
  static UISystem* Get();

  void OnRender() override;
  void OnNodeDestroyed(Node& node) override;

  /// The overlay drawer that draws the canvases (made at the first render phase). It stays
  /// registered with the renderer for the engine's life: both go down with the engine.
  UIRenderer* GetUIRenderer() { return renderer_.get(); }

 private:
  struct Entry {
    Ref<Canvas> canvas;
    uint64_t order;
    std::vector<Graphic*> drawList;
  };
  void Collect(Node& node, Entry& entry, int& depth, float parentAlpha);
  void RunLayout();
  uint8_t KindOf(const Component* c) const;

  std::vector<Entry> entries_;
  using Kinds = std::unordered_map<const Component*, uint8_t>;
  Kinds kinds_;
  /// Entries of components that left, kept for the next to arrive: pooled interface objects
  /// come and go every few frames, and reusing an entry spares an allocation each time.
  std::vector<Kinds::node_type> spareKinds_;
  std::vector<Component*> layoutControllers_;
  std::unordered_set<const Node*> layoutNodes_;  // scratch of RunLayout
  std::vector<Node*> layoutRoots_;                // scratch of RunLayout
  std::vector<Canvas*> roots_;
  uint64_t nextOrder_ = 0;
  std::unique_ptr<UIRenderer> renderer_;
};

}  // namespace engine
