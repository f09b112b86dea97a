#pragma once
// One slot of the car shop: a car of the car table, showing its icon and taking a click that
// selects it once the player owns it, or a lock while it is not owned. The roulette lights its
// highlight while it runs over the page's locked slots.

#include <memory>

#include "engine/core/Object.h"
#include "utils/PoolableUI.h"

class CarData;
class CarDef;

namespace engine {
class Button;
class Image;
class Node;
class Sprite;
}  // namespace engine

namespace Morvane::Gapdrive {

class DialogShopItem : public Morvane::Utils::PoolableUI {
 public:
  // --- set in the template ---------------------------------------------------------------------
  /// Selection marker, shown on the selected car.
  engine::Ref<engine::Node> selected;
  /// The lock, shown while the car is not owned.
  engine::Ref<engine::Node> locked;
  engine::Ref<engine::Button> button;
  /// The roulette's light over a locked slot.
  engine::Ref<engine::Node> highlightedLocked;
  /// The car's icon.
  engine::Ref<engine::Image> carImage;
  /// Shown instead of an owned car's icon when the car has none.
  std::shared_ptr<engine::Sprite> missingIcon;

  /// The owned car of this slot, or null while the car is not owned.
  std::shared_ptr<CarData> Data;
  /// The slot's car.
  std::shared_ptr<const CarDef> Def;

  /// Stores `def`, follows the player's car selection and shows the slot. Returns this item.
  DialogShopItem* Init(std::shared_ptr<const CarDef> def);
  /// Reads the slot's car from the player's collection and shows it: owned, its icon (with the
  /// marker when it is the selected car) and a click selects it; not owned, the lock and a
  /// click selects nothing. Hides the roulette's light.
  void UpdateItem();
  /// The marker shows exactly when `data` is this slot's owned car.
  void OnCarSelected(std::shared_ptr<CarData> data);
  /// Stops following the selection, forgets the car and its icon (freeing the icon's GPU copy;
  /// the next slot to show it uploads it again), returns to the pool.
  void Destroy() override;

 private:
  void OnClick();
};

}  // namespace Morvane::Gapdrive
