/*
 * Checks the dialog stack: opening from a pool, closing back into it, and keeping one shared shade
 * behind the top modal dialog. AddDialog takes a pooled copy and passes it to a delegate, whose
 * Init call shows it; the state then runs from OPENING through OPEN and CLOSING to CLOSED. Show,
 * hide and shade fades take frames, so tests call Settle to see the end of a change and run just a
 * few frames to look into the middle of one.
 */
#include "ui/DialogView.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UITestFixture.h"
#include "ui/DialogBase.h"
#include "ui/DialogViewGame.h"
#include "utils/Pooler.h"
#include "utils/PoolerPart.h"

namespace dialog_view_test {

using Morvane::DialogBase;
using Morvane::DialogState;

/// Dialogs built like the game's: pooled by class name, opened through their own Init.
class ModalDialog : public DialogBase {
 public:
  int shows = 0;
  void Show() override {
    ++shows;
    DialogBase::Show();
  }
};
class OtherModal : public DialogBase {};
class Toast : public DialogBase {};
// Has neither a template nor a pool, so a request for it must fail.
class Unpooled : public DialogBase {};

class DialogViewTest : public testing_support::UITestFixture {
 protected:
  // The templates are registered first because the pool definitions refer to them by key. The
  // fields of the view and the pool are filled before EndConstruction, and the view is initialised
  // only once everything is built.
  DialogViewTest() {
    auto& templates = engine->GetTemplates();
    templates.Register("ModalDialog", [](engine::Node& n) { Dialog<ModalDialog>(n, true, 0.6f); });
    templates.Register("OtherModal", [](engine::Node& n) { Dialog<OtherModal>(n, true, 0.3f); });
    templates.Register("Toast", [](engine::Node& n) { Dialog<Toast>(n, false, 0.6f); });
    engine->BeginConstruction();
    engine::Node* viewNode = canvasNode->AddChild("Dialogs");
    holder = viewNode->AddChild("Holder");
    engine::RectTransform::Of(*holder).SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    engine::Node* shadeNode = holder->AddChild("Shade");
    shade = shadeNode->AddComponent<engine::Image>();
    view = viewNode->AddComponent<Morvane::DialogView>();
    view->shade = shade;
    view->dialogHolder = &engine::RectTransform::Of(*holder);
    auto* pool = root->AddChild("Pool")->AddComponent<Morvane::Utils::PoolerPart>();
    for (const char* key : {"ModalDialog", "OtherModal", "Toast"}) {
      Morvane::Utils::PoolDefinition d;
      d.templateObject = key;
      // One copy per class, which is why a dialog opened again after a clear is the same object.
      d.initialInstanceCount = 1;
      pool->PoolDefinitions.push_back(d);
    }
    engine->EndConstruction(root);
    view->Init();
    view->OnDialogUpdate.Add(this, [this] { ++updates; });
  }

  template <class T>
  static void Dialog(engine::Node& n, bool modal, float opacity) {
    auto* d = n.AddComponent<T>();
    d->isModal = modal;
    d->shadeOpacity = opacity;
  }
  template <class T>
  T* Open() {
    // The delegate has to call Init, as that is what shows a pooled dialog.
    return view->AddDialog<T>([](T* d) { d->Init(); });
  }
  /// Lets show and hide animations and shade fades finish.
  void Settle() { Frames(60); }
  // True when the shade is the sibling just before d under the same parent, so that it covers all
  // lower dialogs but not d.
  bool ShadeDirectlyBehind(DialogBase* d) const {
    return shade->GetNode()->Parent() == d->GetNode()->Parent() &&
           shade->GetNode()->SiblingIndex() + 1 == d->GetNode()->SiblingIndex();
  }

  engine::Node* holder = nullptr;
  engine::Image* shade = nullptr;
  Morvane::DialogView* view = nullptr;
  int updates = 0;
};

TEST_F(DialogViewTest, OpensAShowsAndClosesBackIntoThePool) {
  ModalDialog* d = Open<ModalDialog>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Morvane::DialogView::Instance(), view);
  EXPECT_EQ(d->State(), DialogState::OPENING);
  EXPECT_TRUE(d->GetNode()->IsChildOf(holder));
  Settle();
  EXPECT_EQ(d->State(), DialogState::OPEN);
  EXPECT_NEAR(d->GetNode()->localScale.x, 1.0f, 1e-4f);
  d->Hide();
  EXPECT_EQ(d->State(), DialogState::CLOSING);
  Settle();
  EXPECT_EQ(d->State(), DialogState::CLOSED);
  EXPECT_TRUE(d->IsPooled());
  EXPECT_TRUE(view->ActiveDialogs().empty());
}

