#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Event;

namespace {

struct Listener {
  std::vector<int>* out;
  int id;
  Event<int>* event = nullptr;
  void Handle(int v) { out->push_back(id * 100 + v); }
  void RemoveSelf(int v) {
    out->push_back(id * 100 + v);
    event->Remove(this, &Listener::RemoveSelf);
  }
};

TEST(EventTest, CallsInSubscriptionOrderAndIgnoresDuplicates) {
  std::vector<int> out;
  Listener a{&out, 1}, b{&out, 2};
  Event<int> e;
  e.Add(&a, &Listener::Handle);
  e.Add(&b, &Listener::Handle);
  e.Add(&a, &Listener::Handle);
  e.Invoke(5);
  EXPECT_EQ(out, (std::vector<int>{105, 205}));
  EXPECT_EQ(e.Count(), 2u);
  e.Remove(&a, &Listener::Handle);
  out.clear();
  e.Invoke(1);
  EXPECT_EQ(out, (std::vector<int>{201}));
}

TEST(EventTest, RemovalDuringInvokeIsSafeAndAdditionsWaitForTheNextCall) {
  std::vector<int> out;
  Event<int> e;
  Listener a{&out, 1, &e}, b{&out, 2, &e};
  e.Add(&a, &Listener::RemoveSelf);
  e.Add(&out, [&](int) { e.Add(&b, &Listener::Handle); });
  e.Invoke(0);
  EXPECT_EQ(out, (std::vector<int>{100}));
  out.clear();
  e.Invoke(1);
  EXPECT_EQ(out, (std::vector<int>{201}));
}

TEST(EventTest, RemoveAllDropsEveryHandlerOfAnOwner) {
  int calls = 0;
  Event<> e;
  int ownerA = 0, ownerB = 0;
  e.Add(&ownerA, [&] { ++calls; });
  e.Add(&ownerA, [&] { ++calls; });
  e.Add(&ownerB, [&] { calls += 10; });
  e.RemoveAll(&ownerA);
  e.Invoke();
  EXPECT_EQ(calls, 10);
}

}  // namespace
