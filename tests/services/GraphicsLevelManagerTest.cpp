/*
 * Feeds screen sizes and densities to the graphics manager and checks the resolution request that
 * reaches the engine's device state. The manager is a static instance that outlives a test, so the
 * fixture clears it before and after each one.
 */
#include "services/GraphicsLevelManager.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using Morvane::Gapdrive::GraphicsLevelManager;

namespace {

class GraphicsLevelManagerTest : public testing_support::EngineFixture {
 protected:
  GraphicsLevelManagerTest() { GraphicsLevelManager::SetInstance(nullptr); }
  ~GraphicsLevelManagerTest() override { GraphicsLevelManager::SetInstance(nullptr); }
  void Device(int width, int height, float dpi) {
    auto& device = engine->GetDevice();
    device.width = width;
    device.height = height;
    device.dpi = dpi;
  }
};

TEST_F(GraphicsLevelManagerTest, DenseScreensRenderAtNinetyFivePercent) {
  // Sizes are scaled by 0.95 and cut to whole pixels: 541 gives 513.95 and so 513, 961 gives
  // 912.95 and so 912. A density of exactly 250 makes no request, while 251 does.
  struct Case {
    int width, height;
    float dpi;
    int requests, expectedWidth, expectedHeight;
  } cases[] = {
      {1080, 2340, 400.0f, 1, 1026, 2223},
      {1080, 2340, 251.0f, 1, 1026, 2223},
      {1080, 2340, 250.0f, 0, 0, 0},
      {541, 961, 300.0f, 1, 513, 912},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.dpi));
    GraphicsLevelManager::SetInstance(nullptr);
    // A fresh device state brings the request count back to zero; otherwise it would add up over
    // the rows.
    engine->GetDevice() = engine::DeviceState{};
    Device(c.width, c.height, c.dpi);
    GraphicsLevelManager::Instance().OnInit();
    const auto& device = engine->GetDevice();
    EXPECT_EQ(device.resolutionRequests, c.requests);
    // Without a request there is no size to compare, so the zeros in that row go unused.
    if (c.requests) {
      EXPECT_EQ(device.requestedWidth, c.expectedWidth);
      EXPECT_EQ(device.requestedHeight, c.expectedHeight);
      EXPECT_TRUE(device.requestedFullScreen);
      EXPECT_EQ(device.requestedRefreshRate, 45);
    }
  }
}

TEST_F(GraphicsLevelManagerTest, OnlyTheFirstOnInitTakesEffect) {
  Device(1080, 2340, 400.0f);
  GraphicsLevelManager& manager = GraphicsLevelManager::Instance();
  EXPECT_EQ(&manager, &GraphicsLevelManager::Instance());
  manager.OnInit();
  manager.OnInit();
  EXPECT_EQ(engine->GetDevice().resolutionRequests, 1);
  EXPECT_TRUE(manager.isInitialized);
  EXPECT_EQ(manager.ScreenWidh, 1080.0f);
  // Both calls are logged, but the setup behind them runs once.
  EXPECT_EQ(log.Count("Graphics Level Manager -> OnInit()"), 2);
  EXPECT_EQ(log.Count("Graphics Level Manager -> Setup()"), 1);
}

}  // namespace
