#include "ui/dialogs/DialogShopItem.h"

#include "data/CarData.h"
#include "data/PlayerCars.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "model/ControllerModel.h"

namespace Morvane::Gapdrive {

namespace {

::PlayerCars* Cars() {
  ControllerModel* model = ControllerModel::Current();
  return model ? &model->PlayerCars() : nullptr;
}

void Show(const engine::Ref<engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

DialogShopItem* DialogShopItem::Init(std::shared_ptr<const CarDef> def) {
  Def = std::move(def);
  if (::PlayerCars* cars = Cars()) cars->OnCarSelected.Add(this, &DialogShopItem::OnCarSelected);
  if (button) button->onClick.Add(this, &DialogShopItem::OnClick);
  UpdateItem();
  return this;
}

void DialogShopItem::UpdateItem() {
  ::PlayerCars* cars = Cars();
  Data = cars && Def ? cars->GetCar(Def) : nullptr;
  Show(highlightedLocked, false);
  if (!Data) {
    if (carImage) carImage->SetEnabled(false);
    Show(locked, true);
    Show(selected, false);
    return;
  }
  const auto& current = cars->CarSelected();
  Show(selected, current && current->Def == Def);
  Show(locked, false);
  if (carImage) {
    auto texture = std::static_pointer_cast<engine::Texture>(Data->icon);
    // The icon texture is shared by every slot that ever shows this car; the sprite over it is
    // only a view.
    carImage->SetSprite(texture ? engine::Sprite::Create(texture, glm::vec4(0.0f), 100.0f, Def->iconName) : missingIcon);
    carImage->SetEnabled(true);
  }
}

void DialogShopItem::OnCarSelected(std::shared_ptr<CarData> data) { Show(selected, Data && data == Data); }

void DialogShopItem::OnClick() {
  if (!Data) return;
  if (::PlayerCars* cars = Cars()) cars->CarSelected(Data);
}

void DialogShopItem::Destroy() {
  if (::PlayerCars* cars = Cars()) cars->OnCarSelected.Remove(this, &DialogShopItem::OnCarSelected);
  if (button) button->onClick.Remove(this, &DialogShopItem::OnClick);
  // The shop is the only screen that shows car icons: once its slot goes, the icon's GPU copy
  // would otherwise stay for good, one more for every car the player ever bought.
  if (Data) {
    if (auto texture = std::static_pointer_cast<engine::Texture>(Data->icon)) texture->ReleaseGpu();
  }
  Data.reset();
  Def.reset();
  if (carImage) carImage->SetSprite(nullptr);
  PoolableUI::Destroy();
}

}  // namespace Morvane::Gapdrive
