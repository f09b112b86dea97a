#pragma once
// The game services the dialogs and the HUD call, each tolerant of a missing piece (a dialog
// shown outside a level scene, a test without a controller).

#include "app/Controller.h"

namespace Morvane::Gapdrive {

class AdsManager;

namespace DialogServices {

/// The controller's advertising facade, else the facade's singleton; may be null.
AdsManager* Ads();
bool RewardedVideoReady();
bool InterstitialReady();
/// The game's tap and coin sounds (nothing outside a level scene).
void PlayTap();
void PlayCoin();
/// Controller::LoadScene(type), when there is a controller.
void LoadScene(Controller::MissionStartedType type);
/// True when advertisements are not removed and the device reports the network as reachable.
bool OfferAdRemoval();

}  // namespace DialogServices
}  // namespace Morvane::Gapdrive
