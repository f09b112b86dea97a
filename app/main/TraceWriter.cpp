#include "app/main/TraceWriter.h"

#include <cmath>
#include <typeinfo>

#include "app/Controller.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Obb.h"
#include "game/Car.h"
#include "game/ContactResponse.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Obstacle.h"
#include "game/Player.h"
#include "model/ControllerModel.h"
#include "ui/DialogBase.h"
#include "ui/DialogView.h"

namespace Morvane::Gapdrive {

namespace {

// Room for the file's own buffer: a few hundred lines between writes to the disk.
constexpr size_t FILE_BUFFER = 64 * 1024;

// A number JSON can hold: a value that is not finite is written as null.
int Number(char* out, size_t size, bool known, float value) {
  if (!known || !std::isfinite(value)) return std::snprintf(out, size, "null");
  return std::snprintf(out, size, "%.4f", static_cast<double>(value));
}

// Bodies closer than this count as touching, not as one inside the other.
constexpr float OVERLAP_TOLERANCE = 0.01f;

bool Overlap(const engine::BoxCollider& a, const engine::BoxCollider& b) {
  return Footprint::Of(a.WorldShape()).Overlaps(Footprint::Of(b.WorldShape()), OVERLAP_TOLERANCE);
}

// Traffic cars whose body overlaps the player's car. The bodies as they are turned: a car leaning
// into a lane change takes more room on the road's axes than its body does, and two cars side by
// side would count as one inside the other while their bodies only pass.
int CarsInPlayer(const Game& game, const Player& player) {
  const engine::BoxCollider* own = player.collider.Get();
  if (!own || !own->IsActiveAndEnabled()) return 0;
  int count = 0;
  for (const Car* car : game.TrafficCars()) {
    if (car->collider && engine::Obb::Overlap(own->WorldShape(), car->collider->WorldShape())) ++count;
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
      for (const engine::BoxCollider* solid : obstacle->Colliders()) {
        inside = inside || (!solid->isTrigger && Overlap(*car->collider, *solid));
      }
    }
    count += inside ? 1 : 0;
  }
  return count;
}

}  // namespace

TraceWriter::~TraceWriter() { Close(); }

bool TraceWriter::Open(const std::string& path, std::string& error) {
  Close();
  path_ = path;
  failed_ = false;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "Cannot write the trace " + path;
    return false;
  }
  std::setvbuf(file_, nullptr, _IOFBF, FILE_BUFFER);
  dialogName_.reserve(64);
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
  TraceFrame sample;
  Sample(frame, sample);
  Write(sample);
}

void TraceWriter::Write(const TraceFrame& sample) {
  if (!file_) return;
  const int length = Format(sample, line_, sizeof(line_));
  if (length <= 0 || std::fwrite(line_, 1, static_cast<size_t>(length), file_) != static_cast<size_t>(length)) failed_ = true;
}

int TraceWriter::Format(const TraceFrame& sample, char* out, size_t size) {
  size_t at = 0;
  auto put = [&](int written) {
    if (written < 0 || at + static_cast<size_t>(written) >= size) {
      at = size;  // does not fit: the line is dropped
      return;
    }
    at += static_cast<size_t>(written);
  };
  auto room = [&] { return at < size ? size - at : 0; };
  put(std::snprintf(out + at, room(), "{\"frame\":%lld,\"state\":\"%s\",\"level\":%d,\"x\":", sample.frame, sample.state,
                    sample.level));
  if (at < size) put(Number(out + at, room(), sample.inLevel, sample.x));
  if (at < size) put(std::snprintf(out + at, room(), ",\"speed\":"));
  if (at < size) put(Number(out + at, room(), sample.inLevel, sample.speed));
  if (at < size) put(std::snprintf(out + at, room(), ",\"distance\":"));
  if (at < size) put(Number(out + at, room(), sample.inLevel, sample.distance));
  if (at < size) put(std::snprintf(out + at, room(), ",\"coins\":%d,\"run_coins\":%d,\"near_misses\":", sample.coins, sample.runCoins));
  if (at < size) put(sample.inLevel ? std::snprintf(out + at, room(), "%d", sample.nearMisses) : std::snprintf(out + at, room(), "null"));
  if (at < size) {
    put(std::snprintf(out + at, room(), ",\"immortal\":%s,\"dialog\":\"%s\",\"cars_in_player\":",
                      sample.inLevel ? (sample.immortal ? "true" : "false") : "null", sample.dialog));
  }
  if (at < size) {
    put(sample.inLevel ? std::snprintf(out + at, room(), "%d,\"cars_in_obstacles\":%d}\n", sample.carsInPlayer, sample.carsInObstacles)
                       : std::snprintf(out + at, room(), "null,\"cars_in_obstacles\":null}\n"));
  }
  if (at >= size) {
    if (size > 0) out[0] = '\0';
    return 0;
  }
  return static_cast<int>(at);
}

void TraceWriter::Sample(long long frame, TraceFrame& sample) {
  sample.frame = frame;
  if (ControllerModel* model = Controller::Model()) {
    sample.coins = model->Data().coins;
    // Until the first level is up the counter is not loaded yet; only a run has coins of its own.
    const Resource* coins = model->ResCoins();
    if (coins && Game::Instance()) sample.runCoins = coins->amount - sample.coins;
    if (const Resource* level = model->ResLevel()) sample.level = level->amount;
  }
  if (Game* game = Game::Instance()) {
    if (const GameModel* state = game->model.Get()) {
      sample.state = GameStateName(state->State());
      sample.immortal = state->Immortal();
      sample.inLevel = true;
    }
    if (const Player* player = game->player.Get()) {
      sample.x = player->Position().x;
      sample.speed = player->speed;
      sample.carsInPlayer = CarsInPlayer(*game, *player);
    }
    sample.carsInObstacles = CarsInObstacles(*game);
    sample.distance = game->DistanceTraveledTotal();
    sample.nearMisses = game->nearMisses;
  }
  if (Morvane::DialogView* view = Morvane::DialogView::Instance()) {
    const auto& dialogs = view->ActiveDialogs();
    for (size_t i = dialogs.size(); i-- > 0;) {
      const DialogBase* top = dialogs[i].Get();
      if (!top) continue;
      const std::type_index type(typeid(*top));
      if (type != dialogType_) {
        dialogType_ = type;
        dialogName_ = engine::ShortTypeName(typeid(*top));
      }
      sample.dialog = dialogName_.c_str();
      break;
    }
  }
}

}  // namespace Morvane::Gapdrive
