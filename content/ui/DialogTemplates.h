#pragma once
// The object templates of the game's dialogs, each registered under the short class name of
// its dialog (the pool key the dialog manager spawns it by). Layouts are in reference units of
// a 1080 x 1920 screen; content/ui/README.md describes them.

#include <array>
#include <string_view>

namespace engine {
class Node;
class Templates;
}  // namespace engine

namespace content {

/// Keys of the dialog templates, in the order the boot scene's pool lists them.
inline constexpr std::array<std::string_view, 5> DIALOG_TEMPLATES{"Tutorial", "DialogGameOver", "LevelFinishDialog",
                                                                  "DialogLevelEnd", "DialogSettings"};

/// Registers every dialog template (an existing registration is replaced).
void RegisterDialogTemplates(engine::Templates& templates);

/// The builders, one per dialog; each fills the template's root `root`.
void BuildTutorialTemplate(engine::Node& root);
void BuildGameOverTemplate(engine::Node& root);
void BuildLevelFinishTemplate(engine::Node& root);
void BuildLevelEndTemplate(engine::Node& root);
void BuildSettingsTemplate(engine::Node& root);

}  // namespace content
