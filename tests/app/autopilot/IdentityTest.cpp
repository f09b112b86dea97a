/*
 * Checks that a dialog's identity stands for one showing and not for one object. The fixture puts
 * a dialog view over a pool, Open and Close run the dialog through it, and a ChangeWatch fed with
 * DialogIdentity has to report the second showing although the pointer is the same.
 */
#include "app/autopilot/Identity.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UITestFixture.h"
#include "ui/DialogBase.h"
#include "ui/DialogView.h"
#include "utils/PoolerPart.h"

namespace {

using Morvane::DialogBase;
using Morvane::Gapdrive::ChangeWatch;
using Morvane::Gapdrive::DialogIdentity;

class PooledNotice : public DialogBase {};

// One pooled dialog class under a dialog manager, opened as the game opens its dialogs.
class IdentityTest : public testing_support::UITestFixture {
 protected:
  IdentityTest() {
    // Registered under the same string that definition.templateObject uses below; the two have to
    // stay equal.
    engine->GetTemplates().Register("PooledNotice", [](engine::Node& n) { n.AddComponent<PooledNotice>(); });
    engine->BeginConstruction();
    engine::Node* viewNode = canvasNode->AddChild("Dialogs");
    engine::Node* holder = viewNode->AddChild("Holder");
    engine::RectTransform::Of(*holder).SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    view = viewNode->AddComponent<Morvane::DialogView>();
    view->shade = holder->AddChild("Shade")->AddComponent<engine::Image>();
    view->dialogHolder = &engine::RectTransform::Of(*holder);
    auto* pool = root->AddChild("Pool")->AddComponent<Morvane::Utils::PoolerPart>();
    Morvane::Utils::PoolDefinition definition;
    definition.templateObject = "PooledNotice";
    // One copy leaves the pool a single object to hand out again, which the address comparison in
    // the test relies on.
    definition.initialInstanceCount = 1;
    pool->PoolDefinitions.push_back(definition);
    engine->EndConstruction(root);
    view->Init();
  }

  PooledNotice* Open() {
    PooledNotice* dialog = view->AddDialog<PooledNotice>([](PooledNotice* d) { d->Init(); });
    Frames(60);
    return dialog;
  }
  void Close(DialogBase& dialog) {
    dialog.Hide();
    // Gives the hide time to finish, so that the copy can be back in the pool before the next
    // Open.
    Frames(60);
  }

  Morvane::DialogView* view = nullptr;
};

TEST_F(IdentityTest, APooledDialogShownAgainIsANewShowingAtTheSameAddress) {
  ChangeWatch watch;
  PooledNotice* first = Open();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(watch.Changed(DialogIdentity(*first)));
  Frames(10);
  EXPECT_FALSE(watch.Changed(DialogIdentity(*first))) << "the same showing, looked at again";

  Close(*first);
  PooledNotice* second = Open();
  ASSERT_EQ(second, first) << "the pool hands the same copy out again, so its address tells nothing";
  // Changed also remembers what it was given: this call reports the new showing, the next one with
  // the same identity reports nothing.
  EXPECT_TRUE(watch.Changed(DialogIdentity(*second)));
  EXPECT_FALSE(watch.Changed(DialogIdentity(*second)));
}

}  // namespace
