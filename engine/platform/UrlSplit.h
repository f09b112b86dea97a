#pragma once
// An address split into the parts a host check needs, as the browser reads it: the scheme
// before "://", the authority up to the first '/', '?', '#' or '\' (a browser reads '\' as '/'),
// the user part up to its '@' dropped and the port dropped ("http://localhost:80@evil.example"
// has the host "evil.example"). Where browsers and libcurl differ (two '@', extra slashes
// before the host) the address is refused. The browser build has no libcurl to ask.

#include <optional>
#include <string_view>

#include "engine/platform/HttpClient.h"

namespace engine {

/// Scheme and host in lower case; nothing when the address has no scheme or no host.
std::optional<HttpClient::UrlParts> SplitUrl(std::string_view url);

}  // namespace engine
