/*
 * Hides the shade at start and logs dialog requests, including those AddDialog then refuses
 * because one is live already.
 */
#include "ui/DialogViewGame.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace Morvane {

void DialogViewGame::Init() {
  if (shade) shade->GetNode()->SetActive(false);
}

void DialogViewGame::OnAddDialogRequested(const std::string& fullTypeName) {
  engine::Log::Info("$Dialog# AddDialog " + fullTypeName, this);
}

}  // namespace Morvane
