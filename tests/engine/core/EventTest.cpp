#include <gtest/gtest.h>

#include <cstring>
#include <memory>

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

TEST(EventTest, AHandlerThatSubscribesManyOthersKeepsRunningOnItsOwnState) {
  struct Context {
    Event<int> event;
    std::vector<Listener> listeners;
    int after = 0;
  } ctx;
  std::vector<int> seen;
  for (int i = 0; i < 64; ++i) ctx.listeners.push_back({&seen, i + 1});
  // Two small captures: the closure lives inside the handler entry itself and is read again
  // after the subscriptions that grow the list.
  const int mark = 7;
  ctx.event.Add(&seen, [c = &ctx, mark](int) {
    for (Listener& l : c->listeners) c->event.Add(&l, &Listener::Handle);
    // Hand any storage the list gave up straight back out, written over, so that reading it
    // would show here and not only under a sanitizer.
    std::vector<std::unique_ptr<char[]>> reuse;
    for (size_t n = 16; n <= 8192; n += 16) {
      reuse.emplace_back(new char[n]);
      std::memset(reuse.back().get(), 0x5A, n);
    }
    c->after = mark;
  });
  ctx.event.Invoke(0);
  EXPECT_EQ(ctx.after, 7);
  EXPECT_TRUE(seen.empty());  // handlers added during a call wait for the next one
  ctx.event.Invoke(1);
  ASSERT_EQ(seen.size(), 64u);
  EXPECT_EQ(seen.front(), 101);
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
