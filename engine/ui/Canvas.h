#pragma once
// The root of a tree of interface graphics. A root canvas in screen-space overlay mode covers
// the screen: its rectangle is the screen size divided by the scale factor and its node is
// scaled by the scale factor, so world units below it are screen pixels (origin bottom left).
// Canvases are drawn after the cameras in order of their sort order, and hit-tested in reverse.

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;

enum class RenderMode { SCREEN_SPACE_OVERLAY, SCREEN_SPACE_CAMERA, WORLD_SPACE };

class Canvas : public UIBehaviour {
 public:
  /// Interface units are multiplied by this to give screen pixels (root canvases only).
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float value);
  /// Sprite pixels per interface unit at scale 1 (100 unless a scaler sets it).
  float referencePixelsPerUnit = 100.0f;
  /// Higher orders draw later (on top) and are hit first.
  int sortingOrder = 0;
  /// Index of the display this canvas is drawn on (0: the main display).
  int targetDisplay = 0;
  RenderMode renderMode = RenderMode::SCREEN_SPACE_OVERLAY;
  /// Camera of a WORLD_SPACE canvas, used to hit-test it. SCREEN_SPACE_CAMERA canvases are
  /// drawn and hit like overlays (world units are screen pixels), so conversions that pass
  /// their camera still give pixel-exact results.
  Ref<Camera> worldCamera;
  /// Distance of a SCREEN_SPACE_CAMERA canvas in front of its camera.
  float planeDistance = 100.0f;

  /// True when no canvas lies above this one.
  bool IsRootCanvas() const;
  /// The top-most canvas of this tree.
  Canvas* RootCanvas() const;
  /// The camera used for screen-point conversions: the world camera of a world-space root
  /// canvas, otherwise null (overlay behaviour).
  Camera* EventCamera() const;
  /// Screen size in pixels of the display this canvas is drawn on.
  glm::vec2 ScreenSize() const;

  /// Fits a root overlay canvas to the screen (size, position, scale). Called by the canvas
  /// update each frame; callable directly after changing the scale factor or screen size.
  void FitToScreen();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
