/*
 * Checks that a pool handle is bound to one use of a pooled copy and not merely to its address.
 * The fixture gives each test a pool with a single warm copy, so returning it and spawning again
 * brings back the same pointer while an old handle is still around. Each case runs for a scene
 * object and an interface object, and the later ones repeat the check through a list of handles.
 */
#include "utils/PoolHandle.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"
#include "utils/Poolable.h"
#include "utils/PoolableUI.h"
#include "utils/PoolHandleList.h"
#include "utils/Pooler.h"
#include "utils/PoolerPart.h"

using Morvane::Utils::PoolDefinition;
using Morvane::Utils::PoolHandle;
using Morvane::Utils::PoolHandleList;
using Morvane::Utils::Pooler;
using Morvane::Utils::PoolerPart;

namespace {

class Crate : public Morvane::Utils::Poolable {};
class Panel : public Morvane::Utils::PoolableUI {};

// A pool of one copy each for a scene object and an interface object, so every spawn after the
// first gives back the very same copy at the same address.
template <class T>
class PoolHandleTest : public testing_support::EngineFixture {
 protected:
  PoolHandleTest() {
    engine->GetTemplates().Register("Crate", [](engine::Node& n) { n.AddComponent<Crate>(); });
    engine->GetTemplates().Register("Panel", [](engine::Node& n) { n.AddComponent<Panel>(); });
    root = MakeRoot();
    engine::Node* node = root->AddChild("Pools");
    // The part is added while its node is inactive, so its definition is in place before it is
    // first switched on.
    node->SetActive(false);
    auto* part = node->AddComponent<PoolerPart>();
    PoolDefinition definition;
    // The type's short name serves as the template name and is also the key the typed spawn asks
    // for.
    definition.templateObject = engine::ShortTypeName<T>();
    definition.initialInstanceCount = 1;
    definition.maxInstanceCount = 1;
    part->PoolDefinitions.push_back(definition);
    node->SetActive(true);
  }
  T* Spawn() { return Pooler::Spawn<T>(root); }

  engine::Node* root = nullptr;
};

using Pooled = testing::Types<Crate, Panel>;
TYPED_TEST_SUITE(PoolHandleTest, Pooled);

TYPED_TEST(PoolHandleTest, ResolvesOnlyDuringTheUseItWasTakenIn) {
  TypeParam* first = this->Spawn();
  ASSERT_NE(first, nullptr);
  const PoolHandle<TypeParam> handle(first);
  EXPECT_EQ(handle.Get(), first);

  first->Destroy();
  EXPECT_FALSE(handle) << "given back to the pool";

  TypeParam* second = this->Spawn();
  ASSERT_EQ(second, first) << "the pool hands the same copy out again at the same address";
  EXPECT_EQ(handle.Get(), nullptr) << "an old handle must not reach the new use";
  const PoolHandle<TypeParam> fresh(second);
  EXPECT_EQ(fresh.Get(), second);
}

// The engine destroys the node directly here, without a return to the pool first. The handle has
// to read empty both straight after the call and once a frame has run.
TYPED_TEST(PoolHandleTest, ReadsEmptyOnceTheEngineDestroysTheObject) {
  TypeParam* object = this->Spawn();
  ASSERT_NE(object, nullptr);
  const PoolHandle<TypeParam> handle(object);
  engine::Destroy(object->GetNode());
  EXPECT_FALSE(handle);
  this->Frames(1);
  EXPECT_FALSE(handle);
}

TYPED_TEST(PoolHandleTest, AnEmptyHandleStaysEmpty) {
  const PoolHandle<TypeParam> none;
  const PoolHandle<TypeParam> null(nullptr);
  EXPECT_FALSE(none);
  EXPECT_EQ(null.Get(), nullptr);
}

TYPED_TEST(PoolHandleTest, AListPassesOverAnEntryWhoseCopyThePoolHandedOutAgain) {
  TypeParam* first = this->Spawn();
  ASSERT_NE(first, nullptr);
  PoolHandleList<TypeParam> list;
  list.push_back(first);
  first->Destroy();
  TypeParam* reused = this->Spawn();
  ASSERT_EQ(reused, first) << "the same copy at the same address, now someone else's";

  // A stale entry keeps its place: the size stays 1 and index 0 reads null, while iteration skips
  // it.
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], nullptr);
  std::vector<TypeParam*> walked;
  for (TypeParam* object : list) walked.push_back(object);
  EXPECT_TRUE(walked.empty());

  list.DestroyAll();
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(reused->IsPooled()) << "the new use is not the list's to end";
}

TYPED_TEST(PoolHandleTest, AListWalksAndEndsItsLiveEntriesInOrder) {
  TypeParam* a = this->Spawn();
  TypeParam* b = this->Spawn();  // the pool grows past its one copy
  TypeParam* c = this->Spawn();
  ASSERT_TRUE(a && b && c);
  PoolHandleList<TypeParam> list;
  for (TypeParam* object : {a, b, c}) list.push_back(object);
  b->Destroy();
  std::vector<TypeParam*> walked;
  for (TypeParam* object : list) walked.push_back(object);
  EXPECT_EQ(walked, (std::vector<TypeParam*>{a, c}));

  // b's dead entry still holds a place, so erasing a leaves two entries and c sits at index 1.
  list.EraseAt(0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1], c);
  // b already fills the one queue place, so c can be destroyed instead of kept; the handle tells
  // that the use ended without reading c.
  const PoolHandle<TypeParam> lastUse(c);
  list.DestroyAll();
  EXPECT_FALSE(lastUse) << "the live entry went back to the pool";
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(a->PoolGeneration(), 0u) << "an erased entry is no longer the list's";
}

}  // namespace
