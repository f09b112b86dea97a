// The player's car: drag steering, speed, bumps and its scene parts.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "data/CarData.h"
#include "data/PlayerCars.h"
#include "engine/anim/Animation.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/FadeMaterial.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/Player.h"
#include "game/ResetPlayerFX.h"
#include "game/RoadGeometry.h"
#include "model/ControllerModel.h"
#include "tests/content/game/GameFixture.h"

using namespace Morvane::Gapdrive;
using game_testing::GameFixture;
using game_testing::LevelRow;

namespace {

class PlayerTest : public GameFixture {
 protected:
  // Touch positions in pixels from the bottom left; the engine sees them the next frame.
  void Down(float x, float y) {
    engine::Input::PointerDown(0, {x, y});
    Step();
  }
  void Move(float x, float y) {
    engine::Input::PointerMove(0, {x, y});
    Step();
  }
  void Up() {
    engine::Input::PointerUp(0, {0, 0});
    Step();
    Step();
  }
  float SteerPerPixel() const {
    const int across = std::min(engine::Screen::Width(), engine::Screen::Height());
    return player->steeringSensitivity * 1.75f / static_cast<float>(across);
  }
};

TEST_F(PlayerTest, TheFirstFrameOfADragOnlySetsTheReference) {
  StartRunning();
  Step();
  Down(200.0f, 400.0f);
  EXPECT_FLOAT_EQ(player->Position().x, 0.0f);
  EXPECT_EQ(player->previousTouch, glm::vec2(200.0f, 400.0f));
  Move(210.0f, 400.0f);
  EXPECT_NEAR(player->Position().x, 10.0f * SteerPerPixel(), 1e-4f);
}

// In a wide window the road takes only the middle of the screen: a drag must cross it as it
// would on a phone held upright, by the screen's shorter side, not by the window's width.
TEST_F(PlayerTest, SteeringFollowsTheScreensShorterSide) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{540, 960}, Case{1920, 600}, Case{300, 900}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine->GetDevice().width = c.width;
    engine->GetDevice().height = c.height;
    StartRunning();
    Step();
    Down(200.0f, 400.0f);
    Move(230.0f, 400.0f);
    EXPECT_NEAR(player->Position().x, 30.0f * player->steeringSensitivity * 1.75f / static_cast<float>(std::min(c.width, c.height)),
                1e-4f);
    Up();
  }
}

TEST_F(PlayerTest, TheSteeringSettingScalesTheScenesSensitivity) {
  for (int percent : {50, 100, 200}) {
    SCOPED_TRACE(percent);
    StartRunning();
    playerModel->SetSteeringPercent(percent);
    Step();
    Down(200.0f, 400.0f);
    Move(220.0f, 400.0f);
    EXPECT_NEAR(player->Position().x, 20.0f * SteerPerPixel() * static_cast<float>(percent) / 100.0f, 1e-4f);
    Up();
  }
}

TEST_F(PlayerTest, ADragOnTheStartScreenSteersNothingUntilTheRunStarts) {
  StartLevel();
  Step();
  Down(200.0f, 400.0f);
  Move(300.0f, 500.0f);
  EXPECT_FLOAT_EQ(player->Position().x, 0.0f);
  const float speed = player->speed;
  game->StartPlaying();
  Move(300.0f, 500.0f);  // the reference follows the finger while not running
  EXPECT_FLOAT_EQ(player->Position().x, 0.0f);
  EXPECT_FLOAT_EQ(player->speed, speed);
  Move(310.0f, 500.0f);
  EXPECT_GT(player->Position().x, 0.0f);
}

TEST_F(PlayerTest, DraggingUpSpeedsUpWithinTheLevelsRange) {
  StartRunning();
  Step();
  Down(270.0f, 300.0f);
  Move(270.0f, 320.0f);
  EXPECT_GT(player->speed, 22.0f);
  for (int i = 0; i < 20; ++i) Move(270.0f, 320.0f + 40.0f * static_cast<float>(i + 1));
  EXPECT_FLOAT_EQ(player->speed, 40.0f);
  for (int i = 0; i < 40; ++i) Move(270.0f, 900.0f - 40.0f * static_cast<float>(i + 1));
  EXPECT_FLOAT_EQ(player->speed, 20.0f);
}

