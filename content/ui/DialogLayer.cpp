/*
 * Builds the layer that shows dialogs: a canvas with a layout frame, a dialog holder with its
 * shade, a particle holder and a camera, all wired into the DialogView it returns. Beside that
 * layer it creates the "DialogPool" node and lists there one definition per dialog template, then
 * the shop's. The templates are registered first because the pool refers to them only by key.
 */
#include "content/ui/DialogLayer.h"

#include <string>

#include "content/ui/DialogTemplates.h"
#include "content/ui/ShopTemplates.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasScale.h"
#include "ui/DialogView.h"
#include "ui/ShadePress.h"
#include "utils/PoolerPart.h"

namespace content {

Morvane::DialogView* BuildDialogView(engine::Node& parent) {
  RegisterDialogTemplates(engine::Engine::Instance().GetTemplates());

  engine::Node* layer = parent.AddChild("DialogView");
  auto* canvas = layer->AddComponent<engine::Canvas>();
  canvas->sortingOrder = DIALOG_SORTING_ORDER;
  auto* scaler = layer->AddComponent<Morvane::Utils::CanvasScale>();
  engine::Node* frame = UiKit::AddLayoutFrame(*layer, *scaler);
  engine::Node* holder = UiKit::AddStretched(*frame, "DialogHolder");
  engine::Node* shadeNode = UiKit::AddFullBleed(*holder, "Shade");
  auto* shade = shadeNode->AddComponent<engine::Image>();
  // The shade starts fully clear, ignores touches and is inactive, so a fresh layer neither dims
  // nor blocks what lies under it.
  shade->SetColor(engine::Color(UiPalette::NAVY.r, UiPalette::NAVY.g, UiPalette::NAVY.b, 0.0f));
  shade->raycastTarget = false;
  shadeNode->SetActive(false);
  // Parented to the layer instead of the frame, so particles are not confined to the layout frame.
  engine::Node* particles = UiKit::AddStretched(*layer, "ParticleHolder");

  auto* view = layer->AddComponent<Morvane::DialogView>();
  view->dialogCamera = UiKit::AddInterfaceCamera(*layer, "DialogCamera");
  view->shade = shade;
  shadeNode->AddComponent<Morvane::ShadePress>()->view = view;
  view->dialogHolder = &engine::RectTransform::Of(*holder);
  view->particleHolder = &engine::RectTransform::Of(*particles);

  // The inactive copies wait outside the canvas, so they never take part in its layout.
  auto* pool = parent.AddChild("DialogPool")->AddComponent<Morvane::Utils::PoolerPart>();
  pool->id = "Dialogs";
  for (std::string_view key : DIALOG_TEMPLATES) {
    Morvane::Utils::PoolDefinition definition;
    definition.templateObject = std::string(key);
    // Starting count and maximum are both one, so each dialog has a single copy.
    definition.initialInstanceCount = 1;
    definition.maxInstanceCount = 1;
    pool->PoolDefinitions.push_back(definition);
  }
  // AddConsentDialog later finds this pool by its node name and appends to the same list.
  AddShopPools(*pool);
  return view;
}

}  // namespace content
