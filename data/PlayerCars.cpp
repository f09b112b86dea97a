/*
 * Keeps the car definitions apart from the player's own CarData objects, which are created here
 * from a definition and passed through AssetLoader when one is set. Restoring and buying both go
 * through MakeCar and then raise OnCarsOwnedChanged, while selecting raises OnCarSelected. The
 * definitions must be parsed before SetOwnedCars, because ids are resolved against them.
 */
#include "data/PlayerCars.h"

#include <string>

#include "data/RegistryParse.h"
#include "engine/core/Log.h"

bool PlayerCars::Parse(std::string_view text) {
  return RegistryParse::Run<const CarDef>(text, TABLE_NAME, "#PlayerCars#", "#PlayerCars#", Defs, &CarDef::Parse);
}

void PlayerCars::Destroy() {
  OnCarsOwnedChanged.Clear();
  OnCarSelected.Clear();
}

void PlayerCars::CarSelected(const std::shared_ptr<::CarData>& car) {
  if (!car || car == carSelected) return;
  // Stored before the event, so a handler that reads the selection sees the new car and one that
  // selects the same car again stops at the test above.
  carSelected = car;
  // A copy, so that a handler that selects again cannot pull the argument from under the others.
  std::shared_ptr<::CarData> selected = car;
  OnCarSelected.Invoke(selected);
}

void PlayerCars::SetCarSelected(int id) {
  if (auto car = GetCar(id)) {
    CarSelected(car);
  } else {
    engine::Log::Warning("Cannot find car with id: " + std::to_string(id));
  }
}

void PlayerCars::SetOwnedCars(const std::vector<int>& ids) {
  carData.clear();
  if (ids.empty()) return;
  for (int id : ids) {
    // A repeated id would yield a second CarData, so the ids are expected to be distinct.
    if (auto def = GetCarDef(id)) {
      carData.push_back(MakeCar(std::move(def)));
    } else {
      engine::Log::Info("Cannot find CardDef id=" + std::to_string(id));
    }
  }
  OnCarsOwnedChanged.Invoke();
}

std::shared_ptr<::CarData> PlayerCars::BuyCar(const std::shared_ptr<const CarDef>& def) {
  if (!def) return nullptr;
  if (GetCar(def)) {
    engine::Log::Info("Car already owned");
    return nullptr;
  }
  auto car = MakeCar(def);
  carData.push_back(car);
  OnCarsOwnedChanged.Invoke();
  return car;
}

std::shared_ptr<const CarDef> PlayerCars::GetCarDef(int id) const {
  for (const auto& def : Defs) {
    if (def->id == id) return def;
  }
  return nullptr;
}

std::shared_ptr<::CarData> PlayerCars::GetCar(int id) const {
  for (const auto& car : carData) {
    if (car->Def->id == id) return car;
  }
  return nullptr;
}

// Compares definition objects, not ids: an equal id in another CarDef object does not match.
std::shared_ptr<::CarData> PlayerCars::GetCar(const std::shared_ptr<const CarDef>& def) const {
  for (const auto& car : carData) {
    if (car->Def == def) return car;
  }
  return nullptr;
}

std::vector<int> PlayerCars::GetOwnedCars() const {
  std::vector<int> ids;
  ids.reserve(carData.size());
  for (const auto& car : carData) ids.push_back(car->Def->id);
  return ids;
}

std::shared_ptr<::CarData> PlayerCars::MakeCar(std::shared_ptr<const CarDef> def) const {
  auto car = std::make_shared<::CarData>(std::move(def));
  // Runs before the car is stored or announced, so listeners receive it with its assets already
  // filled in.
  if (AssetLoader) AssetLoader(*car);
  return car;
}
