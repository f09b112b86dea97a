#include "app/Controller.h"

#include <algorithm>
#include <string>

#include "app/CarAssets.h"
#include "app/DebugUI.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/PublisherSdk.h"
#include "model/ControllerLocal.h"
#include "model/ControllerModel.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/GraphicsLevelManager.h"
#include "ui/ButtonBase.h"
#include "ui/DialogView.h"

namespace Morvane::Gapdrive {

engine::Ref<Controller> Controller::instance_;

namespace {

bool ContainsComponent(const engine::Node& node, const engine::Component* component) {
  for (const auto& c : node.Components()) {
    if (c.get() == component) return true;
  }
  for (const auto& child : node.Children()) {
    if (ContainsComponent(*child, component)) return true;
  }
  return false;
}

}  // namespace

Controller* Controller::Instance() { return instance_.Get(); }

ControllerModel* Controller::Model() {
  Controller* controller = instance_.Get();
  return controller ? controller->model.Get() : nullptr;
}

AnalyticsManager* Controller::Analytics() const { return analytics.Get(); }

AdsManager* Controller::Ads() const { return ads.Get(); }

void Controller::OnCreate() {
  modelAtBoot_ = model.Get();
  debugUIAtBoot_ = debugUI.Get();
  engine::RunTask(Boot(), this);
}

engine::Task<void> Controller::Boot() {
  engine::PublisherSdk::Setup();
  engine::Application::SetVSyncCount(1);
  engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
  instance_ = this;
  ControllerModel::SetCurrentSource(&Controller::Model);
  Morvane::Utils::ButtonBase::SetTapSound(&Controller::SoundTap);
  DialogServices::Install(&runFlow_);
  engine::Engine::Instance().KeepAlive(GetNode());
  engine::Input::SetMultiTouchEnabled(false);
  const double splashTime = SPLASH_SECONDS;
  GraphicsLevelManager::Instance().OnInit();
  if (dialogView) dialogView->Init();
  const double startTime = engine::Time::RealtimeSinceStartup();
  if (debugUI) debugUI->Init();
  co_await LoadModel();
  missionStartedType = MissionStartedType::COLD_START;
  const double elapsed = engine::Time::RealtimeSinceStartup() - startTime;
  const double wait = std::clamp(splashTime - elapsed, 0.0, splashTime);
  if (wait > 0.0) co_await engine::WaitForRealSeconds(static_cast<float>(wait));
  LoadScene(MissionStartedType::COLD_START);
}

engine::Task<void> Controller::LoadModel() {
  ControllerModel* playerModel = model.Get();
  if (!playerModel) {
    engine::Log::Error("Controller: no player model in the boot scene", this);
    co_return;
  }
  playerModel->PlayerCars().AssetLoader = LoadCarAssets;
  // A first start is reported to analytics by the model while it loads the save game.
  engine::Ref<Controller> self(this);
  playerModel->FirstStartReported = [self] {
    if (self && self->Analytics()) self->Analytics()->FirstStart();
  };
  co_await playerModel->LoadData();
  co_await playerModel->Init();
}

void Controller::LoadScene(MissionStartedType type) {
  missionStartedType = type;
  engine::Engine& engine = engine::Engine::Instance();
  engine.SceneLoaded.Remove(this, &Controller::OnSceneLoaded);
  engine.SceneLoaded.Add(this, &Controller::OnSceneLoaded);

  // A load this call cannot make must not cancel the initialisation of one an earlier call in
  // the same frame has already started (its scene-local controller is torn down already). The
  // running scene and its controller stay, and the reason is kept for the splash to show.
  auto giveUp = [&engine, this](const std::string& logLine, std::string problem) {
    if (!logLine.empty()) engine::Log::Error("Controller.LoadScene: " + logLine, this);
    loadProblem_ = std::move(problem);
    if (!engine.SceneLoadPending()) engine.SceneLoaded.Remove(this, &Controller::OnSceneLoaded);
  };

  ControllerModel* playerModel = Model();
  // Tables a designer changed while the last level ran take over between levels, never inside
  // one.
  if (playerModel) playerModel->ApplyStagedTables();
  Resource* level = playerModel ? playerModel->ResLevel() : nullptr;
  const auto& current = playerModel ? playerModel->CurrentLevel() : nullptr;
  if (!level || !current) {
    // Nothing to load before the model has a level; the current scene stays as it is.
    giveUp("the player model has no current level", "The game data has no level to play.");
    return;
  }
  engine::Log::Info("Load Level " + std::to_string(level->amount) + " id=" + std::to_string(current->id));

  // Checked before the scene-local controller is torn down, so that a level whose city has no
  // row or no scene leaves the running scene intact instead of a scene without a controller.
  const std::string levelName = "Level " + std::to_string(level->amount);
  const std::string cityName(CityDef::CityTypeName(current->city));
  auto city = playerModel->Cities().Get(current->city);
  if (!city) {
    giveUp("no city row for " + cityName + "; staying in the current scene",
           levelName + " cannot be loaded: its city " + cityName + " is missing from the game data.");
    return;
  }
  if (!engine.HasScene(city->scene)) {
    // The engine logs the unknown scene as an error; the running scene and its controller stay.
    engine.LoadSceneAsync(city->scene);
    giveUp("", levelName + " cannot be loaded: its city " + cityName + " names the scene '" + city->scene +
                   "', which is not in the game.");
    return;
  }

  loadProblem_.clear();
  if (auto* local = engine.FindObjectOfType<ControllerLocal>()) local->Destroy();
  engine.LoadSceneAsync(city->scene);
}

void Controller::OnSceneLoaded(engine::Scene* /*scene*/, engine::LoadSceneMode /*mode*/) {
  engine::Engine& engine = engine::Engine::Instance();
  engine::Node* dialogNode = dialogView ? dialogView->GetNode() : nullptr;
  const bool dialogActive = dialogNode && dialogNode->ActiveSelf();
  engine::Log::Info(std::string("Controller.OnSceneLoaded dialogView:") + (dialogActive ? "True" : "False"));
  if (dialogNode && !dialogActive) dialogNode->SetActive(true);
  engine.SceneLoaded.Remove(this, &Controller::OnSceneLoaded);
  if (auto* local = engine.FindObjectOfType<ControllerLocal>()) local->Init();
}

void Controller::ReloadGame() { engine::RunTask(ReloadGameTask(), this); }

engine::Task<void> Controller::ReloadGameTask() {
  engine::Log::Info("ReloadGame");
  engine::Engine& engine = engine::Engine::Instance();
  if (auto* local = engine.FindObjectOfType<ControllerLocal>()) local->Destroy();
  if (auto* local = engine.FindObjectOfType<ControllerLocal>()) engine::Destroy(local);
  if (debugUI) debugUI->Destroy();
  co_await LoadModel();
  if (debugUI) debugUI->Init();
  LoadScene(MissionStartedType::COLD_START);
}

bool Controller::OwnsInSubtree(const engine::Component* component) const {
  if (!component || !GetNode()) return false;
  const engine::Node* root = GetNode();
  while (root->Parent()) root = root->Parent();
  return ContainsComponent(*root, component);
}

void Controller::OnDestroy() {
  DialogServices::Uninstall(&runFlow_);
  engine::Engine::Instance().SceneLoaded.Remove(this, &Controller::OnSceneLoaded);
  // While the kept-alive object is torn down its components already read as destroyed through
  // their Refs but are still in memory; anything outside this subtree is used only while live.
  auto usable = [this](auto* atBoot, auto& ref) -> decltype(atBoot) {
    if (ref) return ref.Get();
    return OwnsInSubtree(atBoot) ? atBoot : nullptr;
  };
  if (ControllerModel* m = usable(modelAtBoot_, model)) m->Destroy();
  if (DebugUI* d = usable(debugUIAtBoot_, debugUI)) d->Destroy();
}

}  // namespace Morvane::Gapdrive
