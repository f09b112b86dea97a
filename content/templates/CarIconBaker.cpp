/*
 * Gives each player car a blank icon that can be looked up at once, and fills in its pixels later
 * by photographing the car model in a temporary studio. The constructor registers the texture and
 * sprite and keeps a share of the same texture, so a bake shows up wherever the icon is already in
 * use. Per-frame rendering and the shop's opening both end in one bake routine, which moves a
 * single cursor forward through the icon list. The car templates must be registered before that
 * routine first runs.
 */
#include "content/templates/CarIconBaker.h"

#include <algorithm>

#include "content/models/CarModels.h"
#include "content/templates/WorldTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "ui/SnapshotFactory.h"

namespace content {

namespace {

// With no game model yet this reports false, so menus and loading count as time when baking may go
// on.
bool PlayerDrives() {
  const Morvane::Gapdrive::GameModel* model = Morvane::Gapdrive::Game::Model();
  return model && model->State() == Morvane::Gapdrive::GameState::RUNNING;
}

}  // namespace

CarIconBaker::CarIconBaker() {
  engine::Renderer& renderer = engine::Renderer::Get();
  for (const CarStyle& style : PlayerCarStyles()) {
    // Blank until baked; the blank pixels themselves are only made if something reads them
    // first, so the start-up does not clear a quarter megabyte per car.
    auto texture = engine::Texture::Deferred(
        CAR_ICON_SIZE, CAR_ICON_SIZE,
        [] { return std::vector<uint8_t>(static_cast<size_t>(CAR_ICON_SIZE) * CAR_ICON_SIZE * 4, 0); },
        engine::TextureFormat::RGBA8, std::string(CAR_ICON_PREFIX) + style.name);
    std::string path = std::string(CAR_ICON_PREFIX) + style.name;
    renderer.RegisterTexture(path, texture);
    renderer.RegisterSprite(path, engine::Sprite::Create(texture, glm::vec4(0.0f), 100.0f, style.name));
    // The order of this list is the order of baking, since next_ walks through it by index.
    icons_.push_back({style.name, texture});
  }
}

void CarIconBaker::OnRender() {
  if (Baked() || !engine::GraphicsContext::HasContext()) return;
  const bool stalls = engine::GraphicsContext::DriverInAnotherProcess();
  // Zero here and a negative value below mean not chosen yet; a value set beforehand is kept.
  if (iconsPerFrame == 0) iconsPerFrame = stalls ? ICONS_PER_STALLING_FRAME : icons_.size();
  if (framesBeforeBaking < 0) framesBeforeBaking = stalls ? STALLING_FRAMES_BEFORE_BAKING : 0;
  // The count is compared before it is raised: with 240, the calls that see 0 to 239 return and
  // the 241st may bake. With 0 the first frame bakes.
  if (frames_++ < framesBeforeBaking) return;
  // A frame of a run is the one kind that must never stall; the icons wait for the next pause.
  if (framesBeforeBaking > 0 && PlayerDrives()) return;
  Bake(iconsPerFrame);
}

// Skips the frame delay and the driving check. The full icon count is only an upper bound, as Bake
// stops at the end of the list.
bool CarIconBaker::BakeNow() {
  if (!engine::GraphicsContext::HasContext()) return false;
  Bake(icons_.size());
  return true;
}

void CarIconBaker::Bake(size_t count) {
  // With 5 icons, 4 of them done and a count of 5, the end is 5 and one icon is rendered.
  const size_t end = std::min(icons_.size(), next_ + count);
  if (next_ >= end) return;
  engine::Engine& engine = engine::Engine::Instance();
  // A studio far below the world, torn down as soon as the icons are done.
  engine::Node* studio = engine.CreateNode("CarIconStudio");
  studio->localPosition = {0.0f, -500.0f, 0.0f};
  const int snapshotLayer = engine::LayerMask::NameToLayer("Snapshot");
  engine::Node* holder = studio->AddChild("Holder");
  engine::Node* cameraNode = studio->AddChild("Camera");
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->fieldOfView = 30.0f;
  camera->clearFlags = engine::CameraClearFlags::SOLID_COLOR;
  camera->backgroundColor = engine::Colors::CLEAR;
  // Camera and light share this one layer, which keeps the rest of the scene out of the picture.
  camera->cullingMask = engine::LayerMask::Bit(snapshotLayer);
  engine::Node* lightNode = studio->AddChild("Light");
  lightNode->SetLocalEulerAngles({45.0f, -30.0f, 0.0f});
  auto* light = lightNode->AddComponent<engine::Light>();
  light->cullingMask = engine::LayerMask::Bit(snapshotLayer);
  // The snapshot camera only draws on demand.
  camera->SetEnabled(false);
  auto* factory = studio->AddComponent<SnapshotFactory>();
  factory->cameraRender = camera;
  factory->lightRender = light;
  factory->holder = holder;

  std::vector<uint8_t> pixels;
  // The cursor moves on even when a car cannot be made or read back, so such an icon keeps its old
  // pixels and is not tried again.
  for (; next_ < end; ++next_) {
    Icon& icon = icons_[next_];
    engine::Node* car = engine.GetTemplates().Instantiate(std::string(CAR_MODEL_PREFIX) + icon.modelName, holder);
    if (car == nullptr) continue;
    // Three-quarter view from the front left, slightly from above, like a showroom photo.
    car->SetLocalEulerAngles({0.0f, 145.0f, 0.0f});
    auto target = factory->SnapshotInternal({static_cast<float>(CAR_ICON_SIZE), static_cast<float>(CAR_ICON_SIZE)},
                                            {0.0f, 0.0f, 0.45f}, {22.0f, 0.0f, 0.0f}, "");
    if (target && target->ReadPixels(pixels)) {
      icon.texture->SetPixels(pixels);
      icon.texture->Apply();
    } else {
      engine::Log::Warning("Car icon could not be rendered: " + icon.modelName);
    }
    // Hidden at once, so the next snapshot does not depend on when the destroy takes effect.
    car->SetActive(false);
    engine.Destroy(car);
  }
  engine.Destroy(studio);
}

void BakeCarIconsOnEnable::OnEnable() {
  if (auto* baker = engine::Engine::Instance().FindSystem<CarIconBaker>(); baker && !baker->Baked()) baker->BakeNow();
}

// Names must match exactly. The texture is the registered one, so a caller who fetches it early
// sees the car once it is baked.
std::shared_ptr<engine::Texture> CarIconBaker::IconTexture(const std::string& modelName) const {
  for (const Icon& icon : icons_) {
    if (icon.modelName == modelName) return icon.texture;
  }
  return nullptr;
}

}  // namespace content
