/*
 * Shows one page at a time in a horizontal strip and moves between pages by drag or by an eased
 * snap. All movement goes through offset_, the x position of the content: 0 shows the first page
 * and minus one page width the second. Drag events and OnUpdate change the offset, and LayoutPages
 * then applies it to the content and the pages. Dragging and snapping exclude each other, since
 * starting a drag cancels the snap.
 */
#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void PagedScrollView::AddPage(RectTransform* page) {
  if (!page) return;
  pages_.emplace_back(page);
  LayoutPages();
}

void PagedScrollView::ClearPages() {
  pages_.clear();
  currentPage_ = 0;
  offset_ = 0.0f;
  snapping_ = false;
  LayoutPages();
}

float PagedScrollView::PageWidth() const {
  RectTransform* view = GetRectTransform();
  return view ? view->Size().x : 0.0f;
}

// Converts pointer pixels to the view's own units: at a scale of 2, a drag of 100 pixels moves the
// content by 50.
float PagedScrollView::UnitsPerPixel() const {
  const float scale = GetNode() ? GetNode()->LossyScale().x : 1.0f;
  return scale > 0.0f ? 1.0f / scale : 1.0f;
}

void PagedScrollView::SetCurrent(int index) {
  if (index == currentPage_) return;
  currentPage_ = index;
  PageChanged.Invoke(index);
}

void PagedScrollView::ChangePage(int index) {
  if (pages_.empty()) return;
  index = std::clamp(index, 0, PageCount() - 1);
  snapFrom_ = offset_;
  snapTo_ = -PageWidth() * static_cast<float>(index);
  snapElapsed_ = 0.0f;
  snapping_ = snapFrom_ != snapTo_;
  if (!snapping_) offset_ = snapTo_;
  // Listeners hear of the new page when the snap starts, not when it arrives, and hear nothing if
  // the page stays the same.
  SetCurrent(index);
  LayoutPages();
}

void PagedScrollView::SetPageImmediate(int index) {
  if (pages_.empty()) return;
  index = std::clamp(index, 0, PageCount() - 1);
  snapping_ = false;
  offset_ = -PageWidth() * static_cast<float>(index);
  SetCurrent(index);
  LayoutPages();
}

void PagedScrollView::OnInitializePotentialDrag(PointerEventData& /*data*/) { snapping_ = false; }

void PagedScrollView::OnBeginDrag(PointerEventData& /*data*/) {
  dragging_ = true;
  snapping_ = false;
  dragStartOffset_ = offset_;
  dragStartTime_ = static_cast<float>(Time::RealtimeSinceStartup());
}

void PagedScrollView::OnDrag(PointerEventData& data) {
  if (!dragging_) return;
  const float dragged = (data.position.x - data.pressPosition.x) * UnitsPerPixel();
  // Resist beyond the first and last page instead of running off.
  const float minOffset = -PageWidth() * static_cast<float>(std::max(0, PageCount() - 1));
  float offset = dragStartOffset_ + dragged;
  // Only the part beyond the limit is reduced: pulling the first page 100 to the right moves it
  // 30. With three pages of 300 the other limit is -600, so -700 becomes -630.
  if (offset > 0.0f) offset *= 0.3f;
  if (offset < minOffset) offset = minOffset + (offset - minOffset) * 0.3f;
  offset_ = offset;
  LayoutPages();
}

void PagedScrollView::OnEndDrag(PointerEventData& data) {
  if (!dragging_) return;
  dragging_ = false;
  const float width = PageWidth();
  const float dragged = (data.position.x - data.pressPosition.x) * UnitsPerPixel();
  const float seconds = std::max(0.001f, static_cast<float>(Time::RealtimeSinceStartup()) - dragStartTime_);
  const bool far = width > 0.0f && std::abs(dragged) >= width * swipeFraction;
  // Speed is the average over the whole drag. The minimum of 1 unit keeps a tiny twitch, divided
  // by a very short time, from turning the page.
  const bool fast = std::abs(dragged) / seconds >= swipeVelocity && std::abs(dragged) > 1.0f;
  int target = currentPage_;
  if (far || fast) target += dragged < 0.0f ? 1 : -1;
  // Called even when the target is the current page, to slide the content back. ChangePage also
  // clamps a target beyond either end.
  ChangePage(target);
}

void PagedScrollView::OnUpdate() {
  if (snapping_) {
    snapElapsed_ += Time::UnscaledDeltaTime();
    const float t = snapDuration > 0.0f ? std::clamp(snapElapsed_ / snapDuration, 0.0f, 1.0f) : 1.0f;
    // Fast at first, then slowing: halfway through the time, t = 0.5 gives 0.875 of the distance.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // ease out (cubic)
    offset_ = snapFrom_ + (snapTo_ - snapFrom_) * eased;
    if (t >= 1.0f) snapping_ = false;
  } else if (!dragging_ && !pages_.empty()) {
    // Keep the page aligned when the view is resized.
    offset_ = -PageWidth() * static_cast<float>(currentPage_);
  }
  LayoutPages();
}

void PagedScrollView::LayoutPages() {
  RectTransform* contentRect = content.Get();
  if (!contentRect) return;
  const float width = PageWidth();
  contentRect->SetAnchors(glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 1.0f));
  contentRect->SetPivot(glm::vec2(0.0f, 0.5f));
  // Counts at least one page, so an empty view keeps a content one page wide.
  contentRect->SetSizeDelta(glm::vec2(width * static_cast<float>(std::max(1, PageCount())), 0.0f));
  contentRect->SetAnchoredPosition(glm::vec2(offset_, 0.0f));
  for (size_t i = 0; i < pages_.size(); ++i) {
    RectTransform* page = pages_[i].Get();
    // A page that no longer exists is skipped but keeps its slot, so later pages do not move up.
    if (!page) continue;
    page->SetAnchors(glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 1.0f));
    page->SetPivot(glm::vec2(0.0f, 0.5f));
    page->SetSizeDelta(glm::vec2(width, 0.0f));
    page->SetAnchoredPosition(glm::vec2(width * static_cast<float>(i), 0.0f));
  }
}

}  // namespace engine
