/*
 * Exercises the node tree through a running engine: component hooks, weak references, templates,
 * transforms, lookups and deferred destruction. Tests build nodes under a root, change them and
 * run frames, since start, update and the final deletion happen as frames pass. Hook order is
 * observed through a journal that components write to and the test reads.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Records the hooks it receives, in order, into a shared journal.
struct Journal {
  std::vector<std::string> calls;
};

// The journal is borrowed and must outlive the component, because OnDestroy writes to it too.
class Recorder : public Component {
 public:
  explicit Recorder(Journal* j, std::string id = "r") : journal(j), id(std::move(id)) {}
  void OnCreate() override { journal->calls.push_back(id + ".create"); }
  void OnEnable() override { journal->calls.push_back(id + ".enable"); }
  void OnDisable() override { journal->calls.push_back(id + ".disable"); }
  void OnStart() override { journal->calls.push_back(id + ".start"); }
  void OnUpdate() override { journal->calls.push_back(id + ".update"); }
  void OnDestroy() override { journal->calls.push_back(id + ".destroy"); }
  Journal* journal;
  std::string id;
};

class NodeTest : public testing_support::EngineFixture {
 protected:
  // A derived member such as the journal is destroyed before the base class's members. Resetting
  // the engine in this body tears the components down while the journal still exists.
  ~NodeTest() override { engine.reset(); }  // components still write to the journal on teardown
  Journal j;
};

TEST_F(NodeTest, RefReadsEmptyFromTheMomentOfDestruction) {
  Node* root = MakeRoot();
  Node* child = root->AddChild("child");
  auto* component = child->AddComponent<Component>();
  Ref<Node> nodeRef(child);
  Ref<Component> componentRef(component);
  // Destroying the root also empties references to its child and to the child's component, before
  // any frame has run.
  engine::Destroy(root);
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(componentRef);
  Frames(1);
  EXPECT_EQ(nodeRef.Get(), nullptr);
}

TEST_F(NodeTest, LifeCycleRunsInOrderAndStopsWhileInactive) {
  Node* root = MakeRoot();
  root->AddComponent<Recorder>(&j);
  Frames(2);
  root->SetActive(false);
  Frames(1);
  root->SetActive(true);
  engine::Destroy(root);
  Frames(1);
  // Two frames give one start and two updates, and the inactive frame adds nothing. Reactivation
  // brings a second enable but no second create, and Destroy sends disable before destroy.
  std::vector<std::string> expected{"r.create", "r.enable", "r.start",   "r.update", "r.update",
                                    "r.disable", "r.enable", "r.disable", "r.destroy"};
  EXPECT_EQ(j.calls, expected);
}

TEST_F(NodeTest, ComponentOnInactiveNodeWaitsForActivationToBeCreated) {
  Node* root = MakeRoot();
  root->SetActive(false);
  auto* r = root->AddComponent<Recorder>(&j);
  // Disabled before activation, so activating the node delivers create alone; enable follows only
  // once the component itself is enabled.
  r->SetEnabled(false);
  EXPECT_TRUE(j.calls.empty());
  root->SetActive(true);
  EXPECT_EQ(j.calls, std::vector<std::string>{"r.create"});
  r->SetEnabled(true);
  EXPECT_EQ(j.calls.back(), "r.enable");
}

TEST_F(NodeTest, TemplateBuilderFieldsAreSetBeforeCreate) {
  struct Probe : Component {
    int value = 0;
    int seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = value; }
  };
  // The builder assigns the value after AddComponent has returned, so OnCreate has to wait until
  // the builder is done. Reading 0 would mean it ran too early, and -1 that it never ran.
  engine->GetTemplates().Register("Things/Probe", [](Node& root) { root.AddComponent<Probe>()->value = 7; });
  MakeRoot();
  Node* made = engine->GetTemplates().Instantiate("Things/Probe");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Probe");
  EXPECT_EQ(made->GetComponent<Probe>()->seenAtCreate, 7);
  EXPECT_EQ(engine->GetTemplates().Instantiate("Missing"), nullptr);
  EXPECT_TRUE(log.Has("Template not found: Missing"));
}

TEST_F(NodeTest, WorldTransformComposesAndSurvivesReparenting) {
  Node* root = MakeRoot();
  root->localPosition = {10, 0, 0};
  root->SetLocalEulerAngles({0, 90, 0});
  root->localScale = glm::vec3(2.0f);
  Node* child = root->AddChild("child");
  child->localPosition = {0, 0, 1};
  glm::vec3 world = child->Position();
  // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), a quarter turn about y
  // makes it (2, 0, 0), and adding (10, 0, 0) gives (12, 0, 0).
  EXPECT_TRUE(glm::all(glm::epsilonEqual(world, glm::vec3(12, 0, 0), 1e-4f))) << world.x << " " << world.z;
  Node* other = root->GetScene()->CreateNode("other");
  other->localPosition = {-5, 1, 0};
  // Passing true keeps the world position, so the local one must be recomputed against the new
  // parent.
  child->SetParent(other, true);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child->Position(), world, 1e-4f)));
  EXPECT_EQ(child->Parent(), other);
}

TEST_F(NodeTest, SiblingOrderAndLookups) {
  Node* root = MakeRoot();
  Node* a = root->AddChild("a");
  Node* b = root->AddChild("b");
  Node* c = b->AddChild("c");
  c->AddComponent<Component>();
  b->SetAsFirstSibling();
  EXPECT_EQ(root->Child(0), b);
  EXPECT_EQ(a->SiblingIndex(), 1);
  EXPECT_EQ(root->Find("b/c"), c);
  EXPECT_EQ(root->Find("b/x"), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Component>(), nullptr);
  b->SetActive(false);
  // The component's own node is still active itself; its inactive parent is what hides it from the
  // default search.
  EXPECT_EQ(root->GetComponentInChildren<Component>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Component>(true), nullptr);
  // The upward search starts at the node itself, so it finds the node's own component first.
  EXPECT_EQ(c->GetComponentInParent<Component>(), c->GetComponent<Component>());
}

TEST_F(NodeTest, DestroyDuringUpdateIsDeferredToFrameEnd) {
  struct SelfDestroyer : Component {
    int updates = 0;
    void OnUpdate() override {
      ++updates;
      engine::Destroy(GetNode());
      EXPECT_EQ(GetNode()->Name(), "Root");  // memory still valid in this frame
    }
  };
  Node* root = MakeRoot();
  // A Ref rather than a raw pointer, since the component is gone after the first of the three
  // frames.
  Ref<SelfDestroyer> d(root->AddComponent<SelfDestroyer>());
  Frames(3);
  EXPECT_FALSE(d);
  EXPECT_EQ(engine->UpdatingComponents(), 0u);
}

}  // namespace
