/*
 * Turns clicks of the engine button into OnClicked events and switches images to alternative
 * sprites and back. OnEnable hooks OnClick to the engine button and OnDisable unhooks it, so the
 * engine's clicks reach it only between the two. One tap sound is shared by all buttons.
 */
#include "ui/ButtonBase.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Morvane::Utils {

namespace {
void (*tapSound)() = nullptr;
}  // namespace

void ButtonBase::SetTapSound(void (*sound)()) { tapSound = sound; }

engine::Color ButtonBase::TextColor() const {
  if (engine::Text* t = text.Get()) return t->GetColor();
  return engine::Color(1.0f);
}

void ButtonBase::SetTextColor(const engine::Color& color) {
  if (engine::Text* t = text.Get()) t->SetColor(color);
}

void ButtonBase::SetOverride(bool value) {
  auto swap = [value](engine::Image* image, const std::shared_ptr<engine::Sprite>& alternative) {
    if (!image || !alternative) return;
    // Passing null as the override is what brings the image's own sprite back.
    image->SetOverrideSprite(value ? alternative : nullptr);
  };
  swap(icon.Get(), iconOverride);
  swap(back.Get(), backOverride);
  swap(iconCurrency.Get(), iconCurrencyOverride);
}

void ButtonBase::OnClick() {
  if (tapSound) tapSound();
  OnClicked.Invoke(this);
}

void ButtonBase::OnEnable() {
  if (engine::Button* b = button.Get()) b->onClick.Add(this, &ButtonBase::OnClick);
}

void ButtonBase::OnDisable() {
  if (engine::Button* b = button.Get()) b->onClick.Remove(this, &ButtonBase::OnClick);
}

void ButtonBase::OnDestroy() {
  // Unhooked here as well, so the engine button keeps no call to a destroyed object.
  if (engine::Button* b = button.Get()) b->onClick.Remove(this, &ButtonBase::OnClick);
  OnClicked.Clear();
}

}  // namespace Morvane::Utils
