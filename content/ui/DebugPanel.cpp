// The developer panel: a small toggle at the left edge and, beside it, a dark box of command
// buttons in two columns.

#include "content/ui/DebugPanel.h"

#include "app/DebugUI.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/CanvasScale.h"

namespace content {

namespace {

namespace P = UiPalette;
using namespace UiKit;
using glm::vec2;
using Morvane::Utils::ButtonBase;

// Builds the developer panel's node tree under the app node and wires its buttons into the DebugUI
// component it returns. The launch options live in one function-local static, which
// SetDeveloperTools overwrites and GetDeveloperTools exposes by reference. BuildDebugPanel copies
// the flags it needs out of that static as its last step, so options set afterwards leave an
// existing panel unchanged; if none were set, those flags are false.
DeveloperTools& Tools() {
  static DeveloperTools tools;
  return tools;
}

constexpr vec2 BOX_SIZE{700.0f, 800.0f};
// Height of the toggle on the screen, as a fraction; the box hangs just under it.
constexpr float TOGGLE_HEIGHT = 0.8f;
// The columns sit at plus and minus COLUMN_X, 330 units apart, so buttons 310 wide keep a gap of
// 20; a wider button needs a larger COLUMN_X too.
constexpr vec2 COMMAND_SIZE{310.0f, 132.0f};
constexpr float COLUMN_X = 165.0f;

// Places one command by grid cell: column 0 goes left, any other value right, and row 0 is the
// top. Rows step down by 145 units for buttons 132 high, so row 3 lands at 210 - 435 = -225 from
// the middle of the box, whose lower edge is at -400.
ButtonBase* AddCommand(engine::Node& box, const char* name, int column, int row, std::string_view back,
                       std::string_view caption) {
  ButtonStyle style;
  style.back = back;
  style.caption = caption;
  style.fontSize = 42;
  const vec2 position((column == 0 ? -1.0f : 1.0f) * COLUMN_X, 210.0f - 145.0f * static_cast<float>(row));
  return AddButton(box, name, vec2(0.5f), position, COMMAND_SIZE, style);
}

ButtonBase* BuildToggle(engine::Node& root) {
  ButtonStyle style;
  style.back = "RoundedRect";
  style.caption = "DEBUG";
  style.fontSize = 40;
  ButtonBase* toggle = AddButton(root, "Toggle", vec2(0.0f, TOGGLE_HEIGHT), vec2(110.0f, 0.0f), vec2(180.0f, 96.0f), style);
  // The panel fades the caption with the face; a shadow would stay behind when both are clear.
  if (engine::Text* caption = toggle->Text()) caption->effect = engine::Text::Effect::NONE;
  return toggle;
}

}  // namespace

void SetDeveloperTools(const DeveloperTools& tools) { Tools() = tools; }

const DeveloperTools& GetDeveloperTools() { return Tools(); }

Morvane::Gapdrive::DebugUI* BuildDebugPanel(engine::Node& app) {
  engine::Node* root = app.AddChild("DebugUI");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = DEBUG_PANEL_SORTING_ORDER;
  auto* scaler = root->AddComponent<Morvane::Utils::CanvasScale>();
  Stretch(*root);
  engine::Node* frame = AddLayoutFrame(*root, *scaler);

  ButtonBase* toggle = BuildToggle(*frame);

  // The box shares the toggle's anchor, so the two stay together at any screen height. Its pivot
  // is the top left corner: the offset places that corner and the box extends right and down from
  // it.
  engine::Node* box = AddRect(*frame, "Commands", vec2(0.0f, TOGGLE_HEIGHT), vec2(0.0f, TOGGLE_HEIGHT), vec2(0.0f, 1.0f),
                              vec2(30.0f, -70.0f), BOX_SIZE);
  // Nearly opaque, so the commands read over the start screen's own texts.
  AddImage(*box, "RoundedRect", engine::Image::Type::SLICED, true)->SetColor(engine::Color(P::NAVY.r, P::NAVY.g, P::NAVY.b, 0.93f));
  engine::Node* title = AddRect(*box, "Title", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.5f), vec2(0.0f, -60.0f),
                                vec2(640.0f, 80.0f));
  Shadowed(*AddText(*title, "Developer commands", 46, P::WHITE));

  auto* panel = root->AddComponent<Morvane::Gapdrive::DebugUI>();
  // The same button is handed over for both roles, so the toggle that shows the commands also
  // hides them.
  panel->debugButton = toggle;
  panel->hideDebugButton = toggle;
  panel->debugButtonsContainer = box;
  panel->resetDataButton = AddCommand(*box, "ResetData", 0, 0, "ButtonOrange", "Reset Save");
  panel->reloadButton = AddCommand(*box, "Reload", 1, 0, "ButtonBlue", "Reload");
  panel->add1000CoinsButton = AddCommand(*box, "Add1000Coins", 0, 1, "ButtonGreen", "+1000 Coins");
  panel->consentButton = AddCommand(*box, "Consent", 1, 1, "ButtonBlue", "Consent");
  panel->skip1Buton = AddCommand(*box, "Skip1", 0, 2, "ButtonGreen", "Level +1");
  panel->skip10Buton = AddCommand(*box, "Skip10", 1, 2, "ButtonGreen", "Level +10");
  panel->return1Button = AddCommand(*box, "Return1", 0, 3, "ButtonOrange", "Level -1");
  panel->return10Button = AddCommand(*box, "Return10", 1, 3, "ButtonOrange", "Level -10");
  // One launch option drives both this flag and the gesture flag below.
  panel->keepDebugActive = Tools().keepDebugPanel;
  panel->gestureEnabled = Tools().keepDebugPanel;
  panel->openConsentAtStart = Tools().openConsent;
  return panel;
}

}  // namespace content
