#pragma once
// The scene-local gameplay controller of a level scene. It builds the level's world, steps the
// run every frame (the player's car and the traffic are stepped by it, not by the engine) and
// carries out the run's outcomes: crash, continue, finish, pick-ups and pause.
//
// Implementation by concern: Game.cpp (life cycle, static access), GameWorld.cpp (level
// construction), GameLoop.cpp (the per-frame step), GameContacts.cpp (the player's car against
// the other bodies), GameOutcomes.cpp (crash, continue, finish, sparks, pick-ups, pause).

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "data/BuildingDef.h"
#include "data/RoadDef.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/task/Routine.h"
#include "engine/task/Task.h"
#include "game/RoadGeometry.h"
#include "game/RunDisplay.h"
#include "model/ControllerLocal.h"
#include "utils/PoolHandleList.h"

class LevelDef;
class TrafficCarDef;

namespace engine {
class Camera;
class Collider;
class Node;
struct Collision;
}  // namespace engine

namespace Morvane::Utils {
class Poolable;
}

namespace Morvane::Gapdrive {

class AnalyticsManager;
class Audio;
class Building;
class Car;
class ControllerModel;
class EnviromentFX;
class Explosion;
struct Footprint;
class GameModel;
class Obstacle;
class Player;
class RewardCoin;

/// What a finished level offers. The level counter is raised before the finish, so
/// `levelReached` is the counter (the level just finished is the one below it) and `reward` is
/// the next level's finish reward; `bonus` is the speed bonus earned.
struct LevelFinish {
  int levelReached = 0;
  int reward = 0;
  int bonus = 0;
};

class Game : public ControllerLocal {
 public:
  /// Length of one road unit in world units.
  static constexpr float UNIT_DISTANCE = Road::UNIT_DISTANCE;
  /// Length of the idle road loop behind the start screen, in road units.
  static constexpr int unitsInWorld = 25;
  /// Road pieces on the road at any time.
  static constexpr int ROAD_PIECES = 27;
  /// Traffic is placed from here to TRAFFIC_END ahead of the player.
  static constexpr float TRAFFIC_START = 16.0f;
  static constexpr float TRAFFIC_END = 220.0f;
  /// Lanes of the road; a traffic row fills 2 to all of them.
  static constexpr int TRAFFIC_LANES = Road::LANE_COUNT;
  /// Coins, traffic and obstacles further behind than this are removed.
  static constexpr float BEHIND = -50.0f;
  /// The finish gate appears this many units before the finish, at this z.
  static constexpr int FINISH_UNITS_AHEAD = 39;
  static constexpr float FINISH_Z = 312.0f;
  /// Protection after a continue, in seconds.
  static constexpr float CONTINUE_PROTECTION = 2.0f;
  /// The victory lap's scroll keeps this much of itself per frame at TUNING_FPS (FrameRate.h),
  /// and stops below VICTORY_STOP.
  static constexpr float VICTORY_DECAY_PER_FRAME = 0.95f;
  static constexpr float VICTORY_STOP = 0.01f;
  /// The crash is seen this long (game time) before the game-over dialog covers it.
  static constexpr float CRASH_DIALOG_DELAY = 0.7f;
  /// The camera's shake at the crash: seconds, and the largest offset in world units.
  static constexpr float CRASH_SHAKE_SECONDS = 0.35f;
  static constexpr float CRASH_SHAKE_AMPLITUDE = 0.12f;

