/*
 * Collects the visible buttons and labels of the active root canvases into one JSON value and can
 * write it to a file. Read walks the canvases and lets ReadButtons and ReadTexts append to two
 * shared arrays, while ScreenReader decides what is shown and where. Write calls Read at the
 * moment of writing, so the file holds the interface as it is then.
 */
#include "app/autopilot/InterfaceDump.h"

#include <fstream>
#include <vector>

#include "app/autopilot/ScreenReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace Morvane::Gapdrive {

namespace {

// Below this a label is fading and a player would not read it.
constexpr float VISIBLE_ALPHA = 0.05f;

std::string PathOf(const engine::Node& node, const engine::Node& root) {
  std::string path = node.Name();
  // Stops at the root's parent, so the root's own name starts the path; for the root itself the
  // loop doesn't run and the path is just its name.
  for (const engine::Node* n = node.Parent(); n && n != root.Parent(); n = n->Parent()) path = n->Name() + "/" + path;
  return path;
}

nlohmann::json RectJson(const engine::Rect& r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); }

// A press at the centre reaches the button when the centre is on the screen and the top
// graphic there is the button's or one of its children's.
bool Pressable(const engine::Button& button, const engine::Rect& onScreen) {
  const glm::vec2 centre = onScreen.Center();
  // Off the screen nothing can be pressed, whatever lies there.
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > static_cast<float>(engine::Screen::Width()) ||
      centre.y > static_cast<float>(engine::Screen::Height())) {
    return false;
  }
  auto* events = engine::Engine::Instance().FindSystem<engine::EventSystem>();
  if (!events) return false;
  const engine::Graphic* hit = events->Raycast(centre);
  // The top graphic is often a label or icon inside the button, so its parents are searched for
  // the button's node. With no graphic hit, the loop is skipped and the answer is false.
  for (const engine::Node* n = hit ? hit->GetNode() : nullptr; n; n = n->Parent()) {
    if (n == button.GetNode()) return true;
  }
  return false;
}

void ReadButtons(const engine::Node& root, nlohmann::json& out) {
  std::vector<engine::Button*> buttons;
  root.GetComponentsInChildren<engine::Button>(buttons);
  for (engine::Button* button : buttons) {
    // The press point only serves as a filter here. Whether something covers the button is asked
    // separately, so a covered one can be listed with "pressable" false.
    if (!ScreenReader::PressPoint(button)) continue;
    const engine::Rect onScreen = ScreenReader::ScreenRect(*button->GetNode()->GetComponent<engine::RectTransform>());
    out.push_back({{"name", PathOf(*button->GetNode(), root)},
                   {"rect", RectJson(onScreen)},
                   {"pressable", Pressable(*button, onScreen)}});
  }
}

void ReadTexts(const engine::Node& root, nlohmann::json& out) {
  std::vector<engine::Text*> texts;
  root.GetComponentsInChildren<engine::Text>(texts);
  for (engine::Text* text : texts) {
    if (!text->IsActiveAndEnabled() || text->GetText().empty() || text->GetColor().a < VISIBLE_ALPHA) continue;
    if (!ScreenReader::IsShown(text->GetNode())) continue;
    const auto* rect = text->GetNode()->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::Rect onScreen = ScreenReader::ScreenRect(*rect);
    const glm::vec2 local = rect->Size();
    // Converts the text's local units to screen pixels: a rectangle 200 units wide that covers 100
    // pixels gives 0.5, so text 150 units wide has 75 pixels of ink. A side without size gives 0
    // instead of a division by zero.
    const glm::vec2 pixelsPerUnit(local.x > 0.0f ? onScreen.width / local.x : 0.0f, local.y > 0.0f ? onScreen.height / local.y : 0.0f);
    const glm::vec2 ink = text->DrawnExtent() * pixelsPerUnit;
    out.push_back({{"name", PathOf(*text->GetNode(), root)},
                   {"text", text->GetText()},
                   {"rect", RectJson(onScreen)},
                   {"ink", nlohmann::json::array({ink.x, ink.y})}});
  }
}

}  // namespace

nlohmann::json InterfaceDump::Read() {
  // Both arrays exist from the start, so a reader finds them, empty, even when there is no UI
  // system.
  nlohmann::json dump = {{"screen", nlohmann::json::array({engine::Screen::Width(), engine::Screen::Height()})},
                         {"buttons", nlohmann::json::array()},
                         {"texts", nlohmann::json::array()}};
  auto* ui = engine::Engine::Instance().FindSystem<engine::UISystem>();
  if (!ui) return dump;
  for (const engine::Canvas* canvas : ui->RootCanvases()) {
    const engine::Node* root = canvas->GetNode();
    if (!root || !root->ActiveInHierarchy() || !canvas->Enabled()) continue;
    ReadButtons(*root, dump["buttons"]);
    ReadTexts(*root, dump["texts"]);
  }
  return dump;
}

bool InterfaceDump::Write(const std::string& path, std::string& error) {
  std::ofstream file(path, std::ios::trunc);
  file << Read().dump(1) << '\n';
  // Closing flushes what is still buffered, so the test below catches a failed last write as well
  // as a file that never opened.
  file.close();
  if (!file) {
    error = "Cannot write the interface dump " + path;
    return false;
  }
  return true;
}

}  // namespace Morvane::Gapdrive
