#pragma once
// The layout contracts. A layout element reports minimum, preferred and flexible sizes (-1 for
// "no opinion"); a layout controller sets rectangles (a group sets its children, a self
// controller its own node). The layout pass asks every element of a subtree for its horizontal
// input bottom-up, lets controllers set widths top-down, then does the same for heights.

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// Gathers what the horizontal sizes depend on (children are asked before their parent).
  virtual void CalculateLayoutInputHorizontal() = 0;
  /// Gathers what the vertical sizes depend on (after all widths have been set).
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float MinWidth() const = 0;
  virtual float PreferredWidth() const = 0;
  virtual float FlexibleWidth() const = 0;
  virtual float MinHeight() const = 0;
  virtual float PreferredHeight() const = 0;
  virtual float FlexibleHeight() const = 0;
  /// Among several elements on one node the highest priority gives the answer.
  virtual int LayoutPriority() const = 0;
};

/// A graphic that tells the layout only how large its content wants to be: no minimum, no
/// flexibility, no priority and nothing to gather beforehand. It answers PreferredWidth and
/// PreferredHeight.
class ContentSizedElement : public ILayoutElement {
 public:
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return 0.0f; }
  float FlexibleWidth() const override { return -1.0f; }
  float MinHeight() const override { return 0.0f; }
  float FlexibleHeight() const override { return -1.0f; }
  int LayoutPriority() const override { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

/// A controller of its children's rectangles.
class ILayoutGroup : public ILayoutController {};

/// A controller of its own node's rectangle (run before the groups of the same node).
class ILayoutSelfController : public ILayoutController {};

/// An element that can ask its parent group to leave it alone.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