  // --- set in the scene ----------------------------------------------------------------------
  engine::Ref<GameModel> model;
  engine::Ref<engine::Camera> gameCamera;
  engine::Ref<Morvane::Gapdrive::Audio> audio;
  engine::Ref<Morvane::Gapdrive::Player> player;
  /// Parent of the finish gate and the explosion.
  engine::Ref<engine::Node> stageHolder;
  /// Fog, road bend and backdrop.
  engine::Ref<EnviromentFX> enviromentFx;
  engine::Ref<engine::Node> roadContainer;
  engine::Ref<engine::Node> leftBuildingsContainer;
  engine::Ref<engine::Node> rightBuildingsContainer;
  engine::Ref<engine::Node> carsContainer;
  engine::Ref<engine::Node> obstacleContainer;
  engine::Ref<engine::Node> rewardCoinsContainer;
  /// Lateral path of the reward coins: x = 2.93 x clamp(low(t) + 0.5 x high(2.3 t), -1, 1).
  engine::AnimationCurve coinsCurveLow;
  engine::AnimationCurve coinsCurveHigh;
  /// Road bend over the level: bendsAmplitude x (low(m + offset) + high(3 m + offset)).
  engine::AnimationCurve bendCurveLow;
  engine::AnimationCurve bendCurveHigh;
  /// Pause between spark pairs at the finish, in milliseconds.
  int sparksDelay = 120;
  /// The player model the level comes from; ControllerModel::Current() when not set.
  engine::Ref<ControllerModel> playerModel;
  /// Where level starts, crashes, continues and finishes are reported; AnalyticsManager's
  /// instance when not set.
  engine::Ref<AnalyticsManager> analytics;
  /// Where the run shows its speed and distance (the scene's HUD); shows nothing when not set.
  RunDisplayRef display;

  /// Raised by Init once the run is set up, before the world is built: the start screen opens.
  engine::Event<> LevelReady;
  /// Raised once the crash has been seen for CRASH_DIALOG_DELAY and no continue came.
  engine::Event<> Crashed;
  /// Raised at the finish, after the victory lap has begun.
  engine::Event<const LevelFinish&> Finished;
  /// Raised when the game is sent away (and may be killed without another word), before the
  /// player's progress is saved.
  engine::Event<> SentAway;

  /// Raised for every near miss and every reward coin picked up.
  engine::Event<> OnNearMiss;
  /// Raised for every near miss of a traffic car, after OnNearMiss (not for reward coins).
  engine::Event<> OnTrafficNearMiss;
  /// Near misses of traffic cars since Init (not reward coins); read by run statistics.
  int nearMisses = 0;

  // --- static access to the loaded level scene's controller ---------------------------------
  /// The Game of the loaded level scene, or null.
  static Game* Instance();
  static GameModel* Model();
  static Morvane::Gapdrive::Player* Player();
  static Morvane::Gapdrive::Audio* Audio();
  static engine::Camera* GameCamera();

  bool VictoryLap() const { return victoryLap; }
  float Victory() const { return victory; }
  /// The current level's definition (the next level's from the finish on); null without one.
  const LevelDef* Level() const;
  /// The player model in use, or null.
  ControllerModel* PlayerModel() const;

  // --- life cycle ----------------------------------------------------------------------------
  /// Sets up the run and builds the level (start screen open, state MENU).
  void Init() override;
  /// Tears the run down; every pooled object goes back to its pool.
  void Destroy() override;
  /// Builds the level's world: road sequences, first stretch, traffic and coins. The road and
  /// building sequences start afresh on every call, so rebuilds on the start screen do not
  /// make them grow.
  void GenerateLevel();
  /// Starts the run: resets the run counters and turns MENU into RUNNING.
  void StartPlaying();

  // --- level construction --------------------------------------------------------------------
  /// The buildings along one side of `roads`, index-aligned with it (an empty entry is a slot
  /// covered by a wider building standing further on): sizes never reach past the next
  /// junction; on a junction any building of the table may stand.
  std::vector<std::shared_ptr<const BuildingDef>> UpdateBuildings(const std::vector<std::shared_ptr<const RoadDef>>& roads);
  /// Spawns the building `buildingName` under `container` at x = -Road::BUILDING_X (left, turned 180 degrees
  /// to face the road) or +Road::BUILDING_X and z = `position`; null for an empty name or a pool miss.
  Building* SpawnAndPlaceBuilding(std::string_view buildingName, float position, engine::Node* container, bool left);
  /// One row of 2 to 4 traffic cars in distinct lanes at z = `offset`.
  void AddCars(float offset, engine::Node* container, const LevelDef& level);

