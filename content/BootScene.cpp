/*
 * Assembles the start-up scene in code and registers its builder, which runs when the engine loads
 * that scene. The services and dialog parts are created first, then the controller receives
 * pointers to them. Optional table watching comes last, present only when a folder is configured.
 */
#include "content/BootScene.h"

#include <string>

#include "app/Controller.h"
#include "app/DebugUI.h"
#include "app/TableWatcher.h"
#include "content/ui/ConsentTemplate.h"
#include "content/ui/DebugPanel.h"
#include "content/ui/DialogLayer.h"
#include "content/ui/Splash.h"
#include "content/ui/StatusNotice.h"
#include "engine/core/Engine.h"
#include "model/ControllerModel.h"
#include "services/AnalyticsManager.h"
#include "services/MediationAdsManager.h"
#include "ui/DialogView.h"

namespace content {

using namespace Morvane::Gapdrive;

void BuildBootScene(engine::Scene& scene) {
  engine::Node* app = scene.CreateNode("App");
  auto* model = app->AddComponent<ControllerModel>();
  auto* analytics = app->AddComponent<AnalyticsManager>();
  Morvane::DialogView* dialogView = BuildDialogView(*app);
  AddConsentDialog(*app);
  auto* debugUI = BuildDebugPanel(*app);

  auto* controller = app->AddChild("Controller")->AddComponent<Controller>();
  // After the controller, so that the publisher SDK is set up before the advertising facade
  // starts.
  auto* ads = app->AddChild("Ads")->AddComponent<MediationAdsManager>();
  // These links are set after AddComponent has returned, so the controller's constructor cannot
  // use them.
  controller->model = model;
  controller->analytics = analytics;
  controller->ads = ads;
  controller->dialogView = dialogView;
  controller->debugUI = debugUI;
  // A root of its own, not a child of App, so its lifetime is not tied to App's.
  BuildSplash(*scene.CreateNode("SplashRoot"));
  BuildSaveNotice(*app);
  if (const std::string& folder = GetDeveloperTools().watchTablesFolder; !folder.empty()) {
    auto* watcher = app->AddChild("TableWatcher")->AddComponent<TableWatcher>();
    watcher->folder = folder;
    // The notice's callback tests this reference on every call and returns null once the watcher
    // is gone.
    const engine::Ref<TableWatcher> watched(watcher);
    BuildTablesNotice(*app, [watched]() -> const std::string* { return watched ? &watched->Problem() : nullptr; });
  }
}

void RegisterBootScene(engine::Engine& engine) { engine.RegisterScene(std::string(BOOT_SCENE), BuildBootScene); }

}  // namespace content
