/*
 * Runs the game's controller from boot through level switches, refused switches and a full reload
 * by stepping frames, then checks the log, the scenes and the model. The boot is either the game's
 * own scene or a smaller one whose loading time a test picks; the city scenes are stubs with one
 * probe, whose counters show how often the controller initialised it or tore it down. A boot
 * helper has to run before `controller` or Model() is used. Many checks match log lines word for
 * word, so rewording a message breaks them.
 */
#include "app/Controller.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/DebugUI.h"
#include "content/BootScene.h"
#include "content/ui/SplashNotice.h"
#include "data/CityDef.h"
#include "data/DefinitionLoad.h"
#include "data/WWWCached.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "model/ControllerLocal.h"
#include "model/ControllerModel.h"
#include "services/AnalyticsManager.h"
#include "services/MediationAdsManager.h"
#include "tests/support/EngineFixture.h"
#include "ui/DialogView.h"

using Morvane::Gapdrive::Controller;
using Morvane::Gapdrive::ControllerModel;
using Type = Morvane::Gapdrive::Controller::MissionStartedType;

namespace {

/// Stands in for the gameplay controller of a level scene and counts the calls it gets.
class ProbeLocal : public ControllerLocal {
 public:
  // The counters belong to the component, so a newly loaded scene starts again from 0 and `inits
  // == 1` speaks of that scene alone.
  int inits = 0;
  int destroys = 0;
  void Init() override {
    ++inits;
    engine::Log::Info("ProbeLocal.Init " + GetNode()->GetScene()->Name());
  }
  // Counts and frees nothing, so a second call in the same frame just shows up as 2.
  void Destroy() override { ++destroys; }
};

/// A controller whose loading takes a chosen time (at least), or fails.
class TimedController : public Controller {
 public:
  // A minimum in real seconds, counted from the start of LoadModel and including the base class's
  // own loading.
  double loadSeconds = 0.0;
  bool failLoading = false;
  // Stays at -1 until loading has finished, and so also after a failed load.
  double loadedAt = -1.0;

 protected:
  engine::Task<void> LoadModel() override {
    // Taken before the base load so that its time counts: with 0.5 s asked for and 0.2 s used by
    // the base, 0.3 s are waited; if the base took longer than asked, there is no wait.
    const double start = engine::Time::RealtimeSinceStartup();
    co_await Controller::LoadModel();
    // Thrown after the base load, so the exception is the one thing that stops this boot.
    if (failLoading) throw std::runtime_error("table broken");
    const double left = loadSeconds - (engine::Time::RealtimeSinceStartup() - start);
    if (left > 0.0) co_await engine::WaitForRealSeconds(static_cast<float>(left));
    loadedAt = engine::Time::RealtimeSinceStartup();
  }
};

class ControllerTest : public testing_support::EngineFixture {
 protected:
  // Ten milliseconds a frame; the timing checks below allow two such frames, 0.02 s.
  static constexpr float DT = 0.01f;

  // The city scenes are registered before any boot, because the boot goes on to load one of them
  // by name.
  ControllerTest() {
    for (const char* city : {"City1", "City2", "City3", "City4"}) {
      engine->RegisterScene(city, [](engine::Scene& scene) { scene.CreateNode("Game")->AddComponent<ProbeLocal>(); });
    }
  }

  /// Loads the game's own boot scene.
  void BootReal() {
    engine->RegisterScene("Boot", content::BuildBootScene);
    engine->LoadSceneNow("Boot");
    // The instance exists as soon as the scene is built, while the loading itself runs on in the
    // frames stepped later.
    controller = Controller::Instance();
  }

  /// Loads a boot scene like the game's, with a controller whose loading takes `seconds`.
  TimedController* BootTimed(double seconds, bool fail = false) {
    // The arguments are captured by value because the registered builder can outlive this call.
    engine->RegisterScene("Boot", [seconds, fail](engine::Scene& scene) {
      engine::Node* app = scene.CreateNode("App");
      auto* model = app->AddComponent<ControllerModel>();
      auto* analytics = app->AddComponent<Morvane::Gapdrive::AnalyticsManager>();
      auto* dialogView = app->AddChild("DialogView")->AddComponent<Morvane::DialogView>();
      auto* debugUI = app->AddChild("DebugUI")->AddComponent<Morvane::Gapdrive::DebugUI>();
      auto* c = app->AddChild("Controller")->AddComponent<TimedController>();
      c->model = model;
      c->analytics = analytics;
      c->dialogView = dialogView;
      c->debugUI = debugUI;
      // Set while the scene is being built, since LoadModel reads both values during the boot.
      c->loadSeconds = seconds;
      c->failLoading = fail;
    });
    engine->LoadSceneNow("Boot");
    // Gives null if the running instance is not the controller built above.
    auto* timed = dynamic_cast<TimedController*>(Controller::Instance());
    controller = timed;
    return timed;
  }

