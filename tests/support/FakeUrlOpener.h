#pragma once
// A web view opener for tests: answers every open the same way and remembers the addresses.
// Header only, so only the test binaries that link the platform layer see it.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/WebView.h"

namespace testing_support {

class FakeUrlOpener : public engine::IUrlOpener {
 public:
  /// `answer`: "" to succeed, otherwise the failure's message.
  explicit FakeUrlOpener(std::string answer = {}) : error(std::move(answer)) {}
  std::string Open(const std::string& url) override {
    opened.push_back(url);
    return error;
  }
  std::string error;
  /// Every address asked for, in order.
  std::vector<std::string> opened;
};

}  // namespace testing_support
