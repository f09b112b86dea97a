/*
 * Puts a playable level under test: loads the player model, writes level definitions as table
 * text, builds the scene and drives it frame by frame. The constructor leaves one default level
 * and a registered scene, so a test swaps in its own rows or tables before StartLevel, which sets
 * the pointers the later helpers use. Starting again reloads the scene and replaces those
 * pointers, so Untouchable must be called again too.
 */
#include "tests/content/game/GameFixture.h"

#include <sstream>

#include "app/CarAssets.h"
#include "content/scenes/GameScene.h"
#include "content/templates/GameTemplates.h"
#include "content/templates/WorldTemplates.h"
#include "data/LevelDef.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/Car.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Player.h"
#include "model/ControllerModel.h"

namespace game_testing {

namespace {

const char* const LEVEL_HEADER =
    "levels\n"
    "ENABLED\tID\tCITY\tMaxSpeed\tMinSpeed\tLevelLength\tTrafficSpacing\tCoinReward\tTrafficSpeed\tHEIGHT\t"
    "SPEED_OFFSET\tMinimumWidthSpeed\tSlowModelWidth\tFastModelWidth\tShadowWidth\tDistanceBetweenObstacles\t"
    "TrafficPercentage\tSpeedDifferenceInPercent\tSPEED_REWARD\tSPEED_THRESHOLD\tFINISH_REWARD\tBENDS_AMP\t"
    "BENDS_LOOP\tBENDS_OFFSET\tCOINS_DISTANCE\tCOINS_LOOP\tSAFE_SPEED\tCONDITION\tRESOLVE\n";

// The task is taken by value so the coroutine owns it while suspended; the caller polls `done`
// between frames.
engine::Task<void> Await(engine::Task<void> task, bool& done) {
  co_await std::move(task);
  done = true;
}

template <class T>
engine::Task<void> AwaitValue(engine::Task<T> task, bool& done) {
  co_await std::move(task);
  done = true;
}

}  // namespace

// Values must follow the order of LEVEL_HEADER's 29 columns, with constants in those a test cannot
// choose.
std::string LevelRow::Line() const {
  std::ostringstream out;
  out << "TRUE\t" << id << "\tCITY\t" << maxSpeed << '\t' << minSpeed << '\t' << length << '\t' << trafficSpacing << "\t1\t"
      << trafficSpeed << '\t' << height << '\t' << speedOffset << "\t0.6\t1\t0.8\t0.8\t" << obstacles << '\t' << trafficPercentage
      << "\t0.2\t" << speedReward << '\t' << speedThreshold << '\t' << finishReward << '\t' << bendsAmp << "\t100\t0\t"
      << coinsDistance << '\t' << coinsLoop << '\t' << safeSpeed << '\t' << condition << '\t' << resolve << '\n';
  return out.str();
}

GameFixture::GameFixture() {
  engine::Random::InitState(7);
  content::RegisterWorldTemplates(*engine);
  content::RegisterGameTemplates(*engine);
  engine::Node* app = MakeRoot();
  engine->KeepAlive(app);
  playerModel = app->AddComponent<Morvane::Gapdrive::ControllerModel>();
  bool loaded = false;
  engine::RunTask(Await(playerModel->LoadData(), loaded));
  for (int frame = 0; frame < 120 && !loaded; ++frame) Frames(1);
  EXPECT_TRUE(loaded);
  playerModel->PlayerCars().AssetLoader = Morvane::Gapdrive::LoadCarAssets;
  UseLevel(LevelRow{});
  engine->RegisterScene("City1", [](engine::Scene& scene) { content::BuildGameScene(scene); });
  // Ray casts see objects moved by the test without a frame in between.
  engine::Physics::SetAutoSyncTransforms(true);
}

// The setting is static, so it would otherwise carry over into the next test in the process.
GameFixture::~GameFixture() { engine::Physics::SetAutoSyncTransforms(false); }

void GameFixture::UseLevels(const std::vector<LevelRow>& rows) {
  std::string text = LEVEL_HEADER;
  for (const LevelRow& row : rows) text += row.Line();
  ASSERT_TRUE(playerModel->Levels().Parse(text));
}

void GameFixture::UseTable(const std::string& name, const std::string& text) {
  // A name outside these four leaves the tables as they were.
  auto& tables = playerModel->Tables();
  if (name == "Roads") tables.roads.Parse(text);
  if (name == "TrafficCars") tables.trafficCars.Parse(text);
  if (name == "Buildings") tables.buildings.Parse(text);
  if (name == "Obstacles") {
    tables.obstacles.Parse(text);
    tables.obstacles.Init();
  }
}

void GameFixture::StartLevel() {
  bool started = false;
  engine::RunTask(AwaitValue(playerModel->Init(), started));
  for (int frame = 0; frame < 10 && !started; ++frame) Frames(1);
  ASSERT_TRUE(started);
  engine->LoadSceneNow("City1");
  game = engine->FindObjectOfType<Morvane::Gapdrive::Game>();
  ASSERT_NE(game, nullptr);
  game->playerModel = playerModel;
  player = game->player.Get();
  state = game->model.Get();
  game->Init();
}

void GameFixture::StartRunning() {
  StartLevel();
  game->StartPlaying();
}

void GameFixture::UseAShortLevelBeforeARewardingOne() {
  LevelRow first;
  first.length = 40;
  // The conditions split on the counter: at 1 only the first row holds, and at 2 only the second.
  first.condition = "LEVEL < 2";
  first.resolve = "1";
  LevelRow second;
  second.id = 2;
  second.speedReward = 10.0f;
  second.finishReward = 77;
  second.condition = "LEVEL >= 2";
  second.resolve = "2";
  UseLevels({first, second});
}

void GameFixture::DriveFastToTheFinish() {
  player->speed = 40.0f;
  // Leaving RUNNING for any reason ends the loop, a crash included, so callers check for FINISH
  // themselves. A length of 40 is 320 world units, which at a steady 40 a second takes 8 seconds,
  // or 480 frames.
  for (int i = 0; i < 2000 && state->State() == Morvane::Gapdrive::GameState::RUNNING; ++i) Step();
}

void GameFixture::Untouchable() {
  if (player->collider) player->collider->SetEnabled(false);
  player->GetNode()->GetComponent<engine::BoxCollider>()->SetEnabled(false);
}

Morvane::Gapdrive::Car* GameFixture::OneCarAt(float x, float z) {
  game->AddCars(z, game->carsContainer.Get(), *game->Level());
  const auto& cars = game->TrafficCars();
  // The car kept is the last in the list, so the list must not be empty here. The others are moved
  // to z 900, not removed, and still count as traffic.
  Morvane::Gapdrive::Car* car = cars[cars.size() - 1];
  for (Morvane::Gapdrive::Car* other : cars) {
    if (other != car) other->GetNode()->localPosition = {other->GetNode()->localPosition.x, 0.0f, 900.0f};
  }
  // Only the position changes: the car's lane fields stay as they were, so a test about lanes sets
  // them itself.
  car->GetNode()->localPosition = {x, 0.0f, z};
  return car;
}

}  // namespace game_testing