  /// Steps frames until `line` is logged (at most `seconds` of real time); the real time then.
  double RunUntilLogged(const std::string& line, double seconds = 10.0) {
    // 10 s at 0.01 s a frame makes 1000 frames at most. A frame is stepped before the first look,
    // and the whole captured log is searched, so a line left from earlier ends the wait after one
    // frame; clear the log first when waiting for a repeat.
    for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
      Frames(1, DT);
      if (log.Has(line)) return engine::Time::RealtimeSinceStartup();
    }
    // A negative time marks the timeout, which callers catch by asking for more than 0.
    return -1.0;
  }

  /// Boots the real boot scene until the first level scene runs.
  void BootToLevel() {
    BootReal();
    // A fatal assertion needs a function returning void, and it leaves this helper, not the test
    // that called it.
    ASSERT_GT(RunUntilLogged("ProbeLocal.Init City1"), 0.0) << ::testing::PrintToString(log.Texts());
  }

  // Searches anew on each call, so after a scene switch it finds the new scene's probe, while a
  // pointer kept from before may dangle.
  ProbeLocal* Probe() { return engine->FindObjectOfType<ProbeLocal>(); }
  ControllerModel* Model() { return Controller::Model(); }

  /// Index of the first line equal to `text` at or after `from`, or -1.
  int IndexOf(const std::string& text, int from = 0) const {
    const auto texts = log.Texts();
    for (int i = from; i < static_cast<int>(texts.size()); ++i) {
      if (texts[static_cast<size_t>(i)] == text) return i;
    }
    return -1;
  }

  // Null until one of the boot helpers has run.
  Controller* controller = nullptr;
};

TEST_F(ControllerTest, BootRunsEveryStepInOrderAndInitialisesTheFirstLevel) {
  BootToLevel();
  const char* order[] = {"PublisherSdk.Setup",
                         "Graphics Level Manager -> OnInit()",
                         "ControllerModel.Init",
                         "#ControllerModel# First time run",
                         "PublisherSdk.LevelUp 1",
                         "Load Level 1 id=1",
                         "Controller.OnSceneLoaded dialogView:True",
                         "ProbeLocal.Init City1"};
  // The search moves forward through the log, so other lines may stand between the expected ones,
  // but a line logged too early is not found. It resumes at the match itself, not after it, which
  // works because the expected lines all differ.
  int at = 0;
  for (const char* line : order) {
    const int next = IndexOf(line, at);
    ASSERT_GE(next, 0) << "missing or out of order: " << line << "\n" << ::testing::PrintToString(log.Texts());
    at = next;
  }
  EXPECT_EQ(Probe()->inits, 1);
  EXPECT_EQ(engine->ActiveScene()->Name(), "City1");
}

TEST_F(ControllerTest, BootSetsFramePacingInputAndTheStaticAccess) {
  BootReal();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(engine::Application::VSyncCount(), 1);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_FALSE(engine::Input::MultiTouchEnabled());
  EXPECT_EQ(Controller::Model(), controller->model.Get());
  EXPECT_NE(controller->Analytics(), nullptr);
  EXPECT_NE(controller->Ads(), nullptr);
  // Checked before and after the first city is loaded: being in the persistent scene is what lets
  // the controller and the model outlive the boot scene.
  EXPECT_EQ(controller->GetNode()->GetScene(), &engine->PersistentScene());
  RunUntilLogged("ProbeLocal.Init City1");
  // The whole boot object survived the scene load.
  EXPECT_EQ(controller->model->GetNode()->GetScene(), &engine->PersistentScene());
  EXPECT_EQ(controller->missionStartedType, Type::COLD_START);
  EXPECT_EQ(log.Count("AdsManager: Trying to create multiple singleton instances."), 0);
}

