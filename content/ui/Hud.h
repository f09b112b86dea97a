#pragma once
// The heads-up display of a level scene, built as scene content.

namespace engine {
class Scene;
}

namespace Morvane::Gapdrive {
class UI;
}

namespace content {

/// Builds the HUD (its own canvas, the UI component with all its parts, and the pool of the
/// flying "Coin") as a root "HUD" of `scene`. Returns the UI component.
Morvane::Gapdrive::UI* BuildHud(engine::Scene& scene);

}  // namespace content
