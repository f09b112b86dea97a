#pragma once
// A test fixture with a live engine (no window), a private data folder and a log capture.

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  /// Steps `frames` frames of `dt` seconds each.
  void Frames(int frames, float dt = 1.0f / 60.0f) { engine->Run(frames, dt); }
  /// Registers and loads at once a scene with a single root node named "Root".
  engine::Node* MakeRoot();

  TempDir dataDir;
  LogCapture log;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
