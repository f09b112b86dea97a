#pragma once
// The look of a city: camera, sun, fog, road bend and sky, plus a still stretch of road laid
// out from the templates (buildings on both sides, a few traffic cars, a coin trail and the
// player's car) for pictures of a city such as the gallery's. The level scenes themselves are
// built by GameScene.

#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Node;
class Scene;
}  // namespace engine

namespace content {

struct BuildingStyle;

/// The camera's place: behind and above the player's car at the origin, looking up the road,
/// far enough back that a car steered to the road's edge is seen whole, tail included.
inline constexpr float CAMERA_HEIGHT = 9.4f;
inline constexpr float CAMERA_BACK = -11.8f;
inline constexpr float CAMERA_PITCH = 20.0f;
inline constexpr float CAMERA_FOV = 62.0f;
/// The screen shape (width / height) the camera is framed for: a 9:16 portrait phone.
inline constexpr float CAMERA_ASPECT = 9.0f / 16.0f;

/// The city number (1..4) of a level scene name ("City3" -> 3); 1 for any other name.
int CityOfScene(std::string_view sceneName);

/// The building styles that line the streets of `city`, in BuildingStyles order: the city's
/// own, plus the shared gas station in cities 1 and 3 and the shared billboard in 2 and 4.
std::vector<const BuildingStyle*> CityBuildings(int city);

/// The camera's vertical field of view in degrees on a screen of `aspect` (width / height):
/// CAMERA_FOV on the framed shape and anything wider; on a narrower (taller) screen wider, so
/// that the road keeps its width on screen and a car at the road's edge stays in view.
float CityFieldOfView(float aspect);

/// Where the horizon meets the screen, as a fraction of its height from the bottom, for a
/// camera of vertical field of view `fieldOfView` (degrees).
float CityHorizon(float fieldOfView = CAMERA_FOV);

/// Adds the camera "Main Camera" (tagged "MainCamera", clearing to the city's fog colour, its
/// field of view fitted to the screen's shape, CityFieldOfView) and
/// the sun "Directional Light", and sets the renderer's ambient light for `city`. Returns the
/// camera.
engine::Camera* BuildCityCamera(engine::Scene& scene, int city);

/// BuildCityCamera, plus the sky backdrop on the camera, and switches on the fog and road bend
/// directly in the colours of `city` (for still pictures; the game scene drives them through
/// EnviromentFX). Returns the camera.
engine::Camera* BuildCityLook(engine::Scene& scene, int city);

/// Lays out a still stretch of the city: 27 road units from two units behind the player,
/// buildings on both sides, traffic, reward coins and the player's car "Car03_Rookie". All of
/// it hangs under one root "StaticStretch".
engine::Node* BuildStaticStretch(engine::Scene& scene, int city);

/// BuildCityLook and BuildStaticStretch for the city the scene's name gives.
void DressCityScene(engine::Scene& scene);

}  // namespace content
