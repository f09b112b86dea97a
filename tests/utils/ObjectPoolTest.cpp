/*
 * Checks that pools hand back the very objects released to them, by comparing addresses, and that
 * the counters and callbacks keep step. ListPool is used through static calls, so each list taken
 * is released again.
 */
#include "utils/ObjectPool.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "utils/ListPool.h"

using Morvane::Utils::ListPool;
using Morvane::Utils::ObjectPool;

namespace {

TEST(ObjectPoolTest, ReusesReleasedElementsAndCounts) {
  int gets = 0, releases = 0;
  ObjectPool<std::string> pool([&](std::string&) { ++gets; }, [&](std::string&) { ++releases; });
  std::string& a = pool.Get();
  std::string& b = pool.Get();
  EXPECT_NE(&a, &b);
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(pool.countActive(), 2);
  pool.Release(a);
  EXPECT_EQ(pool.countInactive(), 1);
  // The released element comes back before a new one is made: three gets and one release, yet only
  // two elements exist.
  EXPECT_EQ(&pool.Get(), &a);
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(gets, 3);
  EXPECT_EQ(releases, 1);
}

TEST(ObjectPoolTest, ReleasingTheLastReleasedElementAgainLogsAnError) {
  testing_support::LogCapture log;
  ObjectPool<int> pool;
  int& element = pool.Get();
  pool.Release(element);
  pool.Release(element);
  EXPECT_TRUE(log.Has("Internal error. Trying to destroy object that is already released to pool."));
  // Stacked once only: the next two gets hand out two different elements.
  int& first = pool.Get();
  int& second = pool.Get();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(pool.countAll(), 2);
}

TEST(ListPoolTest, ListsComeBackEmptyWithTheirCapacity) {
  std::vector<int>& list = ListPool<int>::Get();
  list.assign({1, 2, 3});
  const size_t capacity = list.capacity();
  ListPool<int>::Release(&list);
  std::vector<int>& again = ListPool<int>::Get();
  EXPECT_EQ(&again, &list);
  EXPECT_TRUE(again.empty());
  // The list was cleared but kept its storage, so refilling it to the same size needs no
  // allocation.
  EXPECT_EQ(again.capacity(), capacity);
  ListPool<int>::Release(again);
  ListPool<int>::Release(nullptr);  // ignored
}

}  // namespace
