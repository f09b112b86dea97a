#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/CarData.h"
#include "engine/core/Event.h"

/// Event with the newly selected car.
using PlayerCarsEvent = engine::Event<std::shared_ptr<CarData>>;

/// Registry of the table "PlayerCars" and the player's collection: the owned cars in order of
/// acquisition and the selected car.
class PlayerCars {
 public:
  static constexpr std::string_view TABLE_NAME = "PlayerCars";

  /// Raised when the owned cars were rebuilt or one was added.
  engine::Event<> OnCarsOwnedChanged;
  /// Raised with the newly selected car.
  PlayerCarsEvent OnCarSelected;

  /// The enabled cars, in table order (the shop shows them in pages of nine).
  TSVParser::List<const CarDef> Defs;

  /// Fills a new CarData's icon and model (the game sets it; without one they stay empty).
  std::function<void(CarData&)> AssetLoader;

  /// As Cities::Parse, with the prefix "#PlayerCars#".
  bool Parse(std::string_view text);
  void Init() {}
  /// Removes every listener of both events.
  void Destroy();

  /// The owned cars, in order of acquisition.
  const std::vector<std::shared_ptr<::CarData>>& CarData() const { return carData; }
  /// Number of owned cars.
  int NumCarsOwned() const { return static_cast<int>(carData.size()); }

  /// The selected car; null before the first selection.
  const std::shared_ptr<::CarData>& CarSelected() const { return carSelected; }
  /// Selects `car`: ignores null and the car already selected, otherwise stores it and raises
  /// OnCarSelected.
  void CarSelected(const std::shared_ptr<::CarData>& car);
  /// Selects the owned car with definition id `id`; logs "Cannot find car with id: {id}" when
  /// none is owned.
  void SetCarSelected(int id);

  /// Rebuilds the owned cars from `ids` (unknown ids logged "Cannot find CardDef id={id}" and
  /// skipped). The selection keeps its old object. An empty list clears the collection without
  /// raising OnCarsOwnedChanged.
  void SetOwnedCars(const std::vector<int>& ids);
  /// Adds `def` to the collection and raises OnCarsOwnedChanged; null (and "Car already owned"
  /// logged) when that very definition is owned already. The new car is not selected.
  std::shared_ptr<::CarData> BuyCar(const std::shared_ptr<const CarDef>& def);

  /// The first definition with `id`, or null.
  std::shared_ptr<const CarDef> GetCarDef(int id) const;
  /// The owned car whose definition has `id`, or null.
  std::shared_ptr<::CarData> GetCar(int id) const;
  /// The owned car of this very definition, or null.
  std::shared_ptr<::CarData> GetCar(const std::shared_ptr<const CarDef>& def) const;
  /// The definition ids of the owned cars, in order.
  std::vector<int> GetOwnedCars() const;

 private:
  std::shared_ptr<::CarData> MakeCar(std::shared_ptr<const CarDef> def) const;

  std::vector<std::shared_ptr<::CarData>> carData;
  std::shared_ptr<::CarData> carSelected;
};