// At most one dialog of a class is active at a time. A refused request returns null and leaves the
// list and the caller's delegate untouched.
TEST_F(DialogViewTest, SecondDialogOfAClassIsRefusedWithoutCallingItsDelegate) {
  ASSERT_NE(Open<ModalDialog>(), nullptr);
  bool called = false;
  EXPECT_EQ(view->AddDialog<ModalDialog>([&](ModalDialog*) { called = true; }), nullptr);
  EXPECT_FALSE(called);
  EXPECT_EQ(view->ActiveDialogs().size(), 1u);
}

TEST_F(DialogViewTest, HideOutsideOpenIsIgnored) {
  ModalDialog* d = Open<ModalDialog>();
  d->Hide();  // still opening
  EXPECT_EQ(d->State(), DialogState::OPENING);
  Settle();
  d->Hide();
  // The dialog is already CLOSING, so this call must do nothing; acting on it could return the
  // same copy to the pool twice, which the log check below would show.
  d->Hide();  // a second close during the animation
  Settle();
  EXPECT_TRUE(d->IsPooled());
  EXPECT_FALSE(log.HasFragment("already despawned"));
}

TEST_F(DialogViewTest, DestroyedWhileOpeningNeverFinishesThatShowInItsNextLife) {
  ModalDialog* d = Open<ModalDialog>();
  // Takes the dialog away in the middle of its show animation, whose completion must not carry
  // over to the next use.
  view->Clear(true);
  ModalDialog* again = Open<ModalDialog>();
  ASSERT_EQ(again, d);  // the pool hands out the same copy
  // Three frames are too few for the new show to finish, so OPEN here could only come from the
  // first one.
  Frames(3);
  EXPECT_EQ(again->State(), DialogState::OPENING);
}

TEST_F(DialogViewTest, TwoDialogsInOneFrameAreShownInTurnAndTheShadeFollowsTheLast) {
  struct Case {
    bool secondModal;
  };
  for (Case c : {Case{true}, Case{false}}) {
    ModalDialog* first = Open<ModalDialog>();
    // The second pass gets the same pooled copy with its counter still running, so the test
    // compares with this value and not with 1.
    const int firstShows = first->shows;
    EXPECT_EQ(first->State(), DialogState::OPENING);
    DialogBase* second = c.secondModal ? static_cast<DialogBase*>(Open<OtherModal>()) : Open<Toast>();
    EXPECT_EQ(first->shows, firstShows) << "the first is shown once, when it is initialised";
    EXPECT_EQ(second->State(), DialogState::OPENING);
    Settle();
    if (c.secondModal) {
      EXPECT_TRUE(ShadeDirectlyBehind(second));
      EXPECT_NEAR(shade->GetColor().a, 0.3f, 1e-3f);
    } else {
      // A non-modal dialog on top switches the shade off even though a modal one is still open
      // below it.
      EXPECT_FALSE(shade->GetNode()->ActiveSelf());
    }
    view->Clear(true);
  }
}

TEST_F(DialogViewTest, ClosingTheTopModalMovesTheShadeToTheOneBelowOnceItIsGone) {
  ModalDialog* below = Open<ModalDialog>();
  Settle();
  OtherModal* top = Open<OtherModal>();
  Settle();
  ASSERT_TRUE(ShadeDirectlyBehind(top));
  top->Hide();
  // Five frames are not enough to finish closing, so this looks at the shade halfway.
  Frames(5);
  EXPECT_TRUE(ShadeDirectlyBehind(top)) << "the shade stays while the top dialog closes";
  Settle();
  EXPECT_TRUE(ShadeDirectlyBehind(below));
  EXPECT_NEAR(shade->GetColor().a, 0.6f, 1e-3f);
}

class ThirdModal : public DialogBase {};

