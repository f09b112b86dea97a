#pragma once
// Tests that draw: a live engine plus a headless GL context of the test's size. Tests skip when
// no context can be made (a machine without Mesa); on the build machines they run.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/sdl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

namespace render_testing {

class RenderFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    engine::WindowConfig config;
    config.headless = true;
    config.width = 64;
    config.height = 64;
    std::string error;
    if (!window.Open(config, error)) GTEST_SKIP() << "no GL context: " << error;
    engine->GetDevice().width = window.DrawableWidth();
    engine->GetDevice().height = window.DrawableHeight();
    root = MakeRoot();
  }

  /// A camera at (0, 0, -5) looking along +z into a 64 x 64 render texture, clearing to black.
  engine::Camera* MakeCamera(int size = 64) {
    engine::Node* node = root->AddChild("Camera");
    node->localPosition = {0.0f, 0.0f, -5.0f};
    engine::Camera* camera = node->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Colors::BLACK;
    target = std::make_shared<engine::RenderTexture>(size, size, 24, "Target");
    camera->SetTargetTexture(target);
    return camera;
  }

  /// A unit box at `position` drawn with its own unlit material of `color`.
  engine::MeshRenderer* MakeBox(const glm::vec3& position, const engine::Color& color, const std::string& name = "Box",
                                const std::string& shader = "Unlit") {
    engine::MeshData data;
    data.AddBox(glm::vec3(0.0f), glm::vec3(1.0f), engine::Colors::WHITE);
    auto material = engine::Material::Create(shader, name);
    material->SetMainColor(color);
    engine::Node* node = root->AddChild(name);
    node->localPosition = position;
    return node->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(std::move(data)), material);
  }

  /// Steps one frame (which renders) and reads a pixel of the camera target.
  engine::Color Pixel(int x, int y) { return target->ReadPixel(x, y); }

  engine::Renderer& Renderer() { return engine::Renderer::Get(); }

  engine::Window window;
  engine::Node* root = nullptr;
  std::shared_ptr<engine::RenderTexture> target;
};

/// Colour comparison with a tolerance of a few 8-bit steps.
inline ::testing::AssertionResult Near(const engine::Color& actual, const engine::Color& expected, float tolerance = 0.02f) {
  for (int i = 0; i < 4; ++i) {
    if (std::abs(actual[i] - expected[i]) > tolerance) {
      return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                           << actual.a << ") expected (" << expected.r << ", " << expected.g << ", "
                                           << expected.b << ", " << expected.a << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace render_testing
