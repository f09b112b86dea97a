/*
 * Measures how the heap counters move around allocations and releases: each test takes a reading
 * first and compares later ones with it, so what the process already holds does not matter. The
 * fixture skips its tests where the build counts nothing, and the plain test at the end runs in
 * just those builds, so one side or the other is skipped. The helpers that read the counters
 * unwrap optionals and therefore rely on that skip.
 */
#include "engine/core/HeapUsage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace {

using engine::HeapUsage;

// Signed, like the readings, so that a difference below zero stays negative instead of wrapping to
// a huge value.
constexpr long long MEGABYTE = 1 << 20;

// Keeps the compiler from dropping an allocation whose block is never read.
volatile char sink;

// Throws std::bad_optional_access when nothing is counted, so a test must be behind the fixture's
// skip to call it.
long long Live() { return HeapUsage::LiveBytes().value(); }
long long Made() { return HeapUsage::Allocations().value(); }

// An alignment above the default for new makes a plain new expression pick the aligned operator
// new. The size is 256 times 4096, so no padding is added.
struct alignas(4096) PageAligned {
  char bytes[MEGABYTE];
};

class HeapUsageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!HeapUsage::Counted()) GTEST_SKIP() << "this build does not count allocations (sanitizer or no glibc)";
  }
};

TEST_F(HeapUsageTest, EveryFormOfNewIsCountedUntilItsDelete) {
  // One way to allocate paired with the delete that matches it. The lambdas capture nothing, so
  // they convert to plain function pointers.
  struct Form {
    const char* name;
    void* (*allocate)();
    void (*release)(void*);
    std::size_t alignment;
  };
  constexpr std::size_t PLAIN = alignof(std::max_align_t);
  constexpr std::size_t PAGE = 4096;
  constexpr auto ALIGN = static_cast<std::align_val_t>(PAGE);
  const Form forms[] = {
      {"new", [] { return static_cast<void*>(new char[MEGABYTE]); }, [](void* p) { delete[] static_cast<char*>(p); }, PLAIN},
      {"operator new", [] { return ::operator new(MEGABYTE); }, [](void* p) { ::operator delete(p); }, PLAIN},
      {"sized delete", [] { return ::operator new(MEGABYTE); }, [](void* p) { ::operator delete(p, MEGABYTE); }, PLAIN},
      {"array", [] { return ::operator new[](MEGABYTE); }, [](void* p) { ::operator delete[](p); }, PLAIN},
      {"sized array delete", [] { return ::operator new[](MEGABYTE); }, [](void* p) { ::operator delete[](p, MEGABYTE); }, PLAIN},
      {"nothrow", [] { return ::operator new(MEGABYTE, std::nothrow); }, [](void* p) { ::operator delete(p, std::nothrow); }, PLAIN},
      {"nothrow array", [] { return ::operator new[](MEGABYTE, std::nothrow); },
       [](void* p) { ::operator delete[](p, std::nothrow); }, PLAIN},
      {"aligned", [] { return ::operator new(MEGABYTE, ALIGN); }, [](void* p) { ::operator delete(p, ALIGN); }, PAGE},
      {"aligned array", [] { return ::operator new[](MEGABYTE, ALIGN); }, [](void* p) { ::operator delete[](p, ALIGN); }, PAGE},
      {"aligned sized delete", [] { return ::operator new(MEGABYTE, ALIGN); },
       [](void* p) { ::operator delete(p, MEGABYTE, ALIGN); }, PAGE},
      {"aligned sized array delete", [] { return ::operator new[](MEGABYTE, ALIGN); },
       [](void* p) { ::operator delete[](p, MEGABYTE, ALIGN); }, PAGE},
      {"aligned nothrow", [] { return ::operator new(MEGABYTE, ALIGN, std::nothrow); },
       [](void* p) { ::operator delete(p, ALIGN, std::nothrow); }, PAGE},
      {"aligned nothrow array", [] { return ::operator new[](MEGABYTE, ALIGN, std::nothrow); },
       [](void* p) { ::operator delete[](p, ALIGN, std::nothrow); }, PAGE},
      {"aligned type", [] { return static_cast<void*>(new PageAligned); }, [](void* p) { delete static_cast<PageAligned*>(p); }, PAGE},
  };
  for (const Form& form : forms) {
    // Read anew for each form, so a miscount in one does not spill over into the next.
    const long long before = Live();
    const long long made = Made();
    void* block = form.allocate();
    ASSERT_NE(block, nullptr) << form.name;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % form.alignment, 0u) << form.name;
    // Writing the last byte shows that the whole requested size is usable, and the volatile read
    // keeps the block from being optimized away.
    static_cast<char*>(block)[MEGABYTE - 1] = 1;
    sink = static_cast<char*>(block)[MEGABYTE - 1];
    EXPECT_EQ(Made() - made, 1) << form.name;
    const long long held = Live() - before;
    EXPECT_GE(held, MEGABYTE) << form.name;
    // Allows up to two pages for rounding and alignment: held must be at least 1048576 and below
    // 1056768.
    EXPECT_LT(held, MEGABYTE + 2 * static_cast<long long>(PAGE)) << form.name;
    form.release(block);
    // Exact on purpose: a release has to subtract just what its allocation added, whichever delete
    // is used.
    EXPECT_EQ(Live(), before) << form.name;
    EXPECT_EQ(Made() - made, 1) << form.name << ": a delete is no allocation";
  }
}

TEST_F(HeapUsageTest, ANothrowNewThatCannotBeServedReturnsNullUncounted) {
  const long long made = Made();
  // Read at run time, so the compiler sees no impossible size.
  volatile std::size_t huge = std::numeric_limits<std::size_t>::max() / 2;
  EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
  // An alignment of 64 sends this request through the aligned nothrow form.
  EXPECT_EQ(::operator new[](huge, static_cast<std::align_val_t>(64), std::nothrow), nullptr);
  EXPECT_EQ(Made(), made);
}

TEST_F(HeapUsageTest, ContainersAndOtherThreadsCount) {
  const long long before = Live();
  auto held = std::make_unique<std::vector<char>>(8 * MEGABYTE, 'x');
  std::vector<char>* other = nullptr;
  // The join comes before other is read, so the pointer written by the thread is visible here.
  std::thread([&other] { other = new std::vector<char>(4 * MEGABYTE, 'y'); }).join();
  sink = (*held)[0] + (*other)[0];
  EXPECT_GE(Live() - before, 12 * MEGABYTE);
  // A block made on one thread and freed on another leaves the count where it started.
  held.reset();
  delete other;
  // Starting a thread may itself allocate or free a little, so this allows less than 4096 bytes
  // either way instead of asking for equality.
  EXPECT_LT(Live() - before, 4096);
  EXPECT_GT(Live() - before, -4096);
}

// Does not use the fixture, whose SetUp would skip it in the very builds it is for.
TEST(HeapUsageUncountedTest, TellsThatNothingIsCounted) {
  if (HeapUsage::Counted()) GTEST_SKIP() << "this build counts";
  EXPECT_FALSE(HeapUsage::LiveBytes().has_value());
  EXPECT_FALSE(HeapUsage::Allocations().has_value());
}

}  // namespace
