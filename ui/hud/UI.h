#pragma once
// The heads-up display of a level scene: level progress, coins, speedometer, the pause, sound
// and advertising buttons, the pause menu and the coins that fly to the counter after near
// misses. It is the run's display: the level scene's Game calls Init at level start and Destroy
// when the scene ends, and pushes speed and distance every frame; everything else comes by
// events.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/RunDisplay.h"

class Resource;

namespace engine {
class Animation;
class Camera;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace Morvane::Utils {
class ButtonBase;
}

namespace Morvane::Gapdrive {

class Coin;
class GameModel;
class NearMissPopup;
class Progression;
class Speedometer;

class UI : public engine::Component, public RunDisplay {
 public:
  /// Pool key of the flying coin.
  static constexpr const char* COIN_POOL_KEY = "Coin";
  /// Screen pixels above the car where the flying coin starts.
  static constexpr float COIN_START_LIFT = 50.0f;
  /// Seconds a coin flies.
  static constexpr float COIN_FLIGHT_SECONDS = 0.5f;
  /// "NEAR MISS!" shows this fraction of the screen's height above the car's nose (POPUP_NOSE
  /// world units ahead of its middle), whatever the screen's size, and at least POPUP_MARGIN of
  /// the screen's width from its sides.
  static constexpr float POPUP_NOSE = 2.6f;
  static constexpr float POPUP_LIFT = 0.035f;
  /// ... and this fraction of the screen's width to the left, away from the coin flying off
  /// to the counter in the top right.
  static constexpr float POPUP_ASIDE = 0.1f;
  static constexpr float POPUP_MARGIN = 0.22f;

  // --- set in the scene ------------------------------------------------------------------------
  engine::Ref<engine::Camera> UICamera;
  engine::Ref<Progression> progressBar;
  /// The coin counter's box; where flying coins land.
  engine::Ref<engine::Image> coinbox;
  /// Parent of flying coins.
  engine::Ref<engine::RectTransform> particleHolder;
  /// "NEAR MISS!" labels (may be empty).
  engine::Ref<NearMissPopup> nearMissPopup;
  engine::Ref<Speedometer> speedometer;
  engine::Ref<engine::Text> coinCounter;
  /// Covers the screen from the object's creation until Init.
  engine::Ref<engine::Image> curtain;
  /// Holds the clip "CoinAmountChange".
  engine::Ref<engine::Animation> animations;
  /// The pause menu panel.
  engine::Ref<engine::Node> menu;
  engine::Ref<Morvane::Utils::ButtonBase> ButtonPause;
  engine::Ref<Morvane::Utils::ButtonBase> ButtonAudio;
  engine::Ref<Morvane::Utils::ButtonBase> ButtonAds;
  engine::Ref<Morvane::Utils::ButtonBase> ButtonRestore;

  /// Shows the curtain and makes room for the flights a dense run has at once.
  void OnCreate() override;
  /// Moves the flying coins one frame on; a coin that lands is paid and goes back to its pool.
  void OnUpdate() override;
  /// Hides the curtain, subscribes to the game's and the player's events, shows the first
  /// values (pause button hidden until the run starts) and warms the texts (WarmTexts).
  void Init() override;
  /// Removes every subscription Init made, stops the coin flights and gives their coins back.
  void Destroy() override;
  /// Forwards to the speedometer.
  void UpdateSpeed(float percentage, bool bonus) override;
  /// The speedometer's bonus ends (no bonus accrues on a wrecked car).
  void EndSpeedBonus() override;
  /// Fill of the level progress bar (distance travelled over the level's length).
  void SetDistanceTravelledPercent(float percentage) override;
  /// The counter shows the player model's coins; plays "CoinAmountChange".
  void UpdateCoins(Resource& resource);
  /// The counter shows `amount` (no clip) until the coin resource changes again: coins paid at
  /// once and counted in as they are seen to land.
  void ShowCoinAmount(int amount);
  /// Visibility and looks of the buttons and the pause menu.
  void UpdateButtons();
  /// A light haptic tap and a coin flying from the car to the counter, worth one coin.
  void OnNearMiss();
  /// Handler of Game::OnTrafficNearMiss: "NEAR MISS!" above the coin that flies off.
  void OnTrafficNearMiss();
  void OnPauseClick(Morvane::Utils::ButtonBase* button);
  /// The back key with no dialog open does what the pause button does: a running level pauses,
  /// a paused one resumes. On the start screen, the crash and the finish it does nothing.
  void OnBackKey();
  void OnAudioClick(Morvane::Utils::ButtonBase* button);
  void OnAdsClick(Morvane::Utils::ButtonBase* button);
  void OnRestoreClick(Morvane::Utils::ButtonBase* button);