TEST_F(ControllerTest, QuickLoadWaitsOutTheTwoSecondSplash) {
  // Loading ends at 0.5 s, so about 1.5 s of the splash are left to wait and the level load is
  // expected between 2.0 and 2.02 s.
  TimedController* timed = BootTimed(0.5);
  const double loadedAt = RunUntilLogged("Load Level 1 id=1");
  EXPECT_NEAR(timed->loadedAt, 0.5, 2 * DT);
  // The small allowance absorbs the rounding from adding up some 200 float frame steps.
  EXPECT_GE(loadedAt, 2.0 - 1e-6);
  EXPECT_LE(loadedAt, 2.0 + 2 * DT);
}

TEST_F(ControllerTest, SlowLoadGoesOnAtOnce) {
  TimedController* timed = BootTimed(3.0);
  const double loadedAt = RunUntilLogged("Load Level 1 id=1");
  EXPECT_NEAR(timed->loadedAt, 3.0, 2 * DT);
  // Exact equality of doubles holds because the clock stands still within a frame; a single extra
  // frame would set them 0.01 s apart.
  EXPECT_EQ(loadedAt, timed->loadedAt);  // same frame: no splash wait after a long load
}

TEST_F(ControllerTest, SplashIsRealTimeNotGameTime) {
  BootTimed(0.0);
  // With game time stopped, a splash waiting on it would never end and the search would return -1.
  engine::Time::SetTimeScale(0.0f);
  const double loadedAt = RunUntilLogged("Load Level 1 id=1");
  EXPECT_NEAR(loadedAt, 2.0, 2 * DT);
}

TEST_F(ControllerTest, FailedLoadIsLoggedAndTheGameStaysInTheBootScene) {
  BootTimed(0.0, /*fail=*/true);
  // Four seconds, twice the splash, so a level load that was merely delayed would show up.
  Frames(400, DT);
  EXPECT_TRUE(log.HasFragment("table broken"));
  EXPECT_FALSE(log.HasFragment("Load Level"));
  EXPECT_EQ(engine->ActiveScene()->Name(), "Boot");
}

TEST_F(ControllerTest, LoadSceneTwiceInOneFrameInitialisesTheNewSceneOnce) {
  BootToLevel();
  ProbeLocal* old = Probe();
  // Read while the old probe is alive; after the frames below it must not be touched.
  const uint64_t oldId = old->InstanceId();
  controller->LoadScene(Type::NEW_LEVEL);
  controller->LoadScene(Type::NEW_LEVEL);
  // Still readable here because the switch happens in a later frame, not inside LoadScene.
  EXPECT_EQ(old->destroys, 2);  // each call tears the running one down
  Frames(3, DT);
  ProbeLocal* fresh = Probe();
  ASSERT_NE(fresh, nullptr);
  // Compared by id: the new scene's controller may reuse the freed one's memory.
  EXPECT_NE(fresh->InstanceId(), oldId);
  EXPECT_EQ(fresh->inits, 1);
  EXPECT_EQ(log.Count("Controller.OnSceneLoaded dialogView:True"), 2);  // boot's load and this one
  // No scene-loaded handler may stay behind, or the next load would initialise its scene once too
  // often.
  EXPECT_EQ(engine->SceneLoaded.Count(), 0u);
}

TEST_F(ControllerTest, RestartLoadsTheSameSceneAfresh) {
  BootToLevel();
  ProbeLocal* old = Probe();
  const uint64_t oldId = old->InstanceId();
  controller->LoadScene(Type::RESTART_LEVEL);
  EXPECT_EQ(controller->missionStartedType, Type::RESTART_LEVEL);
  Frames(2, DT);
  // The name is the same before and after, so it is the new instance id that proves a reload took
  // place.
  EXPECT_EQ(engine->ActiveScene()->Name(), "City1");
  ASSERT_NE(Probe(), nullptr);
  EXPECT_NE(Probe()->InstanceId(), oldId);
  EXPECT_EQ(Probe()->inits, 1);
}

