/*
 * Checks the pool system from the outside: what the static Pooler hands out, what a part's pools
 * hold afterwards and what gets logged. The tests build parts from pool definitions, spawn and
 * return copies, then compare the queue with the set of copies in use. A request goes through the
 * registry to the first part that holds the key; a return goes back to the owning pool, which
 * either queues the copy or destroys it. Warning texts are compared too, so rewording a message
 * breaks tests here.
 */
#include "utils/Pooler.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "utils/Poolable.h"
#include "utils/PoolableTimed.h"
#include "utils/PoolerPart.h"

using Morvane::Utils::IPoolable;
using Morvane::Utils::PoolDefinition;
using Morvane::Utils::Pooler;
using Morvane::Utils::PoolerPart;

namespace {

class Crate : public Morvane::Utils::Poolable {
 public:
  // Shows whether a spawn really switches the copy on; a warm copy that has not yet been handed
  // out adds nothing here.
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class Explosion : public Morvane::Utils::Poolable {};

class Spark : public Morvane::Utils::PoolableTimed {};

/// Not poolable: a template without an IPoolable component.
class Plain : public engine::Component {};

class PoolerTest : public testing_support::EngineFixture {
 protected:
  // Two templates carry a folder in their name. A pool's key is only the last part, so Props/Crate
  // is spawned as Crate, while template and resource definitions need the whole name.
  PoolerTest() {
    auto& templates = engine->GetTemplates();
    templates.Register("Props/Crate", [](engine::Node& root) { root.AddComponent<Crate>(); });
    templates.Register("Explosion", [](engine::Node& root) { root.AddComponent<Explosion>(); });
    templates.Register("Spark", [](engine::Node& root) { root.AddComponent<Spark>(); });
    templates.Register("Effects/Plain", [](engine::Node& root) { root.AddComponent<Plain>(); });
    root = MakeRoot();
  }

  /// A part created with `definitions`, as a scene would set it up.
  PoolerPart* MakePart(std::vector<PoolDefinition> definitions, const std::string& name = "Pools") {
    engine::Node* node = root->AddChild(name);
    node->SetActive(false);
    auto* part = node->AddComponent<PoolerPart>();
    part->PoolDefinitions = std::move(definitions);
    node->SetActive(true);
    return part;
  }

  static PoolDefinition FromTemplate(const std::string& key, int initial, int max) {
    PoolDefinition d;
    d.templateObject = key;
    d.initialInstanceCount = initial;
    d.maxInstanceCount = max;
    return d;
  }
  static PoolDefinition FromResource(const std::string& path, int max) {
    PoolDefinition d;
    d.resource = path;
    d.maxInstanceCount = max;
    return d;
  }

