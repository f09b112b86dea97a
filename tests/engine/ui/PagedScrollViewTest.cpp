/*
 * Drives a three-page scroll view by swipe, by slow drag and by direct call, and checks which page
 * it settles on. The constructor builds a 1000 x 800 viewport in the middle of the screen, and its
 * listener records page changes in a vector that the tests compare. The page number changes at
 * once, but the content slides there over several frames, so the tests run frames before they read
 * its offset.
 */
#include "engine/ui/PagedScrollView.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using engine::RectTransform;
using testing_support::UITestFixture;

class PagedScrollViewTest : public UITestFixture {
 protected:
  PagedScrollViewTest() {
    engine::Node* viewport = AddRect(canvasNode, "Viewport", {540, 960}, {1000, 800});
    viewport->AddComponent<engine::Image>();
    view = viewport->AddComponent<engine::PagedScrollView>();
    engine::Node* content = viewport->AddChild("Content");
    view->content = &RectTransform::Of(*content);
    for (int i = 0; i < 3; ++i) view->AddPage(&RectTransform::Of(*content->AddChild("Page")));
    view->PageChanged.Add(this, [this](int page) { changes.push_back(page); });
  }
  float ContentX() { return RectTransform::Of(*view->content->GetNode()).AnchoredPosition().x; }

  engine::PagedScrollView* view = nullptr;
  std::vector<int> changes;
};

TEST_F(PagedScrollViewTest, PagesSitSideBySideAtTheViewSize) {
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    const RectTransform& page = *view->Pages()[static_cast<size_t>(i)];
    EXPECT_EQ(page.Size(), glm::vec2(1000, 800));
    EXPECT_FLOAT_EQ(page.AnchoredPosition().x, 1000.0f * static_cast<float>(i));
  }
}

TEST_F(PagedScrollViewTest, SwipeLeftTurnsToTheNextPageAndSnaps) {
  // The finger covers 400 of 1000 units, less than half a page, so rounding to the nearest page
  // would stay on page 0.
  Drag({800, 960}, {400, 960}, 20);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_EQ(changes, std::vector<int>{1});
  Frames(30);
  EXPECT_FALSE(view->IsSnapping());
  EXPECT_FLOAT_EQ(ContentX(), -1000.0f);
}

TEST_F(PagedScrollViewTest, ShortSlowDragSnapsBack) {
  engine::Input::PointerDown(0, {600, 960});
  Frames(1);
  // One pixel a frame adds up to 60 of 1000 units, too short and too slow to turn the page.
  for (int i = 1; i <= 60; ++i) {
    engine::Input::PointerMove(0, {600.0f - static_cast<float>(i), 960});
    Frames(1);
  }
  engine::Input::PointerUp(0, {540, 960});
  Frames(30);
  EXPECT_EQ(view->CurrentPage(), 0);
  EXPECT_TRUE(changes.empty());
  EXPECT_FLOAT_EQ(ContentX(), 0.0f);
}

TEST_F(PagedScrollViewTest, ChangePageClampsAndRaisesOnlyOnChange) {
  // With three pages the last index is 2, so 7 becomes 2, and asking for 2 again must add no
  // second event.
  view->ChangePage(7);
  EXPECT_EQ(view->CurrentPage(), 2);
  view->ChangePage(2);
  EXPECT_EQ(changes, std::vector<int>{2});
  Frames(30);
  EXPECT_FLOAT_EQ(ContentX(), -2000.0f);
  view->ClearPages();
  EXPECT_EQ(view->PageCount(), 0);
  EXPECT_EQ(view->CurrentPage(), 0);
}

}  // namespace
