// The game scene of each city as the scene builder lays it out, its pools and its tuning.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "content/scenes/CityTuning.h"
#include "content/scenes/GamePools.h"
#include "content/scenes/GameScene.h"
#include "content/templates/GameTemplates.h"
#include "content/templates/WorldTemplates.h"
#include "engine/anim/Animation.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/Audio.h"
#include "game/EnviromentFX.h"
#include "game/FadeMaterial.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Player.h"
#include "game/PoolNeeds.h"
#include "model/ControllerModel.h"
#include "tests/support/EngineFixture.h"

using namespace Morvane::Gapdrive;

namespace {

// Turns the completion of a task into a flag that a plain frame loop can poll. The task is taken
// by value and moved into the await, so the coroutine owns it while suspended; the flag is set
// only once the awaited task has finished.
engine::Task<void> Await(engine::Task<void> task, bool& done) {
  co_await std::move(task);
  done = true;
}

class GameSceneTest : public testing_support::EngineFixture {
 protected:
  // Both template sets are registered before a test body runs, because scenes and pools refer to
  // templates by name.
  GameSceneTest() {
    content::RegisterWorldTemplates(*engine);
    content::RegisterGameTemplates(*engine);
  }

  // The shipped tables, read as the game reads them.
  ControllerModel* LoadTables() {
    engine::Node* app = MakeRoot();
    // Keeps the node holding the model across scene loads, so the tables do not go away with the
    // scene.
    engine->KeepAlive(app);
    auto* model = app->AddComponent<ControllerModel>();
    bool loaded = false;
    engine::RunTask(Await(model->LoadData(), loaded));
    // The load advances as frames are stepped, and the limit of 120 keeps a load that never
    // finishes from hanging the test.
    for (int frame = 0; frame < 120 && !loaded; ++frame) Frames(1);
    // An ASSERT macro cannot be used here, since it returns without a value and this function
    // returns a pointer.
    EXPECT_TRUE(loaded);
    return model;
  }
};

TEST_F(GameSceneTest, EveryCityHasTheWholeGameScene) {
  for (int city = 1; city <= 4; ++city) {
    const std::string name = "City" + std::to_string(city);
    engine->RegisterScene(name, [](engine::Scene& scene) { content::BuildGameScene(scene); });
    engine::Scene* scene = engine->LoadSceneNow(name);
    auto* game = engine->FindObjectOfType<Game>();
    ASSERT_NE(game, nullptr) << name;
    // The scenes are loaded one after another, so the static instance has to move on to the new
    // scene's game and not stay with the previous city's.
    EXPECT_EQ(Game::Instance(), game);
    // Each reference is converted to whether it is set, which lets members of different types go
    // through one loop.
    for (bool set : {bool(game->model), bool(game->gameCamera), bool(game->audio), bool(game->player),
                     bool(game->stageHolder), bool(game->enviromentFx), bool(game->roadContainer),
                     bool(game->leftBuildingsContainer), bool(game->rightBuildingsContainer), bool(game->carsContainer),
                     bool(game->obstacleContainer), bool(game->rewardCoinsContainer), bool(game->display)}) {
      EXPECT_TRUE(set) << name;
    }
    EXPECT_GT(game->coinsCurveLow.Length(), 0u);
    EXPECT_GT(game->bendCurveLow.Length(), 0u);
    EXPECT_GT(game->sparksDelay, 0);

    Player* player = game->player.Get();
    EXPECT_NE(player->rigidbody.Get(), nullptr);
    auto* pickUp = player->GetNode()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(pickUp, nullptr);
    EXPECT_TRUE(pickUp->isTrigger);
    for (const char* clip : {"BumpFront", "BumpRight", "BumpLeft", "BumpRear"}) {
      EXPECT_NE(player->animations->GetState(clip), nullptr) << clip;
    }
    EXPECT_NE(player->modelContainer.Get(), nullptr);
    EXPECT_NE(player->smoke.Get(), nullptr);
    EXPECT_NE(player->glow.Get(), nullptr);
    // The glow has to be present but switched off when the scene starts.
    EXPECT_FALSE(player->glow->Enabled());
    EXPECT_GT(player->steeringSensitivity, 0.0f);
    EXPECT_GT(player->acceleratorSensitivity, 0.0f);
    EXPECT_GT(player->flashDuration, 0.0f);

    // Fog, bend and sky go through the environment effects.
    EnviromentFX* fx = game->enviromentFx.Get();
    EXPECT_TRUE(fx->m_ActiveFog);
    EXPECT_TRUE(fx->isWorldCurved);
    EXPECT_TRUE(fx->BackgroundDrawing());
    // Exactly one buffer means the sky was attached to this camera once, not twice.
    EXPECT_EQ(game->gameCamera->CommandBufferCount(engine::CameraEvent::BEFORE_OPAQUE), 1u);
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("FOG_ON"));
    // Setting the curve on the component and reading it back from the shader global shows that
    // this object really feeds the road's bend.
    fx->SetCurve(4.0f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalVector("_Curve").x, 4.0f);

    Audio* audio = game->audio.Get();
    EXPECT_NE(audio->source, nullptr);
    EXPECT_NE(audio->ambience->clip, nullptr);
    // The list holds addresses, so the loop inspects the audio component's own members without
    // copying the clip references.
    for (const auto* clip : {&audio->tap, &audio->nearMiss, &audio->crash, &audio->completed, &audio->sparks, &audio->roulette,
                             &audio->unlock, &audio->coin}) {
      EXPECT_NE(*clip, nullptr);
    }
    // The fixed stretch that DressCityScene lays must be absent, as a game scene takes its roads,
    // buildings and cars from pools.
    EXPECT_EQ(scene->FindRoot("StaticStretch"), nullptr);
  }
  EXPECT_TRUE(log.Of(engine::LogLevel::WARNING).empty()) << ::testing::PrintToString(log.Of(engine::LogLevel::WARNING));
}

