// What the desktop (libcurl) and the browser (fetch) clients share.

#include "engine/platform/HttpRequest.h"

#include "engine/platform/HttpClient.h"

namespace engine {
namespace {

// Folds ASCII letters of `text` alone, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

// Leaves body_ as it is; a caller that wants no partial body clears it first, as Abort does.
void HttpRequest::Finish(long responseCode, bool networkError, std::string error) {
  responseCode_ = responseCode;
  networkError_ = networkError;
  error_ = std::move(error);
  done_ = true;
}

bool HttpClient::HasHttpScheme(std::string_view url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

const char* HttpClient::RedirectProtocols(std::string_view url) {
  return StartsWithNoCase(url, "https://") ? "https" : "http,https";
}

}  // namespace engine
