#include "engine/platform/WebView.h"

#include <cctype>

namespace engine {

WebView::LoadEvent& WebView::DidStartLoad() {
  static LoadEvent event;
  return event;
}

WebView::LoadEvent& WebView::DidFinishLoad() {
  static LoadEvent event;
  return event;
}

WebView::FailEvent& WebView::DidFailLoadWithError() {
  static FailEvent event;
  return event;
}

bool WebView::IsSecureAddress(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  // The host must follow the scheme at once ("https:///x" has none).
  const char first = url[scheme.size()];
  if (first == '/' || first == '?' || first == '#') return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

void WebView::LoadURL(const std::string& url) {
  if (!IsSecureAddress(url)) {
    // The address stays out of the message: it may hold anything, line breaks included.
    DidFailLoadWithError().Invoke(this, std::string(REFUSED_ERROR));
    return;
  }
  url_ = url;
  DidStartLoad().Invoke(this);
  const std::string error = opener ? opener->Open(url) : std::string(NO_OPENER_ERROR);
  if (!error.empty()) {
    DidFailLoadWithError().Invoke(this, error);
    return;
  }
  if (showWhenLoaded) Show();
  DidFinishLoad().Invoke(this);
}

}  // namespace engine
