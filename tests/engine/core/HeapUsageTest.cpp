#include "engine/core/HeapUsage.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace {

using engine::HeapUsage;

constexpr long long MEGABYTE = 1 << 20;

// Keeps the compiler from dropping an allocation whose block is never read.
volatile char sink;

long long Live() { return HeapUsage::LiveBytes().value(); }

class HeapUsageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HeapUsage::Counted()) GTEST_SKIP() << "this build does not count allocations (sanitizer or no glibc)";
  }
};

TEST_F(HeapUsageTest, EveryFormOfNewIsCountedUntilItsDelete) {
  struct Form {
    const char* name;
    void* (*allocate)();
    void (*release)(void*);
  };
  const Form forms[] = {
      {"new", [] { return static_cast<void*>(new char[MEGABYTE]); }, [](void* p) { delete[] static_cast<char*>(p); }},
      {"operator new", [] { return ::operator new(MEGABYTE); }, [](void* p) { ::operator delete(p); }},
      {"sized delete", [] { return ::operator new(MEGABYTE); }, [](void* p) { ::operator delete(p, MEGABYTE); }},
      {"nothrow", [] { return ::operator new(MEGABYTE, std::nothrow); }, [](void* p) { ::operator delete(p, std::nothrow); }},
      {"nothrow array", [] { return ::operator new[](MEGABYTE, std::nothrow); }, [](void* p) { ::operator delete[](p); }},
  };
  for (const Form& form : forms) {
    const long long before = Live();
    void* block = form.allocate();
    ASSERT_NE(block, nullptr) << form.name;
    static_cast<char*>(block)[MEGABYTE - 1] = 1;
    sink = static_cast<char*>(block)[MEGABYTE - 1];
    const long long held = Live() - before;
    EXPECT_GE(held, MEGABYTE) << form.name;
    EXPECT_LT(held, MEGABYTE + 4096) << form.name;
    form.release(block);
    EXPECT_EQ(Live(), before) << form.name;
  }
}

TEST_F(HeapUsageTest, ContainersAndOtherThreadsCount) {
  const long long before = Live();
  auto held = std::make_unique<std::vector<char>>(8 * MEGABYTE, 'x');
  std::vector<char>* other = nullptr;
  std::thread([&other] { other = new std::vector<char>(4 * MEGABYTE, 'y'); }).join();
  sink = (*held)[0] + (*other)[0];
  EXPECT_GE(Live() - before, 12 * MEGABYTE);
  // A block made on one thread and freed on another leaves the count where it started.
  held.reset();
  delete other;
  EXPECT_LT(Live() - before, 4096);
  EXPECT_GT(Live() - before, -4096);
}

TEST(HeapUsageUncountedTest, TellsThatNothingIsCounted) {
  if (HeapUsage::Counted()) GTEST_SKIP() << "this build counts";
  EXPECT_FALSE(HeapUsage::LiveBytes().has_value());
}

}  // namespace
