/*
 * Drives scene loading through the engine: tests register small scenes, load them at once or
 * asynchronously, step frames and check which nodes, callbacks and log entries result. The
 * fixture's scenes A and B each hold one root with a Marker, so a search by type shows which scene
 * is live. Nodes handed to KeepAlive are then looked up in the persistent scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public Component {};

class SceneTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    engine->RegisterScene("A", [](Scene& s) { s.CreateNode("a")->AddComponent<Marker>(); });
    engine->RegisterScene("B", [](Scene& s) { s.CreateNode("b")->AddComponent<Marker>(); });
  }
};

TEST_F(SceneTest, AsyncLoadCompletesNextFrameAndKeepsSurvivors) {
  Scene* a = engine->LoadSceneNow("A");
  Node* keeper = a->CreateNode("keeper");
  engine->KeepAlive(keeper);
  Ref<Node> oldNode(a->Root(0));
  std::vector<std::string> loaded;
  engine->SceneLoaded.Add(this, [&](Scene* s, LoadSceneMode) { loaded.push_back(s->Name()); });

  // The load is only queued here. The old scene's nodes must stay valid until the next frame, so
  // the two checks below have to run before Frames(1).
  engine->LoadSceneAsync("B");
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(oldNode);
  Frames(1);
  EXPECT_EQ(loaded, std::vector<std::string>{"B"});
  EXPECT_FALSE(oldNode);
  EXPECT_EQ(engine->ActiveScene()->Name(), "B");
  EXPECT_EQ(engine->PersistentScene().FindRoot("keeper"), keeper);
  EXPECT_EQ(engine->FindObjectOfType<Marker>()->GetNode()->Name(), "b");
}

TEST_F(SceneTest, UnregisteredSceneIsAnErrorAndChangesNothing) {
  engine->LoadSceneNow("A");
  engine->LoadSceneAsync("Nowhere");
  Frames(2);
  EXPECT_EQ(engine->ActiveScene()->Name(), "A");
  EXPECT_TRUE(log.HasFragment("Nowhere"));
  EXPECT_EQ(log.Of(LogLevel::ERROR).size(), 1u);
}

class KeepsItselfAlive : public Component {
 public:
  void OnCreate() override { Engine::Instance().KeepAlive(GetNode()); }
};

class CountsCreation : public Component {
 public:
  static inline int created = 0;
  void OnCreate() override { ++created; }
};

TEST_F(SceneTest, RootMovedToThePersistentSceneWhileLoadingDoesNotSkipTheNextRoot) {
  engine->RegisterScene("Boot", [](Scene& s) {
    // KeepAlive runs inside OnCreate and takes this root out of the scene while its roots are
    // still being visited. A plain index walk would then step over "canvas" and leave its count at
    // 0.
    s.CreateNode("app")->AddComponent<KeepsItselfAlive>();
    s.CreateNode("canvas")->AddComponent<CountsCreation>();
  });
  CountsCreation::created = 0;
  engine->LoadSceneNow("Boot");
  EXPECT_EQ(CountsCreation::created, 1);
  EXPECT_NE(engine->PersistentScene().FindRoot("app"), nullptr);
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  Scene* a = engine->LoadSceneNow("A");
  a->Root(0)->SetActive(false);
  EXPECT_EQ(engine->FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(engine->FindObjectOfType<Marker>(true), nullptr);
}

}  // namespace
