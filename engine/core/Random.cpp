/*
 * Produces random numbers from one process-wide state. A seed is stretched into four words, each
 * draw advances them, and the float and integer helpers each consume exactly one raw draw, so the
 * order of calls decides every result.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// xoshiro128** with a splitmix64 seeding: small, fast and identical everywhere.
struct State {
  uint32_t s[4];
};

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

State Seeded(uint32_t seed) {
  uint64_t x = seed;
  State st;
  // The two outputs always differ, since the mixing is one-to-one and x has moved on. The state is
  // therefore never all zero, from which the generator could not leave.
  uint64_t a = SplitMix(x), b = SplitMix(x);
  st.s[0] = static_cast<uint32_t>(a);
  st.s[1] = static_cast<uint32_t>(a >> 32);
  st.s[2] = static_cast<uint32_t>(b);
  st.s[3] = static_cast<uint32_t>(b >> 32);
  return st;
}

State& Current() {
  static State state = Seeded(0x6761u);
  return state;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::InitState(uint32_t seed) { Current() = Seeded(seed); }

uint32_t Random::NextUInt() {
  uint32_t* s = Current().s;
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
  // Taken before s[1] changes; the xor steps below also depend on their order.
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can occur.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the full int range overflows int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Scales the draw by multiply and shift: for Range(10, 16) the span is 6, so a draw of
  // 0x80000000 gives 3 and returns 13.
  return static_cast<int>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

}  // namespace engine