TEST_F(PlayerTest, AtTopSpeedShortVerticalDragsDoNotCount) {
  StartRunning();
  Step();
  player->speed = 40.0f;
  Down(270.0f, 500.0f);
  Move(270.0f, 497.0f);
  Move(270.0f, 496.0f);  // 4 pixels down since the reference: still inside the dead zone
  EXPECT_FLOAT_EQ(player->speed, 40.0f);
  EXPECT_FLOAT_EQ(player->previousTouch.y, 500.0f);
  Move(270.0f, 494.0f);  // 6 pixels: counts, all of it
  EXPECT_LT(player->speed, 40.0f);
  EXPECT_FLOAT_EQ(player->previousTouch.y, 494.0f);
}

TEST_F(PlayerTest, TheCarNeverLeavesTheRoad) {
  StartRunning();
  Step();
  Down(10.0f, 400.0f);
  for (int i = 0; i < 10; ++i) Move(10.0f + 50.0f * static_cast<float>(i + 1), 400.0f);
  EXPECT_FLOAT_EQ(player->Position().x, Road::CAR_MAX_X);
  for (int i = 0; i < 20; ++i) Move(510.0f - 50.0f * static_cast<float>(i + 1), 400.0f);
  EXPECT_FLOAT_EQ(player->Position().x, -Road::CAR_MAX_X);
  Up();
  EXPECT_EQ(player->previousTouch.x, Player::NO_TOUCH);
}

TEST_F(PlayerTest, BumpClipsFollowTheQuarterOfTheTouch) {
  const std::vector<std::pair<float, std::string>> cases = {
      {45.0f, "BumpFront"}, {135.0f, "BumpRight"}, {-45.0f, "BumpLeft"}, {-135.0f, "BumpRear"},
      {0.0f, "BumpRear"},   {90.0f, "BumpRear"},   {180.0f, "BumpRight"}};
  for (const auto& [angle, clip] : cases) EXPECT_EQ(Player::BumpClipFor(angle), clip) << angle;
  StartRunning();
  for (const auto& [angle, clip] : cases) {
    player->Collide(angle);
    EXPECT_TRUE(player->animations->IsPlaying(clip)) << angle;
  }
}

TEST_F(PlayerTest, ABumpSlowsTheCarToTheSafeFractionOfTheMinimumThenItPicksUpToTheMinimumWithNoFinger) {
  StartRunning();
  player->speed = 35.0f;
  player->Collide(45.0f);
  Frames(14);
  EXPECT_NEAR(player->speed, 0.5f * 20.0f, 0.6f) << "the slowdown plays over a quarter of a second";
  // Then it picks up to the minimum over half a second, finger lifted, with no jump on the way.
  Frames(2);
  float last = player->speed;
  float largestStep = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Step();
    EXPECT_GE(player->speed, last) << "frame " << i;
    largestStep = std::max(largestStep, player->speed - last);
    last = player->speed;
  }
  EXPECT_FLOAT_EQ(player->speed, 20.0f) << "with no finger down the car must not crawl below the minimum";
  EXPECT_LT(largestStep, 1.0f) << "the pick-up is spread over frames";
}