TEST_F(ControllerTest, SkipLoadsTheSceneOfTheRaisedLevel) {
  BootToLevel();
  // Level 5 is the last one of the first city; the skip raises the counter before loading.
  Model()->ResLevel()->SetAmount(5, Resource::Condition::OVERRIDE);
  Model()->ResLevel()->AddAmount(1);
  // LoadScene does not raise the level itself: 5 + 1 was set above, and the log names level 6,
  // whose city has the scene City2.
  controller->LoadScene(Type::SKIP_LEVEL);
  Frames(2, DT);
  EXPECT_TRUE(log.Has("Load Level 6 id=6"));
  EXPECT_EQ(engine->ActiveScene()->Name(), "City2");
  EXPECT_EQ(Probe()->inits, 1);
}

TEST_F(ControllerTest, LoadLineNamesTheLevelNumberAndTheDefinitionChosen) {
  BootToLevel();
  Model()->ResLevel()->SetAmount(77, Resource::Condition::OVERRIDE);
  // Asked from the model instead of written down, so the test keeps working when the mapping rules
  // choose another definition for level 77.
  const int id = Model()->CurrentLevel()->id;
  EXPECT_NE(id, 77);  // beyond the table the mapping rules pick a definition
  controller->LoadScene(Type::NEW_LEVEL);
  // No frame has been stepped, so the line is written within the LoadScene call.
  EXPECT_TRUE(log.Has("Load Level 77 id=" + std::to_string(id)));
}

TEST_F(ControllerTest, InactiveDialogManagerIsActivatedWhenTheSceneHasLoaded) {
  BootToLevel();
  engine::Node* dialogs = controller->dialogView->GetNode();
  dialogs->SetActive(false);
  controller->LoadScene(Type::NEW_LEVEL);
  Frames(2, DT);
  // The line reports the state found on arrival, before the controller switches the dialogs on.
  EXPECT_TRUE(log.Has("Controller.OnSceneLoaded dialogView:False"));
  EXPECT_TRUE(dialogs->ActiveSelf());
}

TEST_F(ControllerTest, LevelWithoutCityRowKeepsTheRunningScene) {
  BootToLevel();
  ProbeLocal* running = Probe();
  Model()->Cities().Defs.clear();
  controller->LoadScene(Type::NEW_LEVEL);
  Frames(2, DT);
  EXPECT_TRUE(log.HasFragment("no city row for CITY"));
  EXPECT_EQ(Probe(), running);
  // The city has to be looked up before the teardown; the other way round the player would be left
  // with a dead level.
  EXPECT_EQ(running->destroys, 0);
  EXPECT_EQ(engine->SceneLoaded.Count(), 0u);
}

TEST_F(ControllerTest, LevelWhoseSceneIsMissingKeepsTheRunningSceneAndSaysWhy) {
  BootToLevel();
  ProbeLocal* running = Probe();
  EXPECT_EQ(controller->LoadProblem(), "");
  // The model hands out const definitions; the cast lets the test change the very row that
  // LoadScene will read.
  auto city = std::const_pointer_cast<CityDef>(Model()->Cities().Get(CityDef::CityType::CITY));
  ASSERT_NE(city, nullptr);
  // Scene names are matched exactly, so the trailing space makes this a different, unregistered
  // scene.
  city->scene = "City1 ";
  controller->LoadScene(Type::NEW_LEVEL);
  Frames(2, DT);
  EXPECT_EQ(log.Of(engine::LogLevel::ERROR).size(), 1u) << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.Has("Scene 'City1 ' couldn't be loaded because it has not been registered"));
  EXPECT_EQ(controller->LoadProblem(),
            "Level 1 cannot be loaded: its city CITY names the scene 'City1 ', which is not in the game.");
  EXPECT_EQ(Probe(), running);
  EXPECT_EQ(running->destroys, 0);
  EXPECT_EQ(engine->SceneLoaded.Count(), 0u);

  city->scene = "City1";
  controller->LoadScene(Type::NEW_LEVEL);
  // Holds without stepping a frame, so the reason is cleared by the call itself, not by the
  // finished load.
  EXPECT_EQ(controller->LoadProblem(), "") << "a switch that can be made clears the reason";
}