TEST_F(GameSceneTest, PoolsCoverEveryTemplateTheTablesNameForTheCity) {
  ControllerModel* model = LoadTables();
  const TableSet& tables = model->Tables();
  for (CityDef::CityType city : {CityDef::CityType::CITY, CityDef::CityType::CITY2, CityDef::CityType::CITY3, CityDef::CityType::CITY4}) {
    std::map<std::string, Morvane::Utils::PoolDefinition> pools;
    for (const auto& d : content::GamePoolDefinitions(&tables, city)) pools[d.templateObject] = d;
    // Returns -1 when no pool exists for the template, which keeps that case apart from a pool
    // that exists but warms nothing.
    auto warm = [&pools](const std::string& key) {
      auto it = pools.find(content::GameTemplateKey(key));
      return it == pools.end() ? -1 : it->second.initialInstanceCount;
    };
    // Each kind is warmed for the most its family can have alive in a level of the city.
    int traffic = 0, obstacles = 0, coins = 0;
    for (const auto& level : tables.levels.Defs) {
      if (level->city != city) continue;
      // Takes the largest need of any single level, not the sum, as only one level is played at a
      // time: levels needing 40 and 46 cars give 46.
      traffic = std::max(traffic, Morvane::Gapdrive::MostTrafficAlive(*level));
      obstacles = std::max(obstacles, Morvane::Gapdrive::MostObstaclesAlive(*level));
      coins = std::max(coins, Morvane::Gapdrive::MostCoinsAlive(*level));
    }
    // Also guards the comparisons below: if no level matched the city, the maximum would stay 0
    // and say nothing useful.
    EXPECT_GE(traffic, 40) << "the levels of every city have traffic";
    EXPECT_GE(coins, 27);
    for (const auto& r : tables.roads.Defs) EXPECT_EQ(warm(r->name), 27) << r->name;
    for (const auto& b : tables.buildings.Defs) {
      // Every building in the table needs a pool, even one from another city, where a count of 0
      // is enough. The exact count is checked only for buildings of this city.
      ASSERT_GE(warm(b->name), 0) << b->name;
      if (b->cities.count(city)) {
        EXPECT_EQ(warm(b->name), Morvane::Gapdrive::MostBuildingsAlive(b->size)) << b->name;
      }
    }
    for (const auto& t : tables.trafficCars.Defs) {
      // Traffic cars that do not belong to the city are skipped, so nothing is required of their
      // pools. Obstacles below have no such filter.
      if (std::find(t->cities.begin(), t->cities.end(), city) == t->cities.end()) continue;
      EXPECT_EQ(warm(t->templateName), traffic) << t->templateName;
    }
    for (const auto& o : tables.obstacles.Defs) EXPECT_EQ(warm(o->templateName), obstacles) << o->templateName;
    EXPECT_EQ(warm("RewardCoin"), coins);
    for (const char* fixed : {"Finish", "RoadSparks", "Explosion"}) EXPECT_GE(warm(fixed), 1) << fixed;
    // A cap below the warmed count would contradict the pool's own starting size.
    for (const auto& [key, d] : pools) EXPECT_GE(d.maxInstanceCount, d.initialInstanceCount) << key;
  }
}

// The largest |x| a curve pair puts the coin line at, and the strongest bend, over two periods.
std::pair<float, float> Extremes(const content::CityTuning& t) {
  float coin = 0.0f, bend = 0.0f;
  // Takes 401 samples from 0 to 2 in steps of 0.005, so the results are the largest sampled
  // values, not exact peaks.
  for (int i = 0; i <= 400; ++i) {
    const float u = static_cast<float>(i) / 200.0f;
    // The absolute value is taken after adding the two curves, because they can partly cancel each
    // other; adding separate peaks would overstate the swing.
    coin = std::max(coin, std::abs(t.coinsCurveLow.Evaluate(u) + 0.5f * t.coinsCurveHigh.Evaluate(2.3f * u)));
    bend = std::max(bend, std::abs(t.bendCurveLow.Evaluate(u) + t.bendCurveHigh.Evaluate(3.0f * u)));
  }
  return {coin, bend};
}

TEST(CityTuningTest, LaterCitiesWeaveTheCoinsAndBendTheRoadMore) {
  auto previous = Extremes(content::TuningOf(1));
  EXPECT_GT(previous.first, 0.3f) << "the coin line moves";
  EXPECT_LT(previous.first, 1.0f) << "the first city keeps coins off the outer edge";
  EXPECT_GT(previous.second, 1.0f) << "the road bends where a level asks for it";
  for (int city = 2; city <= 4; ++city) {
    const auto now = Extremes(content::TuningOf(city));
    EXPECT_GT(now.first, previous.first) << city;
    EXPECT_GT(now.second, previous.second) << city;
    // Each city is measured against the one just before it, so both values must rise strictly from
    // city to city, not merely exceed those of the first.
    previous = now;
  }
  // The curves repeat, so a long level keeps weaving.
  const content::CityTuning t = content::TuningOf(3);
  // The two points lie three whole periods apart, at 0.25 and 3.25, so a repeating curve gives the
  // same value, while one that held its last key would generally not.
  EXPECT_NEAR(t.coinsCurveLow.Evaluate(0.25f), t.coinsCurveLow.Evaluate(3.25f), 1e-4f);
}

}  // namespace