// With the top dialog gone, the order is bottom 0, middle 1, shade 2. The shade has to take index
// 1, which pushes the middle dialog to 2; index 0 would put it behind the bottom dialog as well.
TEST_F(DialogViewTest, ShadeReturningDownTheStackLeavesTheLowerDialogsBehindIt) {
  engine->GetTemplates().Register("ThirdModal", [](engine::Node& n) { Dialog<ThirdModal>(n, true, 0.5f); });
  auto* pool = root->AddChild("MorePool")->AddComponent<Morvane::Utils::PoolerPart>();
  // The fixture's pool knows only its three classes, so the new one has to be added to a pool
  // before it can be opened.
  ASSERT_TRUE(pool->AddToPool("ThirdModal"));
  ModalDialog* bottom = Open<ModalDialog>();
  OtherModal* middle = Open<OtherModal>();
  Settle();
  ThirdModal* top = Open<ThirdModal>();
  Settle();
  ASSERT_TRUE(ShadeDirectlyBehind(top));
  top->Hide();
  Settle();
  // The shade came from above the middle dialog: it must end right behind it, with the bottom
  // dialog still under the shade.
  EXPECT_TRUE(ShadeDirectlyBehind(middle));
  EXPECT_LT(bottom->GetNode()->SiblingIndex(), shade->GetNode()->SiblingIndex());
}

TEST_F(DialogViewTest, NonModalAloneFadesTheShadeOut) {
  Open<ModalDialog>();
  Settle();
  view->Clear(true);
  Open<Toast>();
  Settle();
  EXPECT_FALSE(shade->GetNode()->ActiveSelf());
}

TEST_F(DialogViewTest, ModalWithZeroOpacityLeavesTheScreenUnshaded) {
  ModalDialog* d = Open<ModalDialog>();
  d->shadeOpacity = 0.0f;
  // Changing shadeOpacity on an open dialog is followed by this call, which makes the view apply
  // it to the shade.
  view->UpdateVisibility();
  Settle();
  EXPECT_NEAR(shade->GetColor().a, 0.0f, 1e-4f);
}

TEST_F(DialogViewTest, ClearOnAnEmptyListResetsTheShadeAndReportsOnce) {
  shade->GetNode()->SetActive(true);
  view->ShadeShow(0.0f, 0.6f);
  Frames(10);
  // Forgets earlier reports, so that exactly one can be expected from the clear, even with no
  // dialog to remove.
  updates = 0;
  view->Clear(true);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(shade->GetNode()->ActiveSelf());
  EXPECT_EQ(shade->GetColor().a, 0.0f);
  // Gives a fade that survived the clear time to raise the alpha again.
  Frames(40);
  EXPECT_EQ(shade->GetColor().a, 0.0f) << "no fade of before the clear goes on";
}

// The result tells whether the press was used: false with no dialog or one still opening, true
// once a dialog is OPEN and starts to close.
TEST_F(DialogViewTest, BackPressIsTakenOnlyByAnOpenDialog) {
  EXPECT_FALSE(view->OnBackPress());
  ModalDialog* d = Open<ModalDialog>();
  EXPECT_FALSE(view->OnBackPress()) << "still opening";
  Settle();
  EXPECT_TRUE(view->OnBackPress());
  EXPECT_EQ(d->State(), DialogState::CLOSING);
}

TEST_F(DialogViewTest, ClassWithoutAPoolLogsAndReturnsNothing) {
  // The delegate must not run here, as there is no dialog to pass to it.
  EXPECT_EQ(view->AddDialog<Unpooled>([](Unpooled* d) { d->Init(); }), nullptr);
  EXPECT_TRUE(log.HasFragment("$Dialog# Cannot instantiate dialog of type dialog_view_test::Unpooled"));
  EXPECT_TRUE(view->ActiveDialogs().empty());
}

// A dialog that did not come through AddDialog is not shown by Init and does not join the active
// list, but a direct Show still starts its opening.
TEST_F(DialogViewTest, DialogPlacedByHandIsOnlyDeactivatedByInit) {
  auto* d = canvasNode->AddChild("Loose")->AddComponent<ModalDialog>();
  d->Init();
  EXPECT_FALSE(d->GetNode()->ActiveSelf());
  EXPECT_TRUE(view->ActiveDialogs().empty());
  d->Show();
  EXPECT_EQ(d->State(), DialogState::OPENING);
}

// A second manager can share the holder and the pools of the first; its log line carries the full
// class name with the namespace.
TEST_F(DialogViewTest, SceneLocalManagerLogsEveryRequest) {
  auto* local = canvasNode->AddChild("LocalDialogs")->AddComponent<Morvane::DialogViewGame>();
  local->dialogHolder = &engine::RectTransform::Of(*holder);
  local->Init();
  EXPECT_NE(local->AddDialog<Toast>([](Toast* d) { d->Init(); }), nullptr);
  EXPECT_TRUE(log.Has("$Dialog# AddDialog dialog_view_test::Toast"));
}

}  // namespace dialog_view_test
