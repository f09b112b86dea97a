#pragma once
// Message digests for naming things by their content or address: SHA-1 and MD5, as lower-case
// hexadecimal text. Neither is collision resistant enough for security; they name cache files
// and compare texts, and stored names depend on them staying exactly as they are.

#include <string>
#include <string_view>

namespace engine {

class Digest {
 public:
  /// SHA-1 of the bytes of `message`: 40 lower-case hexadecimal digits.
  static std::string Sha1(std::string_view message);
  /// MD5 of the bytes of `message`: 32 lower-case hexadecimal digits.
  static std::string Md5(std::string_view message);
};

}  // namespace engine
