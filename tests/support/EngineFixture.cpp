/*
 * Gives each test an engine on a private data folder with a fixed random seed. The folder is set
 * before the preferences are reloaded and the engine is built, so both start from it.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"

namespace testing_support {

EngineFixture::EngineFixture() {
  engine::Paths::SetDataDir(dataDir.Path());
  engine::Preferences::Reload();
  engine::Random::InitState(1);
  engine = std::make_unique<engine::Engine>();
}

EngineFixture::~EngineFixture() {
  engine.reset();
  engine::Preferences::Reload();
  engine::Preferences::ReleaseFolderLock();
}

engine::Node* EngineFixture::MakeRoot() {
  // Registration happens once per engine; a second call only loads the scene again.
  if (!engine->HasScene("Test")) engine->RegisterScene("Test", [](engine::Scene& s) { s.CreateNode("Root"); });
  engine::Scene* scene = engine->LoadSceneNow("Test");
  return scene->Root(0);
}

}  // namespace testing_support
