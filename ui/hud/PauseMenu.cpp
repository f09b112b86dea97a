/*
 * A press reaches the game model through RunAccess and unpauses it only when paused.
 */
#include "ui/hud/PauseMenu.h"

#include "game/GameModel.h"
#include "ui/RunAccess.h"

namespace Morvane::Gapdrive {

void PauseMenu::OnPointerDown(engine::PointerEventData& /*data*/) {
  GameModel* model = RunAccess::Model();
  if (model && model->Paused()) model->Unpause();
}

}  // namespace Morvane::Gapdrive