TEST_F(ControllerTest, BootIntoAMissingSceneShowsTheReasonOverTheSplash) {
  // A cached city table from an earlier start names a scene with a trailing space.
  Morvane::Utils::WWWCached::UseSHAName = true;
  Morvane::Utils::WWWCached::FolderName = "cached";
  Morvane::Utils::WWWCached(DefinitionLoad::UpdateUrl("Cities"), true, "", false)
      .SaveToCache("notes\nENABLED\tID\tSCENE\nTRUE\tCITY\tCity1 \nTRUE\tCITY2\tCity2\nTRUE\tCITY3\tCity3\n"
                   "TRUE\tCITY4\tCity4\n");
  BootReal();
  // This line is logged even though the scene cannot be loaded, so it marks the attempt and not
  // its success.
  ASSERT_GT(RunUntilLogged("Load Level 1 id=1"), 0.0) << ::testing::PrintToString(log.Texts());
  Frames(5, DT);
  EXPECT_EQ(engine->ActiveScene()->Name(), "Boot");
  auto* notice = engine->FindObjectOfType<content::SplashNotice>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Shown(), controller->LoadProblem());
  EXPECT_NE(notice->Shown().find("'City1 '"), std::string::npos);
  ASSERT_NE(notice->message.Get(), nullptr);
  EXPECT_EQ(notice->message->GetText(), notice->Shown());
  EXPECT_TRUE(notice->panel->ActiveInHierarchy());
  EXPECT_FALSE(notice->loadingBar->ActiveSelf()) << "no endless loading bar";
}

TEST_F(ControllerTest, ALoadThatCannotBeMadeLeavesAnEarlierLoadOfTheSameFrameToFinish) {
  BootToLevel();
  ProbeLocal* old = Probe();
  const uint64_t oldId = old->InstanceId();
  controller->LoadScene(Type::NEW_LEVEL);
  EXPECT_EQ(old->destroys, 1);
  Model()->Cities().Defs.clear();  // the second call finds no city row
  // The refused call must leave the first call's scene-loaded handler in place; had it removed it,
  // the new scene would arrive with `inits` at 0.
  controller->LoadScene(Type::NEW_LEVEL);
  Frames(3, DT);
  ProbeLocal* fresh = Probe();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->InstanceId(), oldId);
  EXPECT_EQ(fresh->inits, 1) << "the scene the first call loads is initialised";
  EXPECT_EQ(engine->SceneLoaded.Count(), 0u);
}

TEST_F(ControllerTest, ReloadRestoresTheSavedGameAndStartsAgain) {
  BootToLevel();
  ProbeLocal* old = Probe();
  Model()->ResCoins()->AddAmount(500);  // never saved
  // Without this, the wait below would end at once on the first boot's line, and the counts of
  // boot-only steps would include that boot.
  log.Clear();
  controller->ReloadGame();
  EXPECT_EQ(old->destroys, 1);
  // The old scene's controller is torn down and destroyed inside ReloadGame, before any frame
  // runs.
  EXPECT_TRUE(old->IsDestroyed());
  ASSERT_GT(RunUntilLogged("ProbeLocal.Init City1", 5.0), 0.0) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(log.Texts().front(), "ReloadGame");
  EXPECT_EQ(Model()->ResCoins()->amount, 0);
  EXPECT_TRUE(log.Has("#ControllerModel# Loaded SaveGame"));
  // Boot-only steps do not run again.
  EXPECT_EQ(log.Count("PublisherSdk.Setup"), 0);
  EXPECT_EQ(log.Count("Graphics Level Manager -> OnInit()"), 0);
  EXPECT_EQ(Probe()->inits, 1);
  EXPECT_EQ(controller->missionStartedType, Type::COLD_START);
}

TEST_F(ControllerTest, SoundTapDoesNothing) {
  // Every button calls the hook; the dialogs play their own tap sounds.
  BootToLevel();
  // Lets what follows the level load settle, so that the empty log below speaks of the taps alone.
  Frames(2, DT);
  ControllerModel* model = Model();
  const int coins = model->ResCoins()->amount;
  const int level = model->ResLevel()->amount;
  const bool muted = model->Muted();
  log.Clear();
  for (int i = 0; i < 3; ++i) Controller::SoundTap();
  Frames(2, DT);
  EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(model->ResCoins()->amount, coins);
  EXPECT_EQ(model->ResLevel()->amount, level);
  EXPECT_EQ(model->Muted(), muted);
}

}  // namespace
