/*
 * Checks that a child turned on its side gets the parent's width and height swapped, expressed
 * through its anchors. The fitter works as soon as it is added and again after the parent's size
 * changes. Parents without a rect or an area leave the child unfitted.
 */
#include "ui/RotationFitter.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using engine::RectTransform;
using testing_support::UITestFixture;

class RotationFitterTest : public UITestFixture {};

TEST_F(RotationFitterTest, TurnedChildSwapsTheParentsWidthAndHeight) {
  engine::Node* parent = AddRect(canvasNode, "Parent", {540, 960}, {1000, 2000});
  engine::Node* child = parent->AddChild("Turned");
  RectTransform& rect = RectTransform::Of(*child);
  child->AddComponent<Morvane::Utils::RotationFitter>();
  // The parent is 1000 by 2000 and the child must be 2000 by 1000. That is 2 times the parent's
  // width and 0.5 times its height, so around the centre 0.5 the anchors span 0.5 ± 1 and 0.5 ±
  // 0.25.
  EXPECT_EQ(rect.AnchorMin(), glm::vec2(-0.5f, 0.25f));
  EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.5f, 0.75f));
  EXPECT_EQ(rect.Size(), glm::vec2(2000, 1000));
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 0));
  EXPECT_TRUE(log.Has("MOVE"));
}

TEST_F(RotationFitterTest, RefitsWhenTheParentChanges) {
  engine::Node* parent = AddRect(canvasNode, "Parent", {540, 960}, {1000, 2000});
  engine::Node* child = parent->AddChild("Turned");
  RectTransform& rect = RectTransform::Of(*child);
  child->AddComponent<Morvane::Utils::RotationFitter>();
  Frames(1);
  RectTransform::Of(*parent).SetSizeDelta({500, 2000});
  Frames(2);
  EXPECT_EQ(rect.Size(), glm::vec2(2000, 500));
}

TEST_F(RotationFitterTest, WithoutParentRectOrAreaItOnlyLogs) {
  engine::Node* loose = root->AddChild("Loose");
  RectTransform::Of(*loose);
  loose->AddComponent<Morvane::Utils::RotationFitter>();
  EXPECT_EQ(log.Count("MOVE"), 1);
  // With a height of 0, the ratio of width to height would be 100 / 0.
  engine::Node* flat = AddRect(canvasNode, "Flat", {540, 960}, {100, 0});
  engine::Node* child = flat->AddChild("Turned");
  RectTransform& rect = RectTransform::Of(*child);
  child->AddComponent<Morvane::Utils::RotationFitter>();
  EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.5f, 0.5f));  // unchanged, no infinite anchors
}

}  // namespace
