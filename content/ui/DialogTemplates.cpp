/*
 * Pairs each key with its builder by array index, so reordering DIALOG_TEMPLATES without
 * reordering these calls would register a dialog under another one's key.
 */
#include "content/ui/DialogTemplates.h"

#include <string>

#include "engine/core/Templates.h"

namespace content {

void RegisterDialogTemplates(engine::Templates& templates) {
  templates.Register(std::string(DIALOG_TEMPLATES[0]), BuildTutorialTemplate);
  templates.Register(std::string(DIALOG_TEMPLATES[1]), BuildGameOverTemplate);
  templates.Register(std::string(DIALOG_TEMPLATES[2]), BuildLevelFinishTemplate);
  templates.Register(std::string(DIALOG_TEMPLATES[3]), BuildLevelEndTemplate);
  templates.Register(std::string(DIALOG_TEMPLATES[4]), BuildSettingsTemplate);
}

}  // namespace content
