/*
 * Puts a default save, changed just in its level, into the preferences and writes them out,
 * refusing first if a save is already there.
 */
#include "app/main/StartLevel.h"

#include "data/SaveData.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "model/ControllerModel.h"

namespace Morvane::Gapdrive {

bool SeedStartLevel(int level, std::string& error) {
  // The key's presence alone decides; its text is not parsed, so even a save that cannot be read
  // blocks the seeding.
  if (engine::Preferences::HasKey(ControllerModel::SAVE_KEY)) {
    error = "--level " + std::to_string(level) + ": " + engine::Paths::DataDir().string() +
            " already holds a save game, which --level never changes; give it a new --data-dir";
    return false;
  }
  // Everything else as a first run has it: no coins, the default car.
  SaveData save;
  save.level = level;
  engine::Preferences::SetString(ControllerModel::SAVE_KEY, save.ToJson());
  if (!engine::Preferences::Save()) {
    error = "--level " + std::to_string(level) + ": the save game could not be written in " + engine::Paths::DataDir().string();
    return false;
  }
  return true;
}

}  // namespace Morvane::Gapdrive
