// The guarded change operations of a counted resource.

#include "model/Resource.h"

#include <climits>
#include <functional>

#include <gtest/gtest.h>

namespace {

// One row of the test table. The amounts are checked twice against expectedAmount: inside the
// listener while the change is being reported, and again after the call returns.
struct Operation {
  const char* name;
  int start;
  std::function<bool(Resource&)> apply;  // returns the operation's result (true for void ones)
  bool expectedResult;
  int expectedAmount;
  // True stands for exactly one event and false for none, so an operation that reports the same
  // change twice fails as well.
  bool expectEvent;
};

class ResourceOperationTest : public ::testing::TestWithParam<Operation> {};

// Runs one row against a fresh resource. The listener captures locals by reference, which works
// because the resource that holds it ends with the same test body.
TEST_P(ResourceOperationTest, ChangesAndEventsFollowTheGuards) {
  const Operation& op = GetParam();
  Resource resource(Resource::Type::COINS, op.start);
  int events = 0;
  resource.OnChanged.Add(this, [&](Resource& changed) {
    EXPECT_EQ(&changed, &resource);
    EXPECT_EQ(changed.amount, op.expectedAmount) << "listeners see the new amount";
    ++events;
  });
  EXPECT_EQ(op.apply(resource), op.expectedResult);
  EXPECT_EQ(resource.amount, op.expectedAmount);
  EXPECT_EQ(events, op.expectEvent ? 1 : 0);
}

using C = Resource::Condition;
// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only letters, digits or underscores. Two groups of rows are easy to misread. An accepted call
// raises its event even when the amount stays the same: IfHigherEqual sets 5 on 5, and SpendZero
// takes 0 from 3. And Spend compares with the current amount, so spending 0 from -2 is refused
// while spending 0 from 3 succeeds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceOperationTest,
    ::testing::Values(
        Operation{"AddGoesNegative", 2, [](Resource& r) { r.AddAmount(-5); return true; }, true, -3, true},
        Operation{"AddSaturates", INT_MAX - 1, [](Resource& r) { r.AddAmount(10); return true; }, true, INT_MAX, true},
        Operation{"AddClampedHigh", 8, [](Resource& r) { r.AddAmount(5, 0, 10); return true; }, true, 10, true},
        Operation{"AddClampedLow", 2, [](Resource& r) { r.AddAmount(-5, 0, 10); return true; }, true, 0, true},
        Operation{"OverrideLower", 9, [](Resource& r) { return r.SetAmount(1, C::OVERRIDE); }, true, 1, true},
        Operation{"IfHigherEqual", 5, [](Resource& r) { return r.SetAmount(5, C::IF_HIGHER); }, true, 5, true},
        Operation{"IfHigherBelow", 6, [](Resource& r) { return r.SetAmount(5, C::IF_HIGHER); }, false, 6, false},
        Operation{"IfHigherAbove", 4, [](Resource& r) { return r.SetAmount(5, C::IF_HIGHER); }, true, 5, true},
        Operation{"IfLowerEqual", 5, [](Resource& r) { return r.SetAmount(5, C::IF_LOWER); }, true, 5, true},
        Operation{"IfLowerAbove", 4, [](Resource& r) { return r.SetAmount(5, C::IF_LOWER); }, false, 4, false},
        Operation{"IfLowerBelow", 6, [](Resource& r) { return r.SetAmount(5, C::IF_LOWER); }, true, 5, true},
        Operation{"SpendZero", 3, [](Resource& r) { return r.Spend(0); }, true, 3, true},
        Operation{"SpendNegative", 3, [](Resource& r) { return r.Spend(-1); }, false, 3, false},
        Operation{"SpendAll", 3, [](Resource& r) { return r.Spend(3); }, true, 0, true},
        Operation{"SpendTooMuch", 3, [](Resource& r) { return r.Spend(4); }, false, 3, false},
        Operation{"SpendFromDebt", -2, [](Resource& r) { return r.Spend(0); }, false, -2, false},
        Operation{"Dispatch", 7, [](Resource& r) { r.DispatchChange(); return true; }, true, 7, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two listeners under different keys show that Destroy drops them all, not just those of one
// owner. The amount itself stays usable: adding 1 to 1 gives 2, with no event counted.
TEST(ResourceTest, DestroyRemovesEveryListener) {
  Resource resource(Resource::Type::LEVEL, 1);
  int events = 0;
  resource.OnChanged.Add(&events, [&](Resource&) { ++events; });
  resource.OnChanged.Add(&resource, [&](Resource&) { ++events; });
  resource.Destroy();
  resource.AddAmount(1);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(resource.amount, 2);
}

}  // namespace
