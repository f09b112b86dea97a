#pragma once
// Building blocks of the interface templates: rectangles, sprite images, labels and buttons in
// the game's look, laid out in reference units of a 1080 x 1920 screen.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Camera;
class Node;
class Text;
}  // namespace engine

namespace Morvane::Utils {
class ButtonBase;
class CanvasScale;
}  // namespace Morvane::Utils

namespace content::UiKit {

/// A child rectangle: anchors, pivot, anchored position and size delta.
engine::Node* AddRect(engine::Node& parent, std::string_view name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
/// A child rectangle centred on `anchor` of its parent.
engine::Node* AddCentered(engine::Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size);
/// Stretches `node`'s own rectangle over its parent (a dialog's root).
void Stretch(engine::Node& node);
/// A child stretched over its parent.
engine::Node* AddStretched(engine::Node& parent, std::string_view name);
/// An image of the interface sprite `sprite` on `node`; raycasts only when `raycast`.
engine::Image* AddImage(engine::Node& node, std::string_view sprite,
                        engine::Image::Type type = engine::Image::Type::SIMPLE, bool raycast = false);
/// The widest the interface's frame gets (width over height): a landscape window shows the
/// portrait layout as a centred upright column over the road, as the web page does.
constexpr float MAX_INTERFACE_ASPECT = 0.75f;
/// Makes `canvasRoot`'s scaler keep the whole reference layout on any screen (EXPAND, the
/// safe area, the upright column) and returns the frame child that the layout goes under.
engine::Node* AddLayoutFrame(engine::Node& canvasRoot, Morvane::Utils::CanvasScale& scaler);
/// A child that covers the whole screen whatever frame its parent keeps to: shades, veils and
/// press areas that must reach under the notch and beside the column.
engine::Node* AddFullBleed(engine::Node& parent, std::string_view name);
/// A transparent image that takes presses over the node's rectangle.
engine::Image* AddHitArea(engine::Node& node);
/// A label on `node`.
engine::Text* AddText(engine::Node& node, std::string_view text, int fontSize, const engine::Color& color,
                      bool bold = true, engine::TextAnchor alignment = engine::TextAnchor::MIDDLE_CENTER);
/// Lets a one-line label shrink (down to `minFraction` of its size) rather than run past its
/// rectangle: on small screens glyphs round up to whole pixels and text grows wider.
void FitWidth(engine::Text& text, float minFraction = 2.0f / 3.0f);
/// How far a number may shrink to stay in its box: a level or a coin count has no upper bound.
constexpr float NUMBER_MIN_FRACTION = 0.3f;
/// A soft drop shadow under a label, for text over the moving city.
void Shadowed(engine::Text& text, float distance = 5.0f);

/// How a button looks.
struct ButtonStyle {
  std::string_view back = "ButtonGreen";  // sprite of the face
  std::string_view icon;                  // optional icon sprite
  std::string_view caption;               // optional caption
  int fontSize = 64;
  glm::vec2 iconSize{120.0f, 120.0f};
};
/// A pressable button (engine button, face, optional icon and caption, and the ButtonBase
/// wrapper wired to them) as a child of `parent`.
Morvane::Utils::ButtonBase* AddButton(engine::Node& parent, std::string_view name, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec2 size, const ButtonStyle& style);

/// A camera under `parent` for an interface canvas's point conversions; it never renders.
engine::Camera* AddInterfaceCamera(engine::Node& parent, const char* name);

}  // namespace content::UiKit