TEST_F(PlayerTest, AFingerSteeringThroughABumpDoesNotCancelItsSlowdown) {
  // The distance the world scrolls in a frame is the speed the drag leaves, before the bump's
  // tween writes its value: a drag that lifted the speed back to the minimum every frame made
  // the slowdown one the player only saw on the gauge.
  StartRunning();
  Step();
  Down(270.0f, 400.0f);
  player->Collide(45.0f);
  // The slowest frame's scroll, in units a second.
  float slowest = 1e9f;
  for (int i = 0; i < 30; ++i) {
    engine::Input::PointerMove(0, {270.0f + static_cast<float>(i % 2), 400.0f});
    const float before = game->DistanceTraveledTotal();
    Frames(1);
    slowest = std::min(slowest, (game->DistanceTraveledTotal() - before) * 60.0f);
  }
  EXPECT_LT(slowest, 0.6f * 20.0f) << "the bump slowed the car with a finger dragging sideways";
  for (int i = 0; i < 60; ++i) {
    engine::Input::PointerMove(0, {270.0f + static_cast<float>(i % 2), 400.0f});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(player->speed, 20.0f) << "and it picks up to the minimum again";
}

TEST_F(PlayerTest, TheModelStretchesWithSpeed) {
  // Speeds 20 to 40; the width (1 to 0.8) and the height (1 to 1.15) reach their fast values at
  // 60 % of the range (speed 32), the place ahead (0.5 to 2) at the top speed.
  LevelRow row;
  row.height = "1,1.15";
  row.speedOffset = "0.5,2";
  UseLevel(row);
  StartRunning();
  struct Case {
    float speed, width, height, z;
  };
  for (const Case& c : {Case{20.0f, 1.0f, 1.0f, 0.5f}, Case{26.0f, 0.9f, 1.075f, 0.95f}, Case{32.0f, 0.8f, 1.15f, 1.4f},
                        Case{40.0f, 0.8f, 1.15f, 2.0f}}) {
    player->speed = c.speed;
    Step();
    ASSERT_FLOAT_EQ(player->speed, c.speed) << "nothing else moved the speed";
    EXPECT_NEAR(player->modelTransform->localScale.x, c.width, 1e-4f) << c.speed;
    EXPECT_NEAR(player->modelTransform->localScale.y, c.height, 1e-4f) << c.speed;
    EXPECT_NEAR(player->Position().z, c.z, 1e-4f) << c.speed;
  }
}

TEST_F(PlayerTest, TheSelectedCarIsShownAndFlashesOnANearMiss) {
  StartRunning();
  ASSERT_NE(player->model.Get(), nullptr);
  ASSERT_NE(player->collider.Get(), nullptr);
  ASSERT_NE(player->resetFX.Get(), nullptr);
  EXPECT_EQ(player->model->GetNode()->Parent(), player->modelContainer.Get());
  game->OnNearMiss.Invoke();
  EXPECT_TRUE(player->Flashing());
  EXPECT_FALSE(player->glow->Enabled()) << "the halo is the protection's";
  Frames(60);
  EXPECT_FALSE(player->Flashing());
  EXPECT_EQ(player->model->GetMaterial()->GetMainColor(), player->originalColor);
}

TEST_F(PlayerTest, SwitchingCarsBackAndForthKeepsOneModelOnTheCarsSharedMesh) {
  StartRunning();
  auto& cars = playerModel->PlayerCars();
  const std::shared_ptr<CarData> first = cars.CarSelected();
  ASSERT_TRUE(first);
  std::shared_ptr<CarData> second;
  for (const auto& def : cars.Defs) {
    if (!cars.GetCar(def)) {
      second = cars.BuyCar(def);
      break;
    }
  }
  ASSERT_TRUE(second);
  engine::Node* container = player->modelContainer.Get();
  const size_t children = container->ChildCount();
  std::map<const CarData*, const engine::Mesh*> meshOf;
  for (int swap = 0; swap < 20; ++swap) {
    const std::shared_ptr<CarData>& car = swap % 2 == 0 ? second : first;
    cars.CarSelected(car);
    Step();  // the old model goes at the end of the frame
    ASSERT_NE(player->model.Get(), nullptr) << swap;
    EXPECT_EQ(container->ChildCount(), children) << "the old model is gone, swap " << swap;
    const engine::Mesh* mesh = player->model->GetMesh().get();
    const auto [known, added] = meshOf.emplace(car.get(), mesh);
    EXPECT_EQ(known->second, mesh) << "every model of a car draws its one cached mesh, swap " << swap;
  }
  EXPECT_NE(meshOf[first.get()], meshOf[second.get()]);
}

TEST_F(PlayerTest, ProtectionSwitchesTheBlinkAndSmokeShowsOnlyWhileRunning) {
  StartRunning();
  Frames(10);
  auto transparency = [this] { return player->model->GetMaterial()->GetFloat("_Transparency"); };
  ASSERT_TRUE(player->model->GetMaterial()->HasParameter("_Transparency"));
  EXPECT_TRUE(player->smoke->GetNode()->ActiveSelf());
  EXPECT_EQ(transparency(), 1.0f) << "solid while not protected";
  game->Death(true, player->Position());
  EXPECT_FALSE(player->smoke->GetNode()->ActiveSelf()) << "no smoke from a wreck";

  // A continue protects the car for CONTINUE_PROTECTION seconds: it blinks, and the halo stays lit
  // through the whole protection, well past one pulse of its curve; then the car is solid again.
  game->Continue();
  EXPECT_TRUE(player->smoke->GetNode()->ActiveSelf());
  EXPECT_TRUE(player->resetFX->Enabled());
  float lowest = 1.0f;
  const int protectedFrames = static_cast<int>(Game::CONTINUE_PROTECTION * 60.0f) - 2;
  for (int frame = 0; frame < protectedFrames; ++frame) {
    Step();
    lowest = std::min(lowest, transparency());
    ASSERT_TRUE(player->glow->Enabled()) << "frame " << frame;
  }
  EXPECT_TRUE(state->Immortal());
  EXPECT_LT(lowest, 0.5f) << "the car blinks while protected";
  Frames(10);
  EXPECT_FALSE(state->Immortal());
  EXPECT_EQ(transparency(), 1.0f) << "solid once the protection ends";
  EXPECT_FALSE(player->resetFX->Enabled());
  EXPECT_FALSE(player->glow->Enabled());
}

TEST_F(PlayerTest, LeavingUnsubscribesFromThePlayerModelThatOutlivesTheScene) {
  StartLevel();
  player->Destroy();
  EXPECT_FALSE(playerModel->PlayerCars().OnCarSelected.Contains(player, &Player::OnCarSelected));
  EXPECT_FALSE(game->OnNearMiss.Contains(player, &Player::OnNearMiss));
}

}  // namespace

