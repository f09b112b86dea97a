/*
 * Turns a string of bytes into a hexadecimal SHA-1 or MD5 digest. ForEachBlock pads the message
 * and feeds it block by block to a compress function, which folds each block into the running
 * state h; the final h is then split into bytes for Hex. The two digests differ in byte order
 * throughout: SHA-1 reads words and writes its result most significant byte first, MD5 least
 * significant first.
 */
#include "engine/core/Digest.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
using Block = std::array<uint8_t, 64>;

// Needs bits from 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
uint32_t RotateLeft(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// Both digests eat 64-byte blocks: the message, a 0x80 byte, zeros up to 56 bytes into the last
// block, then the message length in bits as 8 bytes (big-endian for SHA-1, little-endian for
// MD5). A message of 56 bytes or more in its last block needs one block more for the length.
template <typename Compress>
void ForEachBlock(std::string_view message, bool bigEndianLength, Compress&& compress) {
  Block block{};
  size_t whole = message.size() / 64;
  for (size_t i = 0; i < whole; ++i) {
    std::memcpy(block.data(), message.data() + i * 64, 64);
    compress(block);
  }
  const size_t rest = message.size() - whole * 64;
  block.fill(0);
  // The guard covers an empty message, whose view may hold a null pointer that memcpy must not
  // receive.
  if (rest) std::memcpy(block.data(), message.data() + whole * 64, rest);
  block[rest] = 0x80;
  // With 55 bytes left, 0x80 lands at index 55 and the length just fits in 56 to 63. With 60 left,
  // this block goes out without a length and a zeroed one carries it.
  if (rest >= 56) {
    compress(block);
    block.fill(0);
  }
  const uint64_t bits = static_cast<uint64_t>(message.size()) * 8;
  // A 3-byte message has 24 bits, so the value 0x18 lands at index 63 for SHA-1 and at index 56
  // for MD5.
  for (int i = 0; i < 8; ++i) block[bigEndianLength ? 63 - i : 56 + i] = static_cast<uint8_t>(bits >> (8 * i));
  compress(block);
}

template <size_t N>
void AddWords(std::array<uint32_t, N>& state, const std::array<uint32_t, N>& block) {
  // Adds modulo 2^32, as unsigned arithmetic wraps. N is deduced from the state alone, which lets
  // callers pass a braced list as the block.
  for (size_t i = 0; i < N; ++i) state[i] += block[i];
}

template <size_t N>
std::string Hex(const std::array<uint8_t, N>& digest) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(N * 2);
  for (uint8_t byte : digest) {
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0x0f]);
  }
  return text;
}

void Sha1Compress(std::array<uint32_t, 5>& h, const Block& block) {
  std::array<uint32_t, 80> w;
  for (int t = 0; t < 16; ++t) {
    // The bytes are widened before shifting because a plain byte promotes to signed int, where a
    // value of 0x80 or more shifted by 24 would reach the sign bit.
    w[t] = uint32_t{block[4 * t]} << 24 | uint32_t{block[4 * t + 1]} << 16 | uint32_t{block[4 * t + 2]} << 8 | block[4 * t + 3];
  }
  for (int t = 16; t < 80; ++t) w[t] = RotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
  for (int t = 0; t < 80; ++t) {
    uint32_t f, k;
    if (t < 20) {
      f = (b & c) | (~b & d);
      k = 0x5a827999;
    } else if (t < 40) {
      f = b ^ c ^ d;
      k = 0x6ed9eba1;
    } else if (t < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8f1bbcdc;
    } else {
      f = b ^ c ^ d;
      k = 0xca62c1d6;
    }
    // Computed from all five old values before the shuffle below overwrites them.
    const uint32_t temp = RotateLeft(a, 5) + f + e + w[t] + k;
    e = d;
    d = c;
    c = RotateLeft(b, 30);
    b = a;
    a = temp;
  }
  AddWords(h, {a, b, c, d, e});
}

// The integer part of 2^32 * |sin(i + 1)|, written out so no floating-point library decides it.
constexpr uint32_t MD5_SINES[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
// One row per round of 16 steps, its four shifts used in turn: step 17 is in round 1 with i % 4 =
// 1, so it rotates by 9.
constexpr int MD5_SHIFTS[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

void Md5Compress(std::array<uint32_t, 4>& h, const Block& block) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) {
    x[i] = block[4 * i] | uint32_t{block[4 * i + 1]} << 8 | uint32_t{block[4 * i + 2]} << 16 | uint32_t{block[4 * i + 3]} << 24;
  }
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
  for (int i = 0; i < 64; ++i) {
    const int round = i / 16;
    uint32_t f;
    int k;
    switch (round) {
      case 0: f = (b & c) | (~b & d); k = i; break;
      // Each round visits all 16 words in its own order: here i = 16, 17, 18 read words 1, 6, 11.
      case 1: f = (b & d) | (c & ~d); k = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d; k = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d); k = (7 * i) % 16; break;
    }
    const uint32_t rotated = b + RotateLeft(a + f + x[k] + MD5_SINES[i], MD5_SHIFTS[round][i % 4]);
    a = d;
    d = c;
    c = b;
    b = rotated;
  }
  AddWords(h, {a, b, c, d});
}
}  // namespace

std::string Digest::Sha1(std::string_view message) {
  std::array<uint32_t, 5> h = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
  ForEachBlock(message, true, [&h](const Block& block) { Sha1Compress(h, block); });
  std::array<uint8_t, 20> digest;
  // Byte 5 comes from h[1] shifted right by 16, its second-highest byte.
  for (int i = 0; i < 20; ++i) digest[i] = static_cast<uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
  return Hex(digest);
}

std::string Digest::Md5(std::string_view message) {
  std::array<uint32_t, 4> h = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  ForEachBlock(message, false, [&h](const Block& block) { Md5Compress(h, block); });
  std::array<uint8_t, 16> digest;
  // Here byte 5 is h[1] shifted right by 8, its second-lowest byte.
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(h[i / 4] >> (8 * (i % 4)));
  return Hex(digest);
}

}  // namespace engine
