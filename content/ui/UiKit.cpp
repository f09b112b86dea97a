/*
 * Assembles interface widgets as nodes with a rectangle and, where needed, image, text, button or
 * camera components. AddRect is the base of the geometry: AddCentered and AddStretched pass it
 * fixed anchors and pivots, and AddLayoutFrame, AddFullBleed and AddButton build on those two.
 * AddImage and AddText put a component on a node that already exists, so a caller makes the
 * rectangle first and fills it afterwards. The helpers keep no state between calls and return
 * plain pointers to what they added to the tree.
 */
#include "content/ui/UiKit.h"

#include <algorithm>
#include <string>

#include "content/ui/UiPalette.h"
#include "content/ui/UiSprites.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/CanvasScale.h"
#include "ui/FullBleed.h"

namespace content::UiKit {

namespace P = UiPalette;

// `size` is a size delta, so its meaning depends on the anchors. With equal anchors it is the full
// size; with anchors apart it is added to the span between them, and a negative value makes the
// child smaller than that span.
engine::Node* AddRect(engine::Node& parent, std::string_view name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  engine::Node* node = parent.AddChild(std::string(name));
  engine::RectTransform& rect = engine::RectTransform::Of(*node);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return node;
}

engine::Node* AddCentered(engine::Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size) {
  return AddRect(parent, name, anchor, anchor, glm::vec2(0.5f), position, size);
}

// Leaves the pivot as it finds it, whereas AddStretched also sets the pivot to the centre.
void Stretch(engine::Node& node) {
  engine::RectTransform& rect = engine::RectTransform::Of(node);
  rect.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  rect.SetSizeDelta(glm::vec2(0.0f));
  rect.SetAnchoredPosition(glm::vec2(0.0f));
}

engine::Node* AddStretched(engine::Node& parent, std::string_view name) {
  return AddRect(parent, name, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
}

engine::Image* AddImage(engine::Node& node, std::string_view sprite, engine::Image::Type type, bool raycast) {
  auto* image = node.AddComponent<engine::Image>();
  image->SetSprite(UiSprites::Get(sprite));
  image->SetType(type);
  image->raycastTarget = raycast;
  return image;
}

engine::Node* AddLayoutFrame(engine::Node& canvasRoot, Morvane::Utils::CanvasScale& scaler) {
  scaler.m_ScreenMatchMode = Morvane::Utils::CanvasScale::ScreenMatchMode::EXPAND;
  scaler.m_MaxAspect = MAX_INTERFACE_ASPECT;
  scaler.m_UseSafeArea = true;
  engine::Node* frame = AddStretched(canvasRoot, "Frame");
  scaler.m_Frame = &engine::RectTransform::Of(*frame);
  // Runs last, so that the scaler already has its match mode, aspect limit, safe area flag and
  // frame when it does its work.
  scaler.Handle();
  return frame;
}

engine::Node* AddFullBleed(engine::Node& parent, std::string_view name) {
  engine::Node* node = AddStretched(parent, name);
  node->AddComponent<Morvane::Utils::FullBleed>();
  return node;
}

engine::Image* AddHitArea(engine::Node& node) {
  auto* image = node.AddComponent<engine::Image>();
  image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  image->raycastTarget = true;
  return image;
}

engine::Text* AddText(engine::Node& node, std::string_view text, int fontSize, const engine::Color& color, bool bold,
                      engine::TextAnchor alignment) {
  auto* label = node.AddComponent<engine::Text>();
  label->SetText(std::string(text));
  label->SetFontSize(fontSize);
  label->SetBold(bold);
  label->SetAlignment(alignment);
  label->SetColor(color);
  label->wrap = false;
  // A caption lies over the face of its button, so it must not take the presses meant for the
  // face.
  label->raycastTarget = false;
  return label;
}

void FitWidth(engine::Text& text, float minFraction) {
  text.bestFit = true;
  // Taken from the font size at the time of the call, so set the size first; a later change does
  // not move this limit. The product is cut to a whole number: size 64 with the default two thirds
  // gives 42. The floor of 1 keeps tiny sizes from reaching 0.
  text.minSize = std::max(1, static_cast<int>(static_cast<float>(text.FontSize()) * minFraction));
}

void Shadowed(engine::Text& text, float distance) {
  text.effect = engine::Text::Effect::SHADOW;
  text.effectColor = engine::Color(P::NAVY.r, P::NAVY.g, P::NAVY.b, 0.55f);
  // y points up, so a positive `distance` drops the shadow below the text.
  text.effectDistance = glm::vec2(0.0f, -distance);
}

Morvane::Utils::ButtonBase* AddButton(engine::Node& parent, std::string_view name, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec2 size, const ButtonStyle& style) {
  engine::Node* node = AddCentered(parent, name, anchor, position, size);
  engine::Image* back = AddImage(*node, style.back, engine::Image::Type::SLICED, true);
  auto* button = node->AddComponent<engine::Button>();
  auto* wrapper = node->AddComponent<Morvane::Utils::ButtonBase>();
  wrapper->button = button;
  wrapper->back = back;
  const bool hasCaption = !style.caption.empty();
  if (!style.icon.empty()) {
    // With a caption the icon sits on the left of the face; alone it is centred. Both ride a
    // little above the centre, over the face's lip.
    const float x = hasCaption ? -size.x * 0.5f + style.iconSize.x * 0.5f + 36.0f : 0.0f;
    engine::Node* iconNode = AddCentered(*node, "Icon", glm::vec2(0.5f), glm::vec2(x, 8.0f), style.iconSize);
    wrapper->icon = AddImage(*iconNode, style.icon);
  }
  if (hasCaption) {
    // The caption starts where the icon ends. With a 420 face and a 120 icon, `left` is 144, the
    // width 420 - 168 = 252 and the centre 72, so the caption runs from -54, the icon's right
    // edge, to 198, 12 short of the face's edge. Without an icon it keeps 12 units free on both
    // sides.
    const float left = style.icon.empty() ? 0.0f : style.iconSize.x + 24.0f;
    engine::Node* captionNode = AddRect(*node, "Caption", glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f),
                                        glm::vec2(left * 0.5f, 8.0f), glm::vec2(-left - 24.0f, 0.0f));
    engine::Text* caption = AddText(*captionNode, style.caption, style.fontSize, P::WHITE);
    FitWidth(*caption);
    Shadowed(*caption, 4.0f);
    wrapper->text = caption;
  }
  return wrapper;
}

engine::Camera* AddInterfaceCamera(engine::Node& parent, const char* name) {
  engine::Node* node = parent.AddChild(name);
  auto* camera = node->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->clearFlags = engine::CameraClearFlags::NOTHING;
  camera->cullingMask = 0;
  // Screen-space canvases draw themselves; this camera only names the space their points are
  // converted through, so it never renders and never becomes the main camera.
  camera->SetEnabled(false);
  return camera;
}

}  // namespace content::UiKit
