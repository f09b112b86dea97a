#include "services/AnalyticsManager.h"

#include "engine/platform/PublisherSdk.h"

namespace Morvane::Gapdrive {

engine::Ref<AnalyticsManager> AnalyticsManager::instance_;

void AnalyticsManager::OnCreate() { instance_ = this; }

void AnalyticsManager::FirstStart() { engine::PublisherSdk::LevelUp(1); }

void AnalyticsManager::OnLevelStarted(int levelNumber) { engine::PublisherSdk::MissionStarted(levelNumber); }

void AnalyticsManager::OnLevelFailed(int /*levelNumber*/) { engine::PublisherSdk::MissionFailed(); }

void AnalyticsManager::OnLevelFinished(int levelNumber) {
  // The counter is raised before the finish is reported, so it is the level reached.
  engine::PublisherSdk::LevelUp(levelNumber);
  engine::PublisherSdk::MissionCompleted();
}

void AnalyticsManager::OnLevelContinue(int /*levelNumber*/) {}

}  // namespace Morvane::Gapdrive
