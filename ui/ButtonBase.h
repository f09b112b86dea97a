#pragma once
// The game's button wrapper: forwards the engine button's click as an event that carries the
// button, and swaps its images to alternative sprites (paused look, muted look) on request.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "utils/BaseBehaviour.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Morvane::Utils {

class ButtonBase;
/// Event carrying the ButtonBase that was clicked.
using ButtonBaseEvent = engine::Event<ButtonBase*>;

class ButtonBase : public BaseBehaviour {
 public:
  /// Raised with this button on every click while the component is enabled.
  ButtonBaseEvent OnClicked;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> back;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> iconCurrency;
  engine::Ref<engine::Text> textPrice;
  std::shared_ptr<engine::Sprite> backOverride;
  std::shared_ptr<engine::Sprite> iconOverride;
  std::shared_ptr<engine::Sprite> iconCurrencyOverride;

  engine::Button* Button() const { return button.Get(); }
  engine::Text* Text() const { return text.Get(); }
  engine::Image* Back() const { return back.Get(); }
  engine::Image* Icon() const { return icon.Get(); }
  engine::Image* IconCurrency() const { return iconCurrency.Get(); }
  engine::Text* TextPrice() const { return textPrice.Get(); }
  const std::shared_ptr<engine::Sprite>& BackOverride() const { return backOverride; }
  const std::shared_ptr<engine::Sprite>& IconOverride() const { return iconOverride; }
  void SetIconOverride(std::shared_ptr<engine::Sprite> sprite) { iconOverride = std::move(sprite); }
  const std::shared_ptr<engine::Sprite>& IconCurrencyOverride() const { return iconCurrencyOverride; }
  /// The caption's colour (white without a caption).
  engine::Color TextColor() const;
  void SetTextColor(const engine::Color& color);
  /// For each image with an alternative sprite: show the alternative (true) or the image's own
  /// sprite (false). Pairs missing either part are left alone.
  void SetOverride(bool value);

  /// Plays the tap sound (SetTapSound), then raises OnClicked with this button.
  void OnClick();
  /// The sound every button plays when tapped, set by the application above the interface;
  /// none until it is set.
  static void SetTapSound(void (*sound)());

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace Morvane::Utils
