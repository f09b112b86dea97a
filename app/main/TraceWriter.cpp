#include "app/main/TraceWriter.h"

#include <cmath>

#include "app/Controller.h"
#include "app/ControllerModel.h"
#include "app/Resource.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Player.h"

namespace Morvane::Gapdrive {

namespace {

// Room for a few hundred lines between writes to the disk.
constexpr size_t FILE_BUFFER = 64 * 1024;

// JSON holds no infinity or NaN: such a value is written as 0.
double Finite(float value) { return std::isfinite(value) ? static_cast<double>(value) : 0.0; }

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
                           "\"coins\":%d,\"run_coins\":%d}\n",
                           frame, GameStateName(state->State()), level, Finite(player->Position().x), Finite(player->speed),
                           Finite(game->DistanceTraveledTotal()), coins, runCoins);
  } else {
    // Boot, splash and scene loads: no car to report.
    length = std::snprintf(line_, sizeof(line_),
                           "{\"frame\":%lld,\"state\":\"NONE\",\"level\":%d,\"x\":null,\"speed\":null,\"distance\":null,"
                           "\"coins\":%d,\"run_coins\":%d}\n",
                           frame, level, coins, runCoins);
  }
  if (length <= 0 || static_cast<size_t>(length) >= sizeof(line_) ||
      std::fwrite(line_, 1, static_cast<size_t>(length), file_) != static_cast<size_t>(length)) {
    failed_ = true;
  }
}

}  // namespace Morvane::Gapdrive