  engine::Node* root = nullptr;
};

TEST_F(PoolerTest, UnknownKeyWarnsAndGivesNothing) {
  MakePart({FromTemplate("Props/Crate", 1, 2)});
  EXPECT_EQ(Pooler::Spawn<Crate>("Road_Straight", root), nullptr);
  EXPECT_TRUE(log.Has("#Pooler# Pooler does not contain Road_Straight"));
  // An empty key is no request at all.
  log.Clear();
  EXPECT_EQ(Pooler::Spawn<Crate>("", root), nullptr);
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(PoolerTest, PoolIsKeyedByTemplateNameAndStartsWithItsCopies) {
  PoolerPart* part = MakePart({FromTemplate("Props/Crate", 3, 5)});
  ASSERT_TRUE(part->HasPoolKey("Crate"));
  EXPECT_TRUE(Pooler::Contains("Crate"));
  EXPECT_FALSE(Pooler::Contains("Props/Crate"));
  EXPECT_FALSE(Pooler::Contains(""));
  EXPECT_EQ(part->FindPool("Crate")->queue.Count(), 3u);
}

// The maximum of 2 limits the queue, not the copies in use. Two spawns empty the queue and the
// third makes a new copy, so three are out at once; on return a and b fill the queue and c is
// destroyed.
TEST_F(PoolerTest, SpawnHandsOutQueuedCopiesOldestFirstThenMakesNewOnesBeyondMax) {
  PoolerPart* part = MakePart({FromTemplate("Props/Crate", 2, 2)});
  const Morvane::Utils::Pool& pool = *part->FindPool("Crate");
  IPoolable* oldest = pool.queue.At(0).item;
  IPoolable* second = pool.queue.At(1).item;

  Crate* a = Pooler::Spawn<Crate>("Crate", root);
  Crate* b = Pooler::Spawn<Crate>("Crate", root);
  Crate* c = Pooler::Spawn<Crate>("Crate", root);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(static_cast<IPoolable*>(a), oldest);
  EXPECT_EQ(static_cast<IPoolable*>(b), second);
  EXPECT_EQ(pool.spawned.size(), 3u);
  for (Crate* crate : {a, b, c}) {
    EXPECT_FALSE(crate->IsPooled());
    EXPECT_EQ(crate->PoolKey(), "Crate");
    EXPECT_EQ(crate->Name(), "Crate");
    EXPECT_TRUE(crate->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(crate->GetNode()->Parent(), root);
  }

  a->Destroy();
  b->Destroy();
  c->Destroy();  // the queue is full again: this copy goes
  EXPECT_EQ(pool.queue.Count(), 2u);
  EXPECT_TRUE(pool.spawned.empty());
  EXPECT_TRUE(a->IsPooled());
  EXPECT_FALSE(a->GetNode()->ActiveSelf());
  EXPECT_EQ(a->GetNode()->Parent(), part->GetNode());
  EXPECT_TRUE(c->GetNode()->IsDestroyed());
}

// Growths is a static count, so the test measures from a starting value instead of expecting zero.
TEST_F(PoolerTest, OnlyCopiesMadeForAnEmptyPoolCountAsGrowth) {
  MakePart({FromTemplate("Props/Crate", 2, 4)});
  const long long before = PoolerPart::Growths();  // the warm copies made at creation are not growth
  std::vector<Crate*> out;
  for (int i = 0; i < 2; ++i) out.push_back(Pooler::Spawn<Crate>("Crate", root));
  EXPECT_EQ(PoolerPart::Growths(), before) << "served warm";
  // The running total goes from before to before + 1 at the peek and to before + 2 at the
  // following spawn: the peek does not spare that spawn from making its own copy.
  ASSERT_NE(Pooler::Peek<Crate>("Crate"), nullptr);
  EXPECT_EQ(PoolerPart::Growths(), before + 1) << "a peek at an empty pool makes one";
  out.push_back(Pooler::Spawn<Crate>("Crate", root));
  EXPECT_EQ(PoolerPart::Growths(), before + 2);
  for (Crate* crate : out) crate->Destroy();
  for (int i = 0; i < 3; ++i) out[static_cast<size_t>(i)] = Pooler::Spawn<Crate>("Crate", root);
  EXPECT_EQ(PoolerPart::Growths(), before + 2) << "the returned copies serve again";
  EXPECT_EQ(Pooler::Spawn<Crate>("Missing", root), nullptr);
  EXPECT_EQ(PoolerPart::Growths(), before + 2) << "nothing made for a key no pool holds";
}

// Two crates and one explosion make 3. The third crate spawn raises that to 4, and after the
// returns the crate queue keeps its 2, which with the explosion gives 3 again.
TEST_F(PoolerTest, CopiesAliveCountQueuedAndHandedOutOverEveryPool) {
  PoolerPart* part = MakePart({FromTemplate("Props/Crate", 2, 2), FromTemplate("Explosion", 1, 1)});
  EXPECT_EQ(part->CopiesAlive(), 3u);
  Crate* a = Pooler::Spawn<Crate>("Crate", root);
  Crate* b = Pooler::Spawn<Crate>("Crate", root);
  Crate* c = Pooler::Spawn<Crate>("Crate", root);
  ASSERT_TRUE(a && b && c);
  // Handed out copies count as well as queued ones: the third was made beyond the queue.
  EXPECT_EQ(part->CopiesAlive(), 4u);
  for (Crate* crate : {a, b, c}) crate->Destroy();
  // The queue keeps two; the copy beyond its maximum is gone.
  EXPECT_EQ(part->CopiesAlive(), 3u);
}

TEST_F(PoolerTest, SpawnedCopyIsResetUnderItsNewParent) {
  MakePart({FromTemplate("Props/Crate", 1, 2)});
  engine::Node* container = root->AddChild("Container");
  container->localPosition = {5, 0, 0};
  Crate* crate = Pooler::Spawn<Crate>("Crate", container);
  crate->GetNode()->localPosition = {1, 2, 3};
  crate->GetNode()->localScale = {2, 2, 2};
  crate->GetNode()->SetLocalEulerAngles({0, 90, 0});
  crate->Destroy();

  Crate* again = Pooler::Spawn<Crate>("Crate", container);
  ASSERT_EQ(again, crate);
  EXPECT_EQ(again->GetNode()->Parent(), container);
  EXPECT_EQ(again->GetNode()->localPosition, glm::vec3(0.0f));
  EXPECT_EQ(again->GetNode()->localScale, glm::vec3(1.0f));
  EXPECT_EQ(again->GetNode()->localRotation, glm::quat(1, 0, 0, 0));
  // One enable per spawn: 1 for the first use, 2 after the second.
  EXPECT_EQ(again->enables, 2);
}

TEST_F(PoolerTest, ReturningTwiceWarnsAndChangesNothing) {
  // Starting with no copies, the first spawn makes one. Its return leaves 1 in the queue, and a
  // second return must not add the same copy again, or two users could be given it.
  PoolerPart* part = MakePart({FromTemplate("Props/Crate", 0, 3)});
  Crate* crate = Pooler::Spawn<Crate>("Crate", root);
  crate->Destroy();
  log.Clear();
  crate->Destroy();
  EXPECT_TRUE(log.Has("#Pooler# Item already despawned " + crate->ToString()));
  EXPECT_EQ(part->FindPool("Crate")->queue.Count(), 1u);

  Pooler::Despawn(nullptr);
  EXPECT_TRUE(log.Has("#Pooler# Item already despawned "));
}

TEST_F(PoolerTest, ReturningAnObjectWithoutKeyWarns) {
  MakePart({FromTemplate("Props/Crate", 0, 3)});
  // Added straight to a node, this crate never came from a pool and has no key, so its return has
  // nowhere to go.
  auto* loose = root->AddChild("Loose")->AddComponent<Crate>();
  loose->Destroy();
  EXPECT_TRUE(log.Has("#Pooler# KeyPool is null or empty: " + loose->ToString()));
}

// Both parts hold Crate, and the one registered first serves it. Explosion exists only in the
// second, so the search has to go on past the first part.
TEST_F(PoolerTest, FirstRegisteredPartThatHoldsTheKeyServes) {
  PoolerPart* first = MakePart({FromTemplate("Props/Crate", 1, 2)}, "First");
  PoolerPart* second = MakePart({FromTemplate("Props/Crate", 1, 2), FromTemplate("Explosion", 1, 1)}, "Second");
  Crate* crate = Pooler::Spawn<Crate>("Crate", root);
  EXPECT_EQ(first->FindPool("Crate")->spawned.size(), 1u);
  EXPECT_EQ(second->FindPool("Crate")->spawned.size(), 0u);
  EXPECT_NE(Pooler::Spawn<Explosion>("Explosion", root), nullptr);

  // A destroyed part is skipped.
  crate->Destroy();
  // No frame runs between the destruction and the next spawn, so the part has to be passed over at
  // once, not only after it has left the registry.
  engine::Destroy(first->GetNode());
  Pooler::Spawn<Crate>("Crate", root);
  EXPECT_EQ(second->FindPool("Crate")->spawned.size(), 1u);
}

// The second registration warns but still adds an entry, so the list grows to before + 1.
// Unregistering removes one entry only, which leaves the part listed once.
TEST_F(PoolerTest, PartRegisteredTwiceIsListedTwiceAndUnregisteredOnce) {
  PoolerPart* part = MakePart({});
  const size_t before = Pooler::Poolers().size();
  Pooler::RegisterPooler(part);
  EXPECT_TRUE(log.Has("#Pooler# Cannot register pooler to poolermanager. It is already registered"));
  EXPECT_EQ(Pooler::Poolers().size(), before + 1);
  Pooler::UnregisterPooler(part);
  EXPECT_EQ(Pooler::Poolers().size(), before);
}

TEST_F(PoolerTest, DestroyedPartLeavesTheRegistry) {
  PoolerPart* part = MakePart({FromTemplate("Props/Crate", 1, 1)});
  engine::Destroy(part->GetNode());
  Frames(1);
  EXPECT_FALSE(Pooler::Contains("Crate"));
  for (const auto& ref : Pooler::Poolers()) EXPECT_TRUE(ref);
}

// The registry's typed spawn asks for the bare type name, which matches the pool key Explosion.
// The part's own typed spawn asks for the name with its namespace, which no pool here has, so it
// gives null and warns.
TEST_F(PoolerTest, TypedRegistrySpawnUsesShortNamePartSpawnUsesFullName) {
  PoolerPart* part = MakePart({FromTemplate("Explosion", 1, 1)});
  EXPECT_TRUE(Pooler::Contains<Explosion>());
  Explosion* viaRegistry = Pooler::Spawn<Explosion>(root);
  ASSERT_NE(viaRegistry, nullptr);
  viaRegistry->Destroy();

  log.Clear();
  EXPECT_EQ(part->Spawn<Explosion>(root), nullptr);
  EXPECT_TRUE(log.Has("Pooler does not contain " + PoolerPart::FullTypeName(typeid(Explosion))));
  EXPECT_NE(PoolerPart::FullTypeName(typeid(Explosion)).find("::Explosion"), std::string::npos);
}

// The copy is a Crate, not an Explosion. A mismatch must leave it in the queue and out of the set
// in use, or it would be lost to later spawns.
TEST_F(PoolerTest, SpawnAsWrongTypeGivesNothingAndKeepsTheCopyPooled) {
  PoolerPart* part = MakePart({FromTemplate("Props/Crate", 1, 2)});
  EXPECT_EQ(Pooler::Spawn<Explosion>("Crate", root), nullptr);
  EXPECT_TRUE(part->FindPool("Crate")->spawned.empty());
  EXPECT_EQ(part->FindPool("Crate")->queue.Count(), 1u);
}

TEST_F(PoolerTest, PeekShowsTheNextCopyWithoutTakingIt) {
  PoolerPart* part = MakePart({FromTemplate("Props/Crate", 1, 2)});
  Crate* peeked = Pooler::Peek<Crate>("Crate");
  ASSERT_NE(peeked, nullptr);
  EXPECT_TRUE(peeked->IsPooled());
  EXPECT_EQ(part->FindPool("Crate")->queue.Count(), 1u);
  EXPECT_EQ(Pooler::Spawn<Crate>("Crate", root), peeked);
  log.Clear();
  EXPECT_EQ(Pooler::Peek<Crate>("Missing"), nullptr);
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(PoolerTest, TrackerIsToldOnAttachAndOnReturn) {
  MakePart({FromTemplate("Props/Crate", 1, 2)});
  std::vector<bool> calls;
  Crate* crate = Pooler::Spawn<Crate>("Crate", root, [&](IPoolable*, bool track) { calls.push_back(track); });
  EXPECT_EQ(calls, std::vector<bool>{true});
  crate->Remove();
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  // Detached on return: the next cycle without a tracker calls nothing.
  Pooler::Spawn<Crate>("Crate", root)->Destroy();
  EXPECT_EQ(calls.size(), 2u);
}

// The key comes from the last part of the resource path, so the pool exists from the start while
// its template is loaded only by the first spawn.
TEST_F(PoolerTest, ResourcePoolLoadsItsTemplateOnFirstSpawn) {
  PoolerPart* part = MakePart({FromResource("Props/Crate", 1)});
  ASSERT_TRUE(part->HasPoolKey("Crate"));
  EXPECT_FALSE(part->FindPool("Crate")->poolTemplate.Alive());
  Crate* crate = Pooler::Spawn<Crate>("Crate", root);
  ASSERT_NE(crate, nullptr);
  EXPECT_TRUE(log.Has("Loaded poolable object from resources: Props/Crate"));
  EXPECT_TRUE(part->FindPool("Crate")->poolTemplate.Alive());
}

// With a maximum of 0 the returned copy is destroyed and the template is released with it. The
// load message therefore appears twice over two spawns.
TEST_F(PoolerTest, ResourcePoolKeepingNothingLetsGoOfItsTemplate) {
  PoolerPart* part = MakePart({FromResource("Props/Crate", 0)});
  Crate* crate = Pooler::Spawn<Crate>("Crate", root);
  crate->Destroy();
  EXPECT_TRUE(crate->GetNode()->IsDestroyed());
  EXPECT_FALSE(part->FindPool("Crate")->poolTemplate.Alive());
  // The next spawn loads it again.
  EXPECT_NE(Pooler::Spawn<Crate>("Crate", root), nullptr);
  EXPECT_EQ(log.Count("Loaded poolable object from resources: Props/Crate"), 2);
}

// The failures come at the spawn: one path has no template behind it, the other loads one that has
// no poolable component.
TEST_F(PoolerTest, ResourceFailuresAreWarnings) {
  MakePart({FromResource("Props/Missing", 2), FromResource("Effects/Plain", 2)});
  EXPECT_EQ(Pooler::Spawn<Crate>("Missing", root), nullptr);
  EXPECT_TRUE(log.Has("Cannot load poolable object from resources: Props/Missing"));
  EXPECT_EQ(Pooler::Spawn<Crate>("Plain", root), nullptr);
  EXPECT_TRUE(log.Has("Object is not poolable object: Effects/Plain"));
}

TEST_F(PoolerTest, CreatePoolRefusesEmptyAndDuplicateKeys) {
  PoolerPart* part = MakePart({FromTemplate("Props/Crate", 0, 1), FromTemplate("Effects/Plain", 0, 1)});
  EXPECT_FALSE(part->HasPoolKey("Plain"));  // no poolable component: no pool
  // The key is again the last part of the name, so Other/Crate collides with the existing Crate
  // pool. A null template is no reason to refuse: the last call passes one as well and succeeds.
  EXPECT_FALSE(part->CreatePool(nullptr, "", "", 0, 1));
  EXPECT_FALSE(part->CreatePool(nullptr, "", "Other/Crate", 0, 1));
  EXPECT_TRUE(part->CreatePool(nullptr, "", "Explosion", 0, 1));
}

TEST_F(PoolerTest, UnknownTemplateObjectIsReportedAndMakesNoPool) {
  PoolerPart* part = MakePart({FromTemplate("Roads/Missing", 2, 2)});
  EXPECT_FALSE(part->HasPoolKey("Missing"));
  EXPECT_TRUE(log.Has("Pool template not found: Roads/Missing"));
}

TEST_F(PoolerTest, AddToPoolMakesASmallPoolFromATemplate) {
  PoolerPart* part = MakePart({});
  EXPECT_FALSE(part->AddToPool(""));
  EXPECT_FALSE(part->AddToPool("Effects/Plain"));
  EXPECT_TRUE(log.Has("No IPoolable implementation found: Plain"));
  // Only the successful call leaves a definition behind, so the list holds 1 after two refusals,
  // and the new pool's maximum is 3.
  ASSERT_TRUE(part->AddToPool("Explosion"));
  EXPECT_EQ(part->FindPool("Explosion")->maxCount, 3);
  EXPECT_EQ(part->PoolDefinitions.size(), 1u);
}

TEST_F(PoolerTest, DestroyPoolRemovesItsQueuedCopies) {
  PoolerPart* part = MakePart({FromTemplate("Props/Crate", 2, 2)});
  IPoolable* queued = part->FindPool("Crate")->queue.At(0).item;
  part->DestroyPool("Crate");
  EXPECT_FALSE(part->HasPoolKey("Crate"));
  EXPECT_TRUE(queued->SceneObject()->IsDestroyed());
}

TEST_F(PoolerTest, CopyDestroyedWhileHandedOutIsNeverHandedOutAgain) {
  MakePart({FromTemplate("Props/Crate", 1, 2)});
  Crate* crate = Pooler::Spawn<Crate>("Crate", root);
  // The crate is returned first, so its entry is in the queue when its node is destroyed. The next
  // spawn has to pass over that dead entry and give a live copy.
  crate->Destroy();
  engine::Destroy(crate->GetNode());  // e.g. its container went with the scene
  Frames(1);
  Crate* fresh = Pooler::Spawn<Crate>("Crate", root);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyed());
}

TEST_F(PoolerTest, DestroyPoolableReturnsEveryEntryAndClears) {
  PoolerPart* part = MakePart({FromTemplate("Props/Crate", 0, 5)});
  // The null in the middle must be passed over: two copies reach the queue, and the list is
  // emptied. The single-pointer form below also resets the caller's pointer; the queue goes 2, 1,
  // 2 as that copy leaves and returns.
  std::vector<Crate*> list{Pooler::Spawn<Crate>("Crate", root), nullptr, Pooler::Spawn<Crate>("Crate", root)};
  Pooler::DestroyPoolable(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(part->FindPool("Crate")->queue.Count(), 2u);

  Crate* single = Pooler::Spawn<Crate>("Crate", root);
  Pooler::DestroyPoolable(single);
  EXPECT_EQ(single, nullptr);
  EXPECT_EQ(part->FindPool("Crate")->queue.Count(), 2u);
}

TEST_F(PoolerTest, TimedCopyReturnsAfterItsDelayInRealTime) {
  PoolerPart* part = MakePart({FromTemplate("Spark", 0, 2)});
  // With the scale at 0 scaled time stands still, so the delay can only run out in real time. 20
  // frames of 0.02 s reach 0.4 s, 6 more reach 0.52 s, just past the 0.5 s delay.
  engine::Time::SetTimeScale(0.0f);
  Spark* spark = Pooler::Spawn<Spark>("Spark", root);
  spark->Init(0.5f);
  Frames(20, 0.02f);  // 0.4 s
  EXPECT_FALSE(spark->IsPooled());
  Frames(6, 0.02f);
  EXPECT_TRUE(spark->IsPooled());
  EXPECT_EQ(part->FindPool("Spark")->queue.Count(), 1u);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(PoolerTest, TimedCopyReturnsOnTimeWhateverItsActivationAndTheTimeScale) {
  struct Case {
    const char* what;
    bool hideContainer;
    bool hideCopy;
    float timeScale;
  };
  const Case cases[] = {
      {"container hidden", true, false, 1.0f},
      {"copy hidden", false, true, 1.0f},
      {"time stopped", false, false, 0.0f},
      {"container hidden, time stopped", true, false, 0.0f},
      {"time doubled", false, false, 2.0f},
  };
  PoolerPart* part = MakePart({FromTemplate("Spark", 0, 8)});
  for (const Case& c : cases) {
    engine::Node* container = root->AddChild("Effects");
    Spark* spark = Pooler::Spawn<Spark>("Spark", container);
    ASSERT_NE(spark, nullptr) << c.what;
    spark->Init(0.5f);
    engine::Time::SetTimeScale(c.timeScale);
    if (c.hideContainer) container->SetActive(false);
    if (c.hideCopy) spark->GetNode()->SetActive(false);
    Frames(20, 0.02f);  // 0.4 s of real time
    EXPECT_FALSE(spark->IsPooled()) << c.what;
    Frames(6, 0.02f);
    EXPECT_TRUE(spark->IsPooled()) << c.what;
    engine::Time::SetTimeScale(1.0f);
    // The spark has moved back under the part by now, so it survives its container and serves the
    // next row. That is why one copy is enough for all five rows and the queue ends at 1.
    engine::Destroy(container);
  }
  EXPECT_EQ(part->FindPool("Spark")->queue.Count(), 1u);
  EXPECT_FALSE(log.HasFragment("already despawned"));
}

TEST_F(PoolerTest, TimedCopyReturnedEarlyCancelsItsDelayedReturn) {
  MakePart({FromTemplate("Spark", 0, 2)});
  Spark* spark = Pooler::Spawn<Spark>("Spark", root);
  spark->Init(0.1f);
  spark->Destroy();
  // Handed out again before the old delay would have run out: it must stay out.
  Spark* again = Pooler::Spawn<Spark>("Spark", root);
  ASSERT_EQ(again, spark);
  // 30 frames make 0.6 s, far beyond the old 0.1 s delay, so a leftover timer would have returned
  // the copy by now.
  Frames(30, 0.02f);
  EXPECT_FALSE(again->IsPooled());
  EXPECT_FALSE(log.HasFragment("already despawned"));
}

}  // namespace