  // --- run outcomes ---------------------------------------------------------------------------
  /// Remembers a contact of the player's car for the next step.
  void AddCollision(const engine::Collision& contact);
  /// Where the player's car, steered from `fromX` to `toX` this frame, ends up across: the move
  /// stops at the side of the first traffic car or solid obstacle in its way that overlaps it
  /// along the road, and that body is met, to be judged in this same frame. The whole move while
  /// not running, while protected or without a body.
  float SweepAcross(float fromX, float toX);
  /// How far the player's car may drive on along the road in the victory lap before it reaches a
  /// traffic car or a solid obstacle ahead of it: no contact is judged then, and a car stopped at
  /// a roadblock would be driven through. Infinity with nothing ahead or without a body.
  float LapRoomAhead() const;
  /// Pays and removes the reward coin of `collider` (while RUNNING, before the victory lap).
  void PickedUpRewardCoin(engine::Collider& collider);
  /// The crash: saves, stops the car's collider, explodes, shakes the camera and, once the
  /// crash has been seen for CRASH_DIALOG_DELAY, raises Crashed.
  void Death(bool canContinue, const glm::vec3& position);
  /// The camera's offset `time` seconds into the crash shake: a fading wobble, the same on
  /// every run (no random draw, so the run's random sequence is untouched); zero from
  /// CRASH_SHAKE_SECONDS on.
  static glm::vec3 CrashShakeOffset(float time);
  /// Resumes after a crash with two seconds of protection.
  void Continue();
  /// Protection from crashes for `time` seconds of game time; the car's collider comes back
  /// at its end.
  engine::Routine Immortal(float time);
  /// The finish: victory lap, sparks, haptics, and Finished raised.
  void FinishLevel();
  /// The finish sparks on road pieces 4 to 8, pair by pair, `delay` ms apart (real time).
  engine::Task<void> TriggerSparks(int delay);
  /// Three light haptic pulses a quarter of a second apart.
  engine::Routine FinishHaptic();
  /// Time scale and ambience follow the pause.
  void OnPauseChanged();

  // --- read by tests, the HUD and the run statistics ------------------------------------------
  float DistanceTraveledTotal() const { return distanceTraveledTotal; }
  float DistanceUntilUnit() const { return distanceUntilUnit; }
  int RoadPointer() const { return roadPointer; }
  int NextObstacle() const { return nextObstacle; }
  float SpeedBonusTime() const { return speedBonusTime; }
  const std::vector<Morvane::Utils::Poolable*>& Roads() const { return roads; }
  const std::vector<Building*>& LeftBuildings() const { return leftBuildings; }
  const std::vector<Building*>& RightBuildings() const { return rightBuildings; }
  const Morvane::Utils::PoolHandleList<Car>& TrafficCars() const { return trafficCars; }
  const std::vector<Obstacle*>& Obstacles() const { return obstacles; }
  const std::vector<RewardCoin*>& RewardCoins() const { return rewardCoins; }
  const std::vector<Morvane::Utils::Poolable*>& Sparks() const { return sparks; }
  Morvane::Utils::Poolable* Finish() const { return finish; }
  Explosion* CurrentExplosion() const { return explosion; }
  /// Speed bonus coins the finish offers (set by FinishLevel).
  int SpeedBonusReward() const { return speedBonusReward; }

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 protected:
  bool victoryLap = false;
  float victory = 1.0f;

 private:
  struct Contact {
    engine::Ref<engine::Collider> collider;
    glm::vec3 point{0.0f};
  };

  /// The analytics facade, or null.
  AnalyticsManager* Analytics() const;
  /// The level counter, 0 without a player model.
  int LevelCounter() const;

