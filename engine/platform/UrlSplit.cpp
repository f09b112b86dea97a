/*
 * Cuts an address down to its scheme and host, giving nothing as soon as a part is missing or
 * malformed. Each cut works on what the one before left, so their order decides which text counts
 * as the host.
 */
#include "engine/platform/UrlSplit.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

}  // namespace

std::optional<HttpClient::UrlParts> SplitUrl(std::string_view url) {
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view scheme = url.substr(0, colon);
  for (size_t i = 0; i < scheme.size(); ++i) {
    const char c = scheme[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) return std::nullopt;
  }
  std::string_view authority = url.substr(colon + 3);
  authority = authority.substr(0, std::min(authority.size(), authority.find_first_of("/?#\\")));
  if (const size_t at = authority.find('@'); at != std::string_view::npos) {
    // libcurl refuses a second '@' where a browser would take the last: refusing is the safe side.
    if (authority.find('@', at + 1) != std::string_view::npos) return std::nullopt;
    // This comes before the port is cut: in "u:p@h:80" the first colon belongs to the user part,
    // and cutting there would give "u".
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // The brackets stay in the host, so "[::1]:80" gives "[::1]".
    host = host.substr(0, close + 1);
  } else {
    host = host.substr(0, std::min(host.size(), host.find(':')));
  }
  if (host.empty()) return std::nullopt;
  for (char c : host) {
    if (static_cast<unsigned char>(c) <= ' ') return std::nullopt;
  }
  return HttpClient::UrlParts{Lower(scheme), Lower(host)};
}

}  // namespace engine
