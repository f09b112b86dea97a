#include "ui/hud/PauseMenu.h"

#include "game/Game.h"
#include "game/GameModel.h"

namespace Morvane::Gapdrive {

void PauseMenu::OnPointerDown(engine::PointerEventData& /*data*/) {
  GameModel* model = Game::Model();
  if (model && model->Paused()) model->Unpause();
}

}  // namespace Morvane::Gapdrive
