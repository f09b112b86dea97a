#pragma once
// A horizontal scroll view that pages: its pages (rect transforms under the content node) are
// laid out side by side, each as large as the view; a swipe drags the content and, on release,
// snaps with a short ease to the next or previous page when the drag went far or fast enough,
// otherwise back. Put it on the viewport node; the content node is a child.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class PagedScrollView : public UIBehaviour,
                        public IInitializePotentialDragHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  /// Raised with the new page index whenever the current page changes.
  Event<int> PageChanged;
  /// The node whose children are the pages (moved sideways while scrolling).
  Ref<RectTransform> content;
  /// Seconds of the snap ease.
  float snapDuration = 0.25f;
  /// Fraction of the page width a drag must cover to turn the page.
  float swipeFraction = 0.2f;
  /// Interface units per second above which a shorter swipe still turns the page.
  float swipeVelocity = 800.0f;

  /// The ordered page list.
  const std::vector<Ref<RectTransform>>& Pages() const { return pages_; }
  void AddPage(RectTransform* page);
  /// Empties the page list and returns to page 0 (the page objects stay where they are).
  void ClearPages();
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int CurrentPage() const { return currentPage_; }
  /// Moves to `index` (clamped to the pages) with the snap ease; raises PageChanged when the
  /// page changes.
  void ChangePage(int index);
  /// Moves to `index` at once.
  void SetPageImmediate(int index);
  /// True while the snap ease runs.
  bool IsSnapping() const { return snapping_; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnUpdate() override;

 private:
  float PageWidth() const;
  float UnitsPerPixel() const;
  void SetCurrent(int index);
  void LayoutPages();

  std::vector<Ref<RectTransform>> pages_;
  int currentPage_ = 0;
  float offset_ = 0.0f;  // content x, 0 at page 0, -width at page 1
  float dragStartOffset_ = 0.0f;
  float dragStartTime_ = 0.0f;
  bool dragging_ = false;
  bool snapping_ = false;
  float snapFrom_ = 0.0f;
  float snapTo_ = 0.0f;
  float snapElapsed_ = 0.0f;
};

}  // namespace engine
