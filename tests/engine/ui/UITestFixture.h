#pragma once
// A live engine with a 1080 x 1920 screen and a root overlay canvas covering it, plus helpers to
// build interface nodes and to tap, press and drag with fake touches through engine::Input.

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class UITestFixture : public EngineFixture {
 protected:
  UITestFixture() {
    engine->GetDevice().width = 1080;
    engine->GetDevice().height = 1920;
    root = MakeRoot();
    canvasNode = root->AddChild("Canvas");
    canvas = canvasNode->AddComponent<engine::Canvas>();
  }

  /// A child of `parent` with a rect transform of `size` centred on `position` (pixels from the
  /// parent's lower-left corner when the parent is the canvas).
  engine::Node* AddRect(engine::Node* parent, const char* name, glm::vec2 position, glm::vec2 size) {
    engine::Node* node = parent->AddChild(name);
    engine::RectTransform& rect = engine::RectTransform::Of(*node);
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return node;
  }

  void Tap(glm::vec2 at) {
    engine::Input::PointerDown(0, at);
    Frames(1);
    engine::Input::PointerUp(0, at);
    Frames(2);
  }

  void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
    engine::Input::PointerDown(0, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      engine::Input::PointerMove(0, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
    engine::Input::PointerUp(0, to);
    Frames(2);
  }

  engine::Node* root = nullptr;
  engine::Node* canvasNode = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace testing_support