namespace {

// A press is the start of a new drag however the last one ended: a press right after a
// release, a press that resumes the paused run, another finger now first.
TEST_F(PlayerTest, EveryNewPressOnlySetsTheReference) {
  struct Case {
    const char* name;
    bool pauseBetween;
    int secondFinger;
  };
  for (const Case& c : {Case{"press after release", false, 0}, Case{"press that resumes", true, 0}, Case{"another finger", false, 1}}) {
    SCOPED_TRACE(c.name);
    StartRunning();
    Step();
    Down(200.0f, 400.0f);
    Move(240.0f, 400.0f);
    const float x = player->Position().x;
    if (c.secondFinger != 0) {
      engine::Input::PointerDown(1, {500.0f, 400.0f});
      engine::Input::PointerUp(0, {240.0f, 400.0f});
      Step();
      Step();
    } else {
      engine::Input::PointerUp(0, {240.0f, 400.0f});
      Step();
      if (c.pauseBetween) state->Pause();
      engine::Input::PointerDown(0, {20.0f, 100.0f});
      if (c.pauseBetween) {
        Step();
        state->Unpause();
      }
      Step();
    }
    EXPECT_FLOAT_EQ(player->Position().x, x);
    engine::Input::PointerUp(c.secondFinger, {0, 0});
    Step();
    Step();
  }
}

// The lean follows the last quarter of a second of steering, whatever the frame rate.
TEST_F(PlayerTest, TheLeanIsTheSameInSecondsAtAnyFrameRate) {
  auto leanAfterASteadyDrag = [&](int fps) {
    const float dt = 1.0f / static_cast<float>(fps);
    StartRunning();
    Step(dt);
    engine::Input::PointerDown(0, {100.0f, 400.0f});
    Step(dt);
    // A steady drag to the right, 300 pixels a second, for a fifth of a second.
    const int frames = fps / 5;
    for (int i = 1; i <= frames; ++i) {
      engine::Input::PointerMove(0, {100.0f + 300.0f * static_cast<float>(i) / static_cast<float>(fps), 400.0f});
      Step(dt);
    }
    const float yaw = glm::degrees(glm::eulerAngles(player->GetNode()->Rotation()).y);
    engine::Input::PointerUp(0, {0, 0});
    Step(dt);
    Step(dt);
    return yaw;
  };
  const float at60 = leanAfterASteadyDrag(60);
  EXPECT_GT(std::abs(at60), 1.0f) << "it leans into the turn";
  for (int fps : {30, 120}) EXPECT_NEAR(leanAfterASteadyDrag(fps), at60, 0.15f * std::abs(at60)) << fps;
}

}  // namespace
