#pragma once

#include <memory>

namespace Morvane::Gapdrive {

/// Lowers the rendering resolution once at start-up on dense screens (above 250 dots per inch)
/// to 95 % of the screen in each direction, at a preferred 45 Hz.
class GraphicsLevelManager {
 public:
  /// The single instance, created on first access.
  static GraphicsLevelManager& Instance();
  /// Replaces the instance (null: a fresh one is created on the next access).
  static void SetInstance(std::unique_ptr<GraphicsLevelManager> instance);

  bool isInitialized = false;
  /// Screen size in pixels, remembered by the first OnInit.
  float ScreenWidh = 0.0f;
  float ScreenHeight = 0.0f;

  /// Logs "Graphics Level Manager -> OnInit()"; the first call remembers the screen size and
  /// runs Setup, later calls change nothing.
  void OnInit();
  /// Logs "Graphics Level Manager -> Setup()"; above 250 dpi requests a full-screen resolution
  /// of 0.95 x the remembered size (truncated) at 45 Hz.
  void Setup();
};

}  // namespace Morvane::Gapdrive
