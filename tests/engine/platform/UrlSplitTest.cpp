#include "engine/platform/UrlSplit.h"

#include <gtest/gtest.h>

#include "engine/platform/HttpClient.h"

namespace {

// The browser build splits addresses itself; a host check must see there the host libcurl (and
// the browser) would contact, so the two must agree on every address a check is asked about.
TEST(UrlSplitTest, AgreesWithLibcurlOnTheHostAnAddressContacts) {
  const char* urls[] = {
      "https://example.com/tables.tsv",
      "HTTPS://Example.COM:8443/x?y#z",
      "http://localhost:80@evil.example/",
      "http://127.0.0.1:8080/levels",
      "http://[::1]:9000/levels",
      "https://example.com?q=http://other",
      "https://example.com#@other",
      "ftp://example.com/file",
      "no-scheme.example/path",
      "://example.com",
      "1http://example.com",
  };
  for (const char* url : urls) {
    const auto ours = engine::SplitUrl(url);
    const auto curl = engine::HttpClient::ParseUrl(url);
    EXPECT_EQ(ours.has_value(), curl.has_value()) << url;
    if (!ours || !curl) continue;
    EXPECT_EQ(ours->scheme, curl->scheme) << url;
    EXPECT_EQ(ours->host, curl->host) << url;
  }
}

// Where libcurl and the browser read an address differently, the browser's reading (the host
// it will contact) or a refusal.
TEST(UrlSplitTest, WhereLibcurlAndBrowsersDifferTheBrowserOrARefusalWins) {
  struct Case {
    const char* url;
    const char* host;  // nullptr: refused
  };
  for (const Case& c : {Case{"https://example.com\\@other/", "example.com"}, Case{"https:///nohost", nullptr},
                        Case{"http://user:pa@ss@evil.example/", nullptr}}) {
    const auto parts = engine::SplitUrl(c.url);
    if (!c.host) {
      EXPECT_FALSE(parts.has_value()) << c.url;
    } else {
      ASSERT_TRUE(parts.has_value()) << c.url;
      EXPECT_EQ(parts->host, c.host) << c.url;
    }
  }
}

}  // namespace
