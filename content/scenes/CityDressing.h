#pragma once
// The look of a city scene: camera, sun, fog, road bend and sky, plus a static stretch of
// road laid out from the templates (buildings on both sides, a few traffic cars, a coin trail
// and the player's car) so the scene looks like a game in progress before the run loop builds
// and scrolls the real level.

#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Node;
class Scene;
}  // namespace engine

namespace content {

struct BuildingStyle;

/// The camera's place: behind and above the player's car at the origin, looking up the road.
inline constexpr float CAMERA_HEIGHT = 8.0f;
inline constexpr float CAMERA_BACK = -10.0f;
inline constexpr float CAMERA_PITCH = 20.0f;
inline constexpr float CAMERA_FOV = 62.0f;

/// The city number (1..4) of a level scene name ("City3" -> 3); 1 for any other name.
int CityOfScene(std::string_view sceneName);

/// The building styles that line the streets of `city`, in BuildingStyles order: the city's
/// own, plus the shared gas station in cities 1 and 3 and the shared billboard in 2 and 4.
std::vector<const BuildingStyle*> CityBuildings(int city);

/// Adds the camera "Main Camera" (tagged "MainCamera", with the sky backdrop), the sun
/// "Directional Light", and switches on the fog and road bend in the colours of `city`.
/// Returns the camera.
engine::Camera* BuildCityLook(engine::Scene& scene, int city);

/// Lays out a still stretch of the city: 27 road units from two units behind the player,
/// buildings on both sides, traffic, reward coins and the player's car "Car03_Rookie". All of
/// it hangs under one root "StaticStretch" so the run loop can drop it in one go.
engine::Node* BuildStaticStretch(engine::Scene& scene, int city);

/// BuildCityLook and BuildStaticStretch for the city the scene's name gives.
void DressCityScene(engine::Scene& scene);

}  // namespace content
