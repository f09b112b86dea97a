/*
 * Reduces the resolution once on dense screens. OnInit stores the screen size, Setup scales it,
 * and the flag stops later calls from repeating the work.
 */
#include "services/GraphicsLevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace Morvane::Gapdrive {

namespace {
// A function-local static is built on first use, so it does not depend on initialisation order
// between source files.
std::unique_ptr<GraphicsLevelManager>& Slot() {
  static std::unique_ptr<GraphicsLevelManager> instance;
  return instance;
}

// 95 % of a pixel count, truncated, computed exactly: 0.95f in floating point would turn
// 1080 into 1025.
int NinetyFivePercent(float pixels) { return static_cast<int>(static_cast<long long>(pixels) * 19 / 20); }
}  // namespace

GraphicsLevelManager& GraphicsLevelManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<GraphicsLevelManager>();
  return *Slot();
}

// Destroys the previous instance, so references obtained earlier from Instance() become invalid.
void GraphicsLevelManager::SetInstance(std::unique_ptr<GraphicsLevelManager> instance) { Slot() = std::move(instance); }

void GraphicsLevelManager::OnInit() {
  engine::Log::Info("Graphics Level Manager -> OnInit()");
  if (isInitialized) return;
  // Setup works from these fields, so they must be filled first.
  ScreenWidh = static_cast<float>(engine::Screen::Width());
  ScreenHeight = static_cast<float>(engine::Screen::Height());
  Setup();
  isInitialized = true;
}

void GraphicsLevelManager::Setup() {
  engine::Log::Info("Graphics Level Manager -> Setup()");
  if (engine::Screen::Dpi() > 250.0f) {
    // A 1080 x 1920 screen becomes 1026 x 1824.
    engine::Screen::SetResolution(NinetyFivePercent(ScreenWidh), NinetyFivePercent(ScreenHeight), true, 45);
  }
}

}  // namespace Morvane::Gapdrive
