/*
 * Turns a press on the panel into Unpause; without a game model, or while the run is not paused,
 * the press does nothing.
 */
#include "ui/hud/PauseMenu.h"

#include "game/GameModel.h"
#include "ui/dialogs/DialogServices.h"

namespace Morvane::Gapdrive {

void PauseMenu::OnPointerDown(engine::PointerEventData& /*data*/) {
  GameModel* model = DialogServices::Model();
  if (model && model->Paused()) model->Unpause();
}

}  // namespace Morvane::Gapdrive