  /// Places the buttons for the player's hand: as laid out for the right hand, or mirrored
  /// across the screen's vertical centre line for the left hand (ControllerModel::LeftHanded).
  void UpdateHandedness();
  /// The pause menu's sound button in its place of the row, or in the row's middle while the
  /// advertising buttons beside it are hidden.
  void PlaceAudioButton();
  /// True while the buttons are mirrored.
  bool Mirrored() const { return mirrored_; }

  /// Lays out every text of the HUD now, shown or hidden, at the size it will be drawn, and the
  /// coin counter for every number it can show (engine::Text::Warm): a label that first shows
  /// while driving ("NEAR MISS!", the speed bonus) or a count that shrinks to fit a digit more
  /// allocates nothing then. Done at Init and again when the canvas scale changes.
  void WarmTexts();
  /// Texts Init's warm-up takes a frame where GL calls go to another process (a browser): the
  /// frame that builds a level is long enough on a phone's slow core without them.
  static constexpr int TEXTS_WARMED_PER_FRAME = 2;
  /// Texts (each length of the coin counter counting as one) OnUpdate warms a frame after Init;
  /// whatever is left when the run starts is warmed in its first frame. 0: Init warms them all.
  /// Negative: chosen at Init, TEXTS_WARMED_PER_FRAME where GL calls go to another process
  /// (GraphicsContext::DriverInAnotherProcess) and 0 elsewhere.
  int textsWarmedPerFrame = -1;
  /// Texts (and coin-counter lengths) still to warm after Init.
  size_t TextsLeftToWarm() const;

  /// Coins in flight (tests and the gallery look at them).
  size_t CoinsInFlight() const;

 private:
  /// A coin flying from `start` to `end` over `duration` seconds of game time.
  struct Flight {
    engine::Ref<Coin> coin;
    glm::vec3 start{0.0f}, end{0.0f};
    float timer = 0.0f;
    float duration = 0.0f;
    /// The frame it was launched in; it moves on from the next one.
    uint64_t launchFrame = 0;
  };
  /// Launches a coin's flight; stepped by OnUpdate rather than a routine, so a flight started
  /// at every near miss allocates nothing.
  void LaunchCoin(glm::vec3 playerPosition, float duration);
  /// One frame of a flight; true once it has landed (paid and its coin given back).
  bool StepFlight(Flight& flight);
  glm::vec3 CoinStartPoint(glm::vec3 playerPosition) const;
  /// The HUD point at `screenOffset` pixels from where `playerPosition` shows on the screen.
  glm::vec3 HudPointByCar(glm::vec3 playerPosition, glm::vec2 screenOffset, bool keepOnScreen) const;

  /// A button's right-handed placement, kept so that mirroring twice gives it back exactly.
  struct Placement {
    engine::Ref<engine::RectTransform> rect;
    glm::vec2 anchorMin, anchorMax, pivot, position;
  };
  void RememberPlacements();

  std::vector<Placement> rightHanded_;
  bool mirrored_ = false;
  bool initialised_ = false;
  /// The canvas scale the texts were last warmed at (0: not yet).
  float warmedScale_ = 0.0f;
  /// Warms the next text listed by Init (or the next length of the coin counter); false once
  /// nothing is left.
  bool WarmNextText();
  void ListTextsToWarm();
  void ForgetTextsToWarm();
  std::vector<engine::Ref<engine::Text>> textsToWarm_;
  size_t nextTextToWarm_ = 0;
  /// Lengths of the coin counter's numbers still to warm, after the texts.
  int coinDigitsToWarm_ = 0;
  engine::Ref<GameModel> subscribedModel_;
  engine::Ref<engine::Component> subscribedGame_;
  std::vector<Flight> flights_;
};

}  // namespace Morvane::Gapdrive
