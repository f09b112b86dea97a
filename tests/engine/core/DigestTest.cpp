/*
 * Hashes a table of messages with SHA-1 and MD5 and compares each result with a stored digest. The
 * table has namespace scope, so the helpers that assemble its longer messages run during static
 * initialisation, before the test body. One test walks the whole table, and a mismatch in one
 * entry does not stop the later ones.
 */
#include "engine/core/Digest.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::Digest;

// Gives an empty string for a count of zero or less. Eighty times "01234567" is 640 bytes, exactly
// ten 64-byte blocks, so the padding has to go into an eleventh.
std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string AllByteValues() {
  std::string bytes;
  // The cast keeps the bit pattern, so 128 to 255 become negative where char is signed. Byte 0
  // comes first, so a hash that stopped at a terminator would see an empty message.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

// The message is a std::string because it may contain zero bytes. Both digests are lower-case hex,
// 40 digits for SHA-1 and 32 for MD5.
struct DigestCase {
  const char* name;
  std::string message;
  const char* sha1;
  const char* md5;
};

// Published test messages of both algorithms, lengths on each side of the padding boundaries
// (a message that leaves 56 or more bytes in its last block needs a block more for its length),
// every byte value, and an address as the download cache names it. The digests were computed
// with `openssl dgst -sha1` and `-md5`, whose output stored cache file names already carry.
const DigestCase CASES[] = {
    {"empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "a", "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "message digest", "c12252ceda8be8994d5fa0290a47231c1d16aae3", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"alphabet", "abcdefghijklmnopqrstuvwxyz", "32d10c7b8cf96570ca04ce37f2a19d84240d3a89",
     "c3fcd3d76192e4007dfb496cca67e13b"},
    {"letters and digits", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "761c457bf73b14d27e9e9265c46f4b4dda11f940", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"eight times 1234567890", Repeated("1234567890", 8), "50abf5706a150990a08b2c5ea40fa0e585554732",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {"56 shifted letters", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1", "8215ef0796a20bcaaae116d3876c664a"},
    {"a million a", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
     "7707d6ae4e027c70eea2a935c2296f21"},
    {"80 times 01234567", Repeated("01234567", 80), "dea356a2cddd90c7a7ecedc5ebb563934f460452",
     "ffeaeb581c29c85301f6d7252808fa3d"},
    {"55 a", std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a", "ef1772b6dff9a122358552954ad0df65"},
    {"56 a", std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699", "3b0c8ac703f828b04c6c197006d17218"},
    {"57 a", std::string(57, 'a'), "f08f24908d682555111be7ff6f004e78283d989a", "652b906d60af96844ebd21b674f35e93"},
    {"63 a", std::string(63, 'a'), "03f09f5b158a7a8cdad920bddc29b81c18a551f5", "b06521f39153d618550606be297466d5"},
    {"64 a", std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d", "014842d480b571495a4a0363793f7367"},
    {"65 a", std::string(65, 'a'), "11655326c708d70319be2610e8a57d9a5b959d3b", "c743a45e0d2e6a95cb859adae0248435"},
    {"119 a", std::string(119, 'a'), "ee971065aaa017e0632a8ca6c77bb3bf8b1dfc56", "8a7bd0732ed6a28ce75f6dabc90e1613"},
    {"120 a", std::string(120, 'a'), "f34c1488385346a55709ba056ddd08280dd4c6d6", "5f61c0ccad4cac44c75ff505e1f1e537"},
    {"every byte value", AllByteValues(), "4916d6bdb7f78e6803698cab32d1586ea457dfc8", "e2c865db4162bed963bfaa9ef6ac18f0"},
    {"cache address", "https://x.example/t?sheet=Cities", "f7e8063734d8982fb29b6c9172f87de21ba4a29e",
     "34aebf25d2ee7cbd0ac109d3d25db270"},
};

// Padding adds one marker byte and an 8-byte length: 55 + 9 = 64 fills one block, while 56 + 9 =
// 65 needs two. Likewise 119 + 9 = 128 fills two blocks and 120 needs a third.
TEST(DigestTest, Sha1AndMd5MatchTheReferenceDigests) {
  for (const DigestCase& c : CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Digest::Sha1(c.message), c.sha1);
    EXPECT_EQ(Digest::Md5(c.message), c.md5);
  }
}

}  // namespace
