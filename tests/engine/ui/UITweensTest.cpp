/*
 * Checks that interface tweens reach their exact end values, can be stopped through the node they
 * act on, and survive the destruction of that node. Tweens advance only as frames run, so the
 * tests start them and then run more frames than their duration needs.
 */
#include "engine/ui/UITweens.h"

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using testing_support::UITestFixture;

class UITweensTest : public UITestFixture {};

TEST_F(UITweensTest, TweensReachTheirEndAndStopByTarget) {
  engine::Node* node = AddRect(canvasNode, "Box", {100, 100}, {10, 10});
  auto& rect = engine::RectTransform::Of(*node);
  auto* image = node->AddComponent<engine::Image>();
  auto* group = node->AddComponent<engine::CanvasGroup>();
  engine::TweenAnchoredPosition(&rect, {300, 400}, 0.5f);
  engine::TweenAlpha(group, 0.0f, 0.5f);
  engine::TweenAlpha(image, 0.25f, 0.5f);
  Frames(40);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(300, 400));
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
  // Fading the image must change its alpha and leave the colour channels alone.
  EXPECT_FLOAT_EQ(image->GetColor().r, 1.0f);

  engine::TweenAnchoredPosition(&rect, {0, 0}, 1.0f);
  Frames(5);
  // The three earlier tweens have ended, so only the new one is counted. It was started on the
  // rect transform but is found through its node.
  EXPECT_EQ(engine::KillTweensOf(node), 1);
  const glm::vec2 stopped = rect.AnchoredPosition();
  Frames(60);
  EXPECT_EQ(rect.AnchoredPosition(), stopped);
}

TEST_F(UITweensTest, DestroyedTargetEndsQuietly) {
  engine::Node* node = AddRect(canvasNode, "Box", {100, 100}, {10, 10});
  auto* image = node->AddComponent<engine::Image>();
  engine::TweenFillAmount(image, 0.0f, 1.0f);
  // Two frames leave the tween well short of its end, so it is still running when its target goes
  // away.
  Frames(2);
  engine::Destroy(node);
  Frames(70);  // must not touch freed memory (sanitizer build)
  SUCCEED();
}

}  // namespace
