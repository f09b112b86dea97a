/*
 * Drives a WebView through a fake opener that returns a preset answer, and compares the load
 * events it raises with an expected sequence. An accepted address raises start and then finish or
 * fail, depending on the opener's answer, while a refused one raises fail alone. The events are
 * shared by all views, so the fixture subscribes under its own address and unsubscribes when it is
 * destroyed.
 */
#include "engine/platform/WebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "tests/support/FakeUrlOpener.h"

namespace {

using engine::WebView;

using FakeOpener = testing_support::FakeUrlOpener;

/// Records the shared load events in order, as "start", "finish" or "fail: <error>".
class WebViewTest : public testing_support::EngineFixture {
 protected:
  WebViewTest() {
    view = MakeRoot()->AddComponent<WebView>();
    WebView::DidStartLoad().Add(this, [this](WebView* v) { Record(v, "start"); });
    WebView::DidFinishLoad().Add(this, [this](WebView* v) { Record(v, "finish"); });
    WebView::DidFailLoadWithError().Add(this, [this](WebView* v, const std::string& e) { Record(v, "fail: " + e); });
  }
  ~WebViewTest() override {
    // The events outlive the fixture and the handlers capture this, so a handler left behind would
    // write into a destroyed test on the next load.
    WebView::DidStartLoad().RemoveAll(this);
    WebView::DidFinishLoad().RemoveAll(this);
    WebView::DidFailLoadWithError().RemoveAll(this);
  }
  void Record(WebView* v, const std::string& what) {
    EXPECT_EQ(v, view) << "every event names the view it concerns";
    events.push_back(what);
  }
  // Installs an opener that gives the same answer to every address. An empty answer means the page
  // opened, other text is the error passed on to the fail event. The opener is returned so that a
  // test can read which addresses reached it.
  std::shared_ptr<FakeOpener> Opener(const std::string& answer) {
    auto opener = std::make_shared<FakeOpener>(answer);
    view->opener = opener;
    return opener;
  }

  WebView* view = nullptr;
  std::vector<std::string> events;
};

TEST_F(WebViewTest, AnOpenedPageStartsThenFinishesAndShowsWhenAsked) {
  auto opener = Opener("");
  view->showWhenLoaded = true;
  view->LoadURL("https://example.org/privacy");
  EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(opener->opened, std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_TRUE(view->Visible());
  EXPECT_EQ(view->Url(), "https://example.org/privacy");
}

TEST_F(WebViewTest, AFailedOpenStartsThenFailsWithTheOpenersMessageAndStaysHidden) {
  Opener("the browser could not be started: boom");
  view->showWhenLoaded = true;
  view->LoadURL("https://example.org/terms");
  EXPECT_EQ(events, (std::vector<std::string>{"start", "fail: the browser could not be started: boom"}));
  EXPECT_FALSE(view->Visible());
}

TEST_F(WebViewTest, WithoutAnOpenerEveryLoadFails) {
  view->LoadURL("https://example.org/");
  EXPECT_EQ(events, (std::vector<std::string>{"start", "fail: " + std::string(WebView::NO_OPENER_ERROR)}));
}

// The refusal comes before the start event, so "fail" stands alone, the opener sees nothing and
// Url() stays empty. The list covers other schemes, a missing host, a space in the host, a line
// break after it and empty text.
TEST_F(WebViewTest, AddressesThatAreNotHttpsAreRefusedWithoutOpeningAnything) {
  auto opener = Opener("");
  const char* refused[] = {"http://example.org/privacy", "file:///etc/passwd", "javascript:alert(1)",
                           "https://",                   "https:///path",      "https://exa mple.org/",
                           "https://example.org/\nx",    "",                   "ftp://example.org/"};
  for (const char* address : refused) {
    events.clear();
    view->LoadURL(address);
    EXPECT_EQ(events, (std::vector<std::string>{"fail: " + std::string(WebView::REFUSED_ERROR)})) << address;
  }
  EXPECT_TRUE(opener->opened.empty());
  EXPECT_EQ(view->Url(), "");
}

TEST_F(WebViewTest, HttpsIsRecognisedInAnyLetterCase) {
  for (const char* address : {"https://example.org", "HTTPS://example.org/a?b=c#d", "Https://x"}) {
    EXPECT_TRUE(WebView::IsSecureAddress(address)) << address;
  }
}

}  // namespace
