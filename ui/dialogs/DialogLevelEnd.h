#pragma once
// The reward screen after the finish: counts the finish reward up by the speed bonus, then
// offers to multiply the whole reward by a rewarded video or to take it as it is ("Claim", or
// "Miss Out" while the video is on offer). Either way the coins are paid before the next
// level's scene is asked for.

#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/task/Routine.h"
#include "engine/tween/Sequence.h"
#include "ui/DialogBase.h"

class Resource;

namespace engine {
class Animation;
class AudioSource;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class Text;
class VideoPlayer;
}  // namespace engine

namespace Morvane::Utils {
class ButtonBase;
}

namespace Morvane::Gapdrive {

class Coin;

class DialogLevelEnd : public Morvane::DialogBase {
 public:
  /// Seconds of each step of the reward presentation.
  static constexpr float FIRST_PAUSE_SECONDS = 1.0f;
  static constexpr float SLIDE_SECONDS = 0.3f;
  static constexpr float COUNT_SECONDS = 1.0f;
  static constexpr float PUNCH_SECONDS = 0.5f;
  static constexpr float FADE_SECONDS = 0.3f;
  static constexpr float VIDEO_FADE_SECONDS = 0.2f;
  /// A claim sends up to this many coins from the reward into the coin counter, one every
  /// CLAIM_COIN_STAGGER seconds, each flying CLAIM_COIN_SECONDS; the next level loads once the
  /// last has landed.
  static constexpr int CLAIM_COINS = 10;
  static constexpr float CLAIM_COIN_STAGGER = 0.06f;
  static constexpr float CLAIM_COIN_SECONDS = 0.45f;
  /// Seconds from a claim of `reward` coins to the last coin's landing.
  static float ClaimFlightSeconds(int reward);
  /// Least seconds between two coin ticks of the count-up.
  static constexpr float TICK_SECONDS = 0.1f;
  /// Texture widths per second the time strip scrolls.
  static constexpr float STRIP_SCROLL_SPEED = 3.0f;

  // --- set in the template ---------------------------------------------------------------------
  /// Clips "LevelEndShow" and "LevelEndHide".
  engine::Ref<engine::Animation> animation;
  /// Plays while the dialog is open (unless muted).
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<Morvane::Utils::ButtonBase> ButtonAd;
  engine::Ref<engine::CanvasGroup> ButtonAdHolder;
  engine::Ref<Morvane::Utils::ButtonBase> ButtonClaim;
  engine::Ref<engine::CanvasGroup> ButtonClaimHolder;
  engine::Ref<engine::Text> textCoins;
  engine::Ref<engine::RectTransform> rewardHolder;
  engine::Ref<engine::Text> textReward;
  engine::Ref<engine::Text> textRewardFactor;
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::RawImage> videoImage;
  /// The dialog's own backdrop, shown only while the video offer stands.
  engine::Ref<engine::Image> shade;
  /// The time-bonus strip that slides up and back down while the bonus is counted.
  engine::Ref<engine::RectTransform> timeHolder;
  /// Scrolls sideways every frame.
  engine::Ref<engine::RawImage> imageTime;

  using Morvane::DialogBase::Init;
  /// Prepares the presentation of `reward` + `rewardTime` (played once the dialog has shown)
  /// with the offer to multiply by `factor`, and opens through the manager.
  void Init(int reward, int rewardTime, int factor, int speedBonusReward);
  /// The show clip, then the video, the music and the presentation.
  void Show() override;
  /// In any state: music off, routines stopped, the hide clip, then OnHideEnd.
  void Hide() override;
  void Destroy() override;
  /// Not taken (false): the reward is left only by taking it, which loads the next level;
  /// hiding the card would leave a finished level with nowhere to go.
  bool OnBackPress() override { return false; }
  void OnUpdate() override;
  /// Shows the video's current frame, once the player has stepped.
  void OnLateUpdate() override;
  /// Sent away (a phone may then kill the game without another word): the reward owed so far is
  /// paid and saved now. The level counter was saved at the finish, so a reward still waiting
  /// for Claim would be lost with the process; a later claim or video pays only what is left.
  void OnApplicationPause(bool paused) override;

  /// Claim: tap sound, the reward paid, its coins fly into the counter, then an interstitial
  /// when ready and the next level. Only the first choice of the dialog's life counts.
  void OnClaimClick(Morvane::Utils::ButtonBase* button);
  /// Multiply: tap sound, presentation stopped, buttons away, rewarded video. Only the first
  /// choice of the dialog's life counts.
  void OnAdClick(Morvane::Utils::ButtonBase* button);
  /// Counts up to the (multiplied when earned) reward, pays it and moves to the next level.
  void OnAdWatched(bool giveReward);
  void ShowFinishInterstitial(int speedBonusReward);
  void OnFinishInterstitialWatched(int speedBonusReward);
  /// `textCoins` shows the player's coins.
  void OnCoinsChanged(Resource& coins);

  /// The reward shown.
  int Reward() const { return _reward; }
  /// Shows `value` when it is above the shown reward (the count-up never counts down), with a
  /// coin tick at most every TICK_SECONDS.
  void SetReward(int value);
  /// The whole reward that a claim pays now.
  int RewardToPay() const { return reward; }
  /// `coins` of the reward are in the player's coins already (paid when the game was sent away
  /// before the card opened): a claim or a video pays only the rest.
  void CountAsPaid(int coins) { paid = coins; }
  int Factor() const { return factor; }

 private:
  engine::Routine DoShow();
  engine::Routine DoHide();
  /// Starts the claimed coins' flight into the counter, which counts up from `shownFrom` as
  /// they land; stepped by OnUpdate, then the interstitial and the next level.
  void StartClaimFlight(int shownFrom, int paid);
  /// One frame of the flight; true once the last coin has landed.
  bool StepClaimFlight(float dt);
  void EndClaimFlight();
  void BuildSequence(int target, bool offerVideo);
  void ClearVideoTarget();
  /// A preloaded video is shown from its frames texture, where the current frame is.
  void ShowVideoFrame();
  /// Pays `reward` (when above 0), hides and asks for the next level.
  void PayAndLeave();
  /// Adds what is still owed of the reward to the player's coins and logs what they were and
  /// became; the coins added.
  int PayReward();
  /// Logs the payment of `reward`: the coins `before` and `after` it.
  void LogPayment(int before, int after);

  struct ClaimFlight {
    bool active = false;
    float time = 0.0f;
    int shownFrom = 0, paid = 0, flying = 0, landed = 0;
    glm::vec3 start{0.0f}, end{0.0f};
    std::array<engine::Ref<Coin>, CLAIM_COINS> coins{};
  };
  ClaimFlight claimFlight;
  engine::Sequence seq;
  int reward = 0;
  /// Of `reward`, what is in the player's coins already.
  int paid = 0;
  int factor = 1;
  int _reward = 0;
  int speedBonusReward = 0;
  double lastTime = 0.0;
};

}  // namespace Morvane::Gapdrive
