#pragma once
// Loads what an owned car shows: its shop icon ("Cars/Icons/<ICON>", a texture registered with
// the renderer) and its model template ("Cars/Models/<MODEL>"). The car table itself knows
// nothing of rendering, so the game hands it this loader.

class CarData;

namespace Morvane::Gapdrive {

/// Fills `car.icon` (an engine::Texture, null when none is registered) and `car.model` (the
/// template key, empty when no such template exists). Missing assets are logged.
void LoadCarAssets(CarData& car);

}  // namespace Morvane::Gapdrive
