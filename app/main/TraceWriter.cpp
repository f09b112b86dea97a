#include "app/main/TraceWriter.h"

#include <cmath>

#include "app/Controller.h"
#include "app/ControllerModel.h"
#include "app/Resource.h"
#include "engine/physics/BoxCollider.h"
#include "game/Car.h"
#include "game/ContactResponse.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Obstacle.h"
#include "game/Player.h"

namespace Morvane::Gapdrive {

namespace {

// Room for a few hundred lines between writes to the disk.
constexpr size_t FILE_BUFFER = 64 * 1024;

// JSON holds no infinity or NaN: such a value is written as 0.
double Finite(float value) { return std::isfinite(value) ? static_cast<double>(value) : 0.0; }

// Bodies closer than this count as touching, not as one inside the other.
constexpr float OVERLAP_TOLERANCE = 0.01f;

bool Overlap(const engine::BoxCollider& a, const engine::BoxCollider& b) {
  return Footprint::Of(a.WorldShape()).Overlaps(Footprint::Of(b.WorldShape()), OVERLAP_TOLERANCE);
}

// Traffic cars whose body overlaps the player's car.
int CarsInPlayer(const Game& game, const Player& player) {
  const engine::BoxCollider* own = player.collider.Get();
  if (!own || !own->IsActiveAndEnabled()) return 0;
  int count = 0;
  for (const Car* car : game.TrafficCars()) {
    if (car->collider && Overlap(*own, *car->collider)) ++count;
  }
  return count;
}

// Traffic cars whose body overlaps a solid of an obstacle.
int CarsInObstacles(const Game& game) {
  int count = 0;
  for (const Car* car : game.TrafficCars()) {
    if (!car->collider) continue;
    bool inside = false;
    for (const Obstacle* obstacle : game.Obstacles()) {
      for (const engine::BoxCollider* solid : obstacle->Colliders()) inside = inside || (!solid->isTrigger && Overlap(*car->collider, *solid));
    }
    count += inside ? 1 : 0;
  }
  return count;
}

}  // namespace

TraceWriter::~TraceWriter() { Close(); }

bool TraceWriter::Open(const std::string& path, std::string& error) {
  Close();
  failed_ = false;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "Cannot write the trace " + path;
    return false;
  }
  std::setvbuf(file_, nullptr, _IOFBF, FILE_BUFFER);
  return true;
}

bool TraceWriter::Close() {
  if (!file_) return !failed_;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

void TraceWriter::WriteFrame(long long frame) {
  if (!file_) return;
  int level = 0, coins = 0, runCoins = 0;
  if (ControllerModel* model = Controller::Model()) {
    coins = model->Data().coins;
    if (const Resource* shown = model->ResCoins()) runCoins = shown->amount - coins;
    if (const Resource* reached = model->ResLevel()) level = reached->amount;
  }
  const Game* game = Game::Instance();
  const GameModel* state = game ? game->model.Get() : nullptr;
  const Player* player = game ? game->player.Get() : nullptr;
  int length = 0;
  if (state && player) {
    length = std::snprintf(line_, sizeof(line_),
                           "{\"frame\":%lld,\"state\":\"%s\",\"level\":%d,\"x\":%.4f,\"speed\":%.4f,\"distance\":%.4f,"
                           "\"coins\":%d,\"run_coins\":%d,\"cars_in_player\":%d,\"cars_in_obstacles\":%d}\n",
                           frame, GameStateName(state->State()), level, Finite(player->Position().x), Finite(player->speed),
                           Finite(game->DistanceTraveledTotal()), coins, runCoins, CarsInPlayer(*game, *player), CarsInObstacles(*game));
  } else {
    // Boot, splash and scene loads: no car to report.
    length = std::snprintf(line_, sizeof(line_),
                           "{\"frame\":%lld,\"state\":\"NONE\",\"level\":%d,\"x\":null,\"speed\":null,\"distance\":null,"
                           "\"coins\":%d,\"run_coins\":%d,\"cars_in_player\":null,\"cars_in_obstacles\":null}\n",
                           frame, level, coins, runCoins);
  }
  if (length <= 0 || static_cast<size_t>(length) >= sizeof(line_) ||
      std::fwrite(line_, 1, static_cast<size_t>(length), file_) != static_cast<size_t>(length)) {
    failed_ = true;
  }
}

}  // namespace Morvane::Gapdrive
