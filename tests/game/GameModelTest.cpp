/*
 * Drives GameModel through its setters and checks both the stored values and which events reached
 * the handlers. The fixture's constructor adds a model to a root node and records state events in
 * a vector, so a test empties that vector before the step it measures. Pause events are counted
 * through a separate subscription, because Init and Destroy drop the pause handlers while state
 * handlers survive both. The paused flag and the PAUSED state are checked apart, since a direct
 * state write changes one without the other.
 */
#include "game/GameModel.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::GameModel;
using Morvane::Gapdrive::GameState;

namespace {

class GameModelTest : public testing_support::EngineFixture {
 protected:
  GameModelTest() {
    model = MakeRoot()->AddComponent<GameModel>();
    model->OnGameStateChanged.Add(this, [this](GameState s) { states.push_back(s); });
  }
  // Has to be called again after Init, which replaces the pause event together with its handlers.
  void CountPauses() {
    model->OnPauseChanged().Add(this, [this] { ++pauseEvents; });
  }

  GameModel* model = nullptr;
  std::vector<GameState> states;
  int pauseEvents = 0;
};

TEST_F(GameModelTest, NewModelIsInMenuUnprotectedAndUnpaused) {
  EXPECT_EQ(model->State(), GameState::MENU);
  EXPECT_FALSE(model->Immortal());
  EXPECT_FALSE(model->Paused());
}

TEST_F(GameModelTest, PauseAndUnpauseActOnlyInTheStatesTheyAccept) {
  // The start state is written with SetState, which leaves the paused flag alone. That is why the
  // row that pauses from PAUSED expects the state to stay PAUSED while the flag reads false.
  struct Case {
    GameState from;
    bool pause;  // else Unpause
    GameState to;
    bool paused;
    bool raises;
  } cases[] = {
      {GameState::RUNNING, true, GameState::PAUSED, true, true},
      {GameState::MENU, true, GameState::MENU, false, false},
      {GameState::DEATH, true, GameState::DEATH, false, false},
      {GameState::FINISH, true, GameState::FINISH, false, false},
      {GameState::PAUSED, true, GameState::PAUSED, false, false},
      {GameState::MENU, false, GameState::RUNNING, false, true},
      {GameState::PAUSED, false, GameState::RUNNING, false, true},
      {GameState::RUNNING, false, GameState::RUNNING, false, false},
      {GameState::DEATH, false, GameState::DEATH, false, false},
      {GameState::FINISH, false, GameState::FINISH, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pause ? "Pause in " : "Unpause in ") + Morvane::Gapdrive::GameStateName(c.from));
    // Init discards the previous case's pause handler, so the subscription is renewed after it and
    // one event adds exactly one to the counter.
    model->Init();
    CountPauses();
    model->SetState(c.from);
    // Writing the start state raises a state event of its own, which must not count towards the
    // case.
    states.clear();
    pauseEvents = 0;
    c.pause ? model->Pause() : model->Unpause();
    EXPECT_EQ(model->State(), c.to);
    EXPECT_EQ(model->Paused(), c.paused);
    EXPECT_EQ(pauseEvents, c.raises ? 1 : 0);
    EXPECT_EQ(states, c.raises ? std::vector<GameState>{c.to} : std::vector<GameState>{});
  }
}

TEST_F(GameModelTest, HandlersSeeTheNewValueAlreadyStored) {
  GameState seen = GameState::NONE;
  bool pausedSeen = true;
  // The handler ignores its argument and reads the model, so it sees RUNNING only if the value is
  // stored before the event goes out.
  model->OnGameStateChanged.Add(&seen, [&](GameState) { seen = model->State(); });
  model->SetState(GameState::RUNNING);
  EXPECT_EQ(seen, GameState::RUNNING);
  // Pause writes the state first, then the flag, then raises the pause event.
  model->OnPauseChanged().Add(&pausedSeen, [&] { pausedSeen = model->Paused(); });
  model->Pause();
  EXPECT_TRUE(pausedSeen);
}

TEST_F(GameModelTest, EveryWriteRaisesItsEventEvenWithoutChange) {
  std::vector<bool> immortal;
  model->OnImmortalChanged.Add(this, [&](bool v) { immortal.push_back(v); });
  model->SetState(GameState::MENU);
  model->SetState(GameState::MENU);
  model->SetImmortal(true);
  model->SetImmortal(true);
  EXPECT_EQ(states, (std::vector<GameState>{GameState::MENU, GameState::MENU}));
  EXPECT_EQ(immortal, (std::vector<bool>{true, true}));
}

TEST_F(GameModelTest, DirectPausedStateIsNotAPause) {
  model->SetState(GameState::PAUSED);
  EXPECT_FALSE(model->Paused());
  // Writing RUNNING before Unpause (a continue after a crash) raises no pause event.
  CountPauses();
  // From RUNNING, Unpause has nothing to accept, because it acts from MENU and PAUSED. The count
  // would be 1 if Unpause came first.
  model->SetState(GameState::RUNNING);
  model->Unpause();
  EXPECT_EQ(pauseEvents, 0);
}

TEST_F(GameModelTest, InitResetsWithoutAStateEventAndDropsPauseHandlers) {
  std::vector<bool> immortal;
  model->OnImmortalChanged.Add(this, [&](bool v) { immortal.push_back(v); });
  CountPauses();
  model->SetState(GameState::RUNNING);
  model->Pause();
  model->SetImmortal(true);
  // Null entries are enough here, as only the emptiness of the lists after Init is checked.
  model->RoadsDefinition.push_back(nullptr);
  model->IdleLeftBuildingsDefinition.push_back(nullptr);
  states.clear();
  immortal.clear();
  pauseEvents = 0;

  model->Init();
  EXPECT_EQ(model->State(), GameState::MENU);
  EXPECT_TRUE(states.empty());
  // Unlike the state, the protection flag is reported during the reset: one event carrying false.
  EXPECT_EQ(immortal, std::vector<bool>{false});
  EXPECT_FALSE(model->Paused());
  EXPECT_TRUE(model->RoadsDefinition.empty());
  EXPECT_TRUE(model->IdleLeftBuildingsDefinition.empty());

  // The model is in MENU again, where Unpause raises a pause event, so a count of zero shows that
  // the old handler is gone.
  model->Unpause();
  EXPECT_EQ(pauseEvents, 0);  // the handler went with the old event
  EXPECT_EQ(states, std::vector<GameState>{GameState::RUNNING});  // state handlers stay
}

TEST_F(GameModelTest, DestroyDropsImmortalAndPauseHandlersButKeepsStateHandlers) {
  int immortalEvents = 0;
  model->OnImmortalChanged.Add(this, [&](bool) { ++immortalEvents; });
  CountPauses();
  // Destroy is called directly, and the setters are used afterwards to see which handlers still
  // answer.
  model->Destroy();
  model->SetImmortal(true);
  model->Unpause();
  EXPECT_EQ(immortalEvents, 0);
  EXPECT_EQ(pauseEvents, 0);
  EXPECT_EQ(states, std::vector<GameState>{GameState::RUNNING});
}

}  // namespace