  // GameWorld.cpp
  void ClearWorld();
  void BuildFirstStretch();
  void PlaceFirstCoins(const LevelDef& level);
  void PrepareDraws(const LevelDef& level);
  void ReserveContainers(const LevelDef& level);
  float CoinX(float t) const;
  void SpawnRewardCoin(float z, float along, const LevelDef& level);
  void SpawnRoadPiece(const RoadDef& def, float z);
  void PlaceBuildingPair(const std::vector<std::shared_ptr<const BuildingDef>>& left,
                         const std::vector<std::shared_ptr<const BuildingDef>>& right, int slot, float z);
  // GameLoop.cpp
  void CheckNearMisses();
  void KeepBehindTraffic();
  void ScrollWorld(float move);
  void StepTraffic(float step);
  void RecycleUnit(const LevelDef& level);
  void PlaceObstacle(const LevelDef& level);
  /// Returns to their pools the traffic cars that `obstacle`, just laid, would stand over, and
  /// those behind it too close to brake to a stop short of it.
  void ClearTrafficUnder(const Obstacle& obstacle);
  /// Returns to their pool the reward coins whose pick-up volume `obstacle`, just laid, covers.
  void ClearCoinsUnder(const Obstacle& obstacle);
  void RemoveBehind();
  // GameContacts.cpp
  bool JudgeContacts(const LevelDef& level);
  /// Judges the body the frame's steering met (SweepAcross), as a reported contact is judged.
  /// True when it ended the run.
  bool JudgeSweptContact(const LevelDef& level);
  /// Slow contacts with traffic: bumps each new one and moves the two bodies apart, so that a
  /// car steered into another does not sit inside it. True when a contact ended the run.
  bool SeparateFromTraffic(const LevelDef& level);
  /// Moves the player's car out of `car` by `separation` (SeparationOf): across by steering the
  /// player's car (what the road's edge leaves of it moves the other car), along by moving the
  /// other car. False, moving nothing, when that would push `car` into an obstacle: the car is
  /// wedged, and the player's car has run into the roadblock behind it.
  bool PushApart(Car& car, glm::vec2 separation);
  /// True when `footprint` overlaps a solid of an obstacle on the road.
  bool OnObstacle(const Footprint& footprint) const;
  /// In the victory lap, moves the player's car back out of a traffic car that came sideways
  /// across its front (no contact is judged in the lap, and the other car may stand at a
  /// roadblock, with nowhere to go).
  void KeepClearInLap();
  // GameOutcomes.cpp
  engine::Routine ShakeCamera();
  engine::Routine RaiseCrashedAfter(float seconds);

  float distanceTraveledTotal = 0.0f;
  float distanceUntilUnit = 0.0f;
  int roadPointer = 0;
  int nextObstacle = 0;
  float speedBonusTime = 0.0f;
  float rewardCoinDistance = 0.0f;
  int speedBonusReward = 0;
  float coinRotationSpeed = 0.0f;
  std::vector<Contact> collisions;
  // The body the frame's steering met: a traffic car, or a solid obstacle, and where.
  struct SweptContact {
    bool met = false;
    Car* car = nullptr;
    glm::vec3 point{0.0f};
  };
  SweptContact swept;
  std::vector<Morvane::Utils::Poolable*> roads;
  std::vector<Building*> leftBuildings;
  std::vector<Building*> rightBuildings;
  std::vector<Obstacle*> obstacles;
  Morvane::Utils::PoolHandleList<Car> trafficCars;
  std::vector<RewardCoin*> rewardCoins;
  std::vector<Morvane::Utils::Poolable*> sparks;
  Morvane::Utils::Poolable* finish = nullptr;
  Explosion* explosion = nullptr;
  std::vector<int> _lanes{0, 1, 2, 3};  // TRAFFIC_LANES of them
  // The level's city traffic, gathered once per build so a row of traffic draws without
  // allocating.
  std::vector<const TrafficCarDef*> cityTraffic;
  engine::RoutineHandle immortalRoutine;
  engine::RoutineHandle crashShakeRoutine;
  engine::RoutineHandle gameOverRoutine;
};

}  // namespace Morvane::Gapdrive
