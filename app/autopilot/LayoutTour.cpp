/*
 * Runs a fixed list of steps as a state machine driven by two calls a frame. BeforeFrame sends the
 * queued touch, waits until the current step is ready and has settled, then marks the frame as the
 * one to capture. AfterFrame, given the same frame number, writes the dump, runs the step's leave
 * action and moves on. A leave action often taps or opens what the next step waits for, so the
 * order of the list matters. Frame numbers must not be negative, since -1 stands for "not yet" in
 * the tour's fields.
 */
#include "app/autopilot/LayoutTour.h"

#include "app/Controller.h"
#include "app/DebugUI.h"
#include "app/autopilot/InterfaceDump.h"
#include "app/autopilot/ScreenReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/ShellOptions.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "model/ControllerModel.h"
#include "model/Resource.h"
#include "ui/ButtonBase.h"
#include "ui/DialogView.h"
#include "ui/dialogs/DialogGDPROptIn.h"
#include "ui/dialogs/DialogGameOver.h"
#include "ui/dialogs/DialogLevelEnd.h"
#include "ui/dialogs/DialogSettings.h"
#include "ui/dialogs/DialogShop.h"
#include "ui/dialogs/LevelFinishDialog.h"
#include "ui/dialogs/Tutorial.h"
#include "ui/hud/UI.h"

namespace Morvane::Gapdrive {

namespace {

// A screen that has not come after this many frames never will: the tour fails.
constexpr long long STEP_TIMEOUT_FRAMES = 1800;

// A dialog that exists but is in another state than OPEN gives null, just like a missing one, so
// neither a wait nor a tap takes it for ready.
template <class T>
T* Open() {
  DialogView* view = DialogView::Instance();
  T* dialog = view ? view->GetDialog<T>() : nullptr;
  return dialog && dialog->State() == DialogState::OPEN ? dialog : nullptr;
}

template <class T>
bool IsOpen() {
  return Open<T>() != nullptr;
}

bool InState(GameState state) {
  const GameModel* model = Game::Model();
  return model && model->State() == state;
}

glm::vec2 ScreenCentre() {
  return glm::round(glm::vec2(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())) * 0.5f);
}

// Where a player would press `button`; the screen's centre when it cannot be pressed, so the
// next step's wait shows the fault instead of the tour stopping here.
glm::vec2 PressPoint(const engine::Ref<Morvane::Utils::ButtonBase>& button) {
  const Morvane::Utils::ButtonBase* wrapper = button.Get();
  if (auto point = ScreenReader::PressPoint(wrapper ? wrapper->Button() : nullptr)) return *point;
  engine::Log::Error("LayoutTour: a button to press cannot be pressed");
  return ScreenCentre();
}

// Looked up afresh at each call, so no pointer is kept across a scene change; null without an
// active scene or without its HUD.
UI* Hud() {
  engine::Scene* scene = engine::Engine::Instance().ActiveScene();
  engine::Node* root = scene ? scene->FindRoot("HUD") : nullptr;
  return root ? root->GetComponent<UI>() : nullptr;
}

// The developer panel's commands, shown or hidden as its toggle would.
void ShowDeveloperPanel(bool shown) {
  Controller* controller = Controller::Instance();
  DebugUI* panel = controller ? controller->debugUI.Get() : nullptr;
  ControllerModel* model = Controller::Model();
  if (!panel || !model) return;
  model->debugActive = shown;
  panel->keepDebugActive = shown;
  panel->ShowDebug();
}

}  // namespace

LayoutTour::LayoutTour(std::string dir) : dir_(std::move(dir)), steps_(MakeSteps()) {}

std::vector<std::string> LayoutTour::Screens() {
  std::vector<std::string> names;
  for (const Step& step : MakeSteps()) {
    if (!step.name.empty()) names.push_back(step.name);
  }
  return names;
}

