// Address handling of the HTTP client: what libcurl reads from an address and where a redirect
// may lead.

#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::HttpClient;

TEST(HttpClientTest, RedirectsOfAnHttpsRequestStayOnHttps) {
  const std::pair<const char*, std::string> cases[] = {
      {"https://tables.example.org/t?sheet=Cities", "https"},
      {"HTTPS://tables.example.org/", "https"},
      {"http://127.0.0.1:8080/t", "http,https"},
      {"HTTP://localhost/", "http,https"},
  };
  for (const auto& [url, protocols] : cases) EXPECT_EQ(HttpClient::RedirectProtocols(url), protocols) << url;
}

TEST(HttpClientTest, ParseUrlFindsTheHostLibcurlContacts) {
  struct Case {
    const char* url;
    std::optional<HttpClient::UrlParts> parts;
  };
  const Case cases[] = {
      {"https://tables.example.org/t?x=1", HttpClient::UrlParts{"https", "tables.example.org"}},
      {"HTTP://LOCALHOST:8080", HttpClient::UrlParts{"http", "localhost"}},
      {"http://localhost:80@evil.example", HttpClient::UrlParts{"http", "evil.example"}},
      {"http://127.0.0.1:x@evil.example/", HttpClient::UrlParts{"http", "evil.example"}},
      {"http://user:pass@127.0.0.1:8080/", HttpClient::UrlParts{"http", "127.0.0.1"}},
      {"http://[::1]:8080/", HttpClient::UrlParts{"http", "[::1]"}},
      {"http://", std::nullopt},
      {"not a url", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto parts = HttpClient::ParseUrl(c.url);
    ASSERT_EQ(parts.has_value(), c.parts.has_value()) << c.url;
    if (!parts) continue;
    EXPECT_EQ(parts->scheme, c.parts->scheme) << c.url;
    EXPECT_EQ(parts->host, c.parts->host) << c.url;
  }
}

}  // namespace
