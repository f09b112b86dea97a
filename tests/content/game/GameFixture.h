#pragma once
// A level scene as the game builds it (content::BuildGameScene) over the shipped tables, with
// a level definition each test chooses, a player model kept alive across the scene load and a
// private preference store. Pools start empty and make copies on demand.

#include <string>

#include "tests/support/EngineFixture.h"

class Resource;

namespace Morvane::Gapdrive {
class Car;
class ControllerModel;
class Game;
class GameModel;
class Player;
}  // namespace Morvane::Gapdrive

namespace game_testing {

/// The columns of one level row; defaults make a quiet level: no traffic, obstacles or coins.
struct LevelRow {
  int id = 1;
  int maxSpeed = 40;
  int minSpeed = 20;
  int length = 80;
  int trafficSpacing = 0;
  float trafficSpeed = 1.0f;
  std::string height = "1,1";
  std::string speedOffset = "1,1";
  std::string obstacles = "0";
  float trafficPercentage = 0.0f;
  float speedReward = 1.0f;
  float speedThreshold = 0.9f;
  int finishReward = 10;
  float bendsAmp = 0.0f;
  float coinsDistance = 0.0f;
  float coinsLoop = 100.0f;
  float safeSpeed = 0.5f;
  std::string condition;
  std::string resolve;

  /// The row as a line of the level table.
  std::string Line() const;
};

class GameFixture : public testing_support::EngineFixture {
 protected:
  GameFixture();
  ~GameFixture() override;

  /// Replaces the level table with `rows`.
  void UseLevels(const std::vector<LevelRow>& rows);
  void UseLevel(const LevelRow& row) { UseLevels({row}); }
  /// Replaces one of the shipped tables with `text` (line 1 a note, line 2 the keys).
  void UseTable(const std::string& name, const std::string& text);
  /// Loads the game scene "City1", starts the player model and calls Game::Init (MENU).
  void StartLevel();
  /// StartLevel, then StartPlaying (RUNNING).
  void StartRunning();
  /// One frame of `dt` seconds.
  void Step(float dt = 1.0f / 60.0f) { Frames(1, dt); }
  /// A 40-unit level 1 whose finish moves the counter to level 2, which pays 77 on finishing and
  /// 10 a second of speed bonus: what the finish reports must be the next level's.
  void UseAShortLevelBeforeARewardingOne();
  /// Holds the car at 40 (above 0.9 x the maximum of 40, so every frame earns the bonus) until the
  /// level is finished or 2000 frames have passed.
  void DriveFastToTheFinish();
  /// Turns off the car's own box and pick-up volume, so only the contacts a test hands in count.
  void Untouchable();
  /// A traffic row at `z`, then every car but the first moved far ahead; the first car.
  Morvane::Gapdrive::Car* OneCarAt(float x, float z);

  Morvane::Gapdrive::ControllerModel* playerModel = nullptr;
  Morvane::Gapdrive::Game* game = nullptr;
  Morvane::Gapdrive::Player* player = nullptr;
  Morvane::Gapdrive::GameModel* state = nullptr;
};

}  // namespace game_testing