// Unnamed steps keep no picture: they wait for a screen to return or a dialog to go before they
// act, so that the next action starts from a known state. Steps without a leave action rely on the
// game to bring up the next screen by itself. The leave actions look their dialog up again,
// because it may have changed since the step became ready.
std::vector<LayoutTour::Step> LayoutTour::MakeSteps() {
  const auto always = [] { return true; };
  const auto startScreen = [] { return IsOpen<Tutorial>() && InState(GameState::MENU); };
  return {
      {"loading", always, 40, nullptr},
      {"start", startScreen, 30,
       [](LayoutTour& t) {
         if (Tutorial* start = Open<Tutorial>()) t.Tap(PressPoint(start->settingsButton));
       }},
      {"settings", IsOpen<DialogSettings>, 10,
       [](LayoutTour& t) {
         if (DialogSettings* settings = Open<DialogSettings>()) t.Tap(PressPoint(settings->ButtonClose));
       }},
      {"", startScreen, 10,
       [](LayoutTour& t) {
         if (Tutorial* start = Open<Tutorial>()) t.Tap(PressPoint(start->carCollectionButton));
       }},
      {"shop", IsOpen<DialogShop>, 20,
       [](LayoutTour& t) {
         if (DialogShop* shop = Open<DialogShop>()) t.Tap(PressPoint(shop->ButtonExit));
       }},
      {"", startScreen, 10,
       [](LayoutTour&) {
         if (DialogView* view = DialogView::Instance()) view->AddDialog<DialogGDPROptIn>([](DialogGDPROptIn* d) { d->Init(); });
       }},
      {"consent", IsOpen<DialogGDPROptIn>, 10,
       [](LayoutTour& t) {
         if (DialogGDPROptIn* consent = Open<DialogGDPROptIn>()) t.Tap(PressPoint(consent->OptOutButton));
       }},
      {"", [] { return !DialogView::Instance() || !DialogView::Instance()->GetDialog<DialogGDPROptIn>(); }, 10,
       [](LayoutTour&) { ShowDeveloperPanel(true); }},
      {"debug", always, 5,
       [](LayoutTour& t) {
         // The panel is hidden at once, while the tap only goes out in the next frame; the step
         // after this one then waits for the run to be going.
         ShowDeveloperPanel(false);
         t.Tap(ScreenCentre());
       }},
      {"hud", [] { return InState(GameState::RUNNING); }, 90,
       [](LayoutTour& t) {
         if (UI* hud = Hud()) t.Tap(PressPoint(hud->ButtonPause));
       }},
      {"pause", [] { return InState(GameState::PAUSED); }, 20, [](LayoutTour& t) { t.Tap(ScreenCentre()); }},
      {"", [] { return InState(GameState::RUNNING); }, 10,
       [](LayoutTour&) {
         // As the run's end does: the level counter first, then the finish.
         ControllerModel* model = Controller::Model();
         if (model && model->ResLevel()) model->ResLevel()->AddAmount(1);
         if (Game* game = Game::Instance()) game->FinishLevel();
       }},
      {"finish", IsOpen<LevelFinishDialog>, 40, nullptr},
      // Once the reward is counted and the claim is offered.
      {"levelend",
       [] {
         const DialogLevelEnd* end = Open<DialogLevelEnd>();
         const Morvane::Utils::ButtonBase* claim = end ? end->ButtonClaim.Get() : nullptr;
         return claim && ScreenReader::PressPoint(claim->Button()).has_value();
       },
       5,
       [](LayoutTour&) {
         if (DialogView* view = DialogView::Instance()) {
           view->Clear(true);
           view->AddDialog<DialogGameOver>([](DialogGameOver* d) { d->Init(false); });
         }
       }},
      {"gameover", IsOpen<DialogGameOver>, 40, nullptr},
  };
}

void LayoutTour::BeforeFrame(long long frame, engine::ShellOptions& shell) {
  // Touches come before the early return below, so a press is still lifted whatever the current
  // step is doing. The else keeps press and lift in separate frames: a tap queued after frame 20
  // goes down before frame 21 and up before frame 22.
  if (tapDown_) {
    engine::Input::PointerUp(0, tapPoint_);
    tapDown_ = false;
  } else if (tap_) {
    tapPoint_ = *tap_;
    tap_.reset();
    engine::Input::PointerDown(0, tapPoint_);
    tapDown_ = true;
  }
  // A capture stays pending until AfterFrame clears it, which keeps one step from asking for two
  // screenshots.
  if (step_ >= steps_.size() || captureFrame_ >= 0) return;
  const Step& step = steps_[step_];
  // The first ready frame is remembered and the condition is not asked again, so settling counts
  // from there: ready at frame 100 with 10 settle frames means a capture at frame 110.
  if (readySince_ < 0 && step.ready()) readySince_ = frame;
  // The limit covers only the wait for readiness, not the settling. A step begun at frame 500
  // fails at frame 2301, the first one more than 1800 later.
  if (readySince_ < 0 && frame - stepStart_ > STEP_TIMEOUT_FRAMES) {
    engine::Log::Error("LayoutTour: the screen after '" + (step_ > 0 ? steps_[step_ - 1].name : std::string("boot")) +
                       "' never came (step " + std::to_string(step_) + ")");
    engine::Engine::Instance().RequestQuit(1);
    return;
  }
  if (readySince_ >= 0 && frame - readySince_ >= step.settleFrames) {
    // Set for unnamed steps too, since AfterFrame runs the leave action only on a capture frame.
    captureFrame_ = frame;
    if (!step.name.empty()) shell.screenshots.emplace_back(frame, dir_ + "/" + step.name + ".png");
  }
}

void LayoutTour::AfterFrame(long long frame) {
  if (frame != captureFrame_) return;
  const Step& step = steps_[step_];
  if (!step.name.empty()) {
    std::string error;
    // The dump must be written before the leave action runs, or it could describe a changed screen
    // that no longer matches the screenshot.
    if (!InterfaceDump::Write(dir_ + "/" + step.name + ".json", error)) {
      engine::Log::Error(error);
      engine::Engine::Instance().RequestQuit(1);
      return;
    }
  }
  if (step.leave) step.leave(*this);
  // Advancing resets both marks and restarts the timeout from this frame, so each step gets its
  // full waiting time.
  ++step_;
  readySince_ = -1;
  captureFrame_ = -1;
  stepStart_ = frame;
  if (step_ >= steps_.size()) engine::Engine::Instance().RequestQuit(0);
}

}  // namespace Morvane::Gapdrive
