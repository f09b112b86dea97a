// HTTP GET requests through the browser's own networking (Emscripten's fetch API). A request
// is handed to the browser at once; Poll reads how far each one has come, so nothing is called
// back into a request that its owner may already have dropped.

#include "engine/platform/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr unsigned short kDone = 4;  // XMLHttpRequest.DONE

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

emscripten_fetch_t* Fetch(void* handle) { return static_cast<emscripten_fetch_t*>(handle); }

}  // namespace

HttpRequest::~HttpRequest() {
  if (easy_) emscripten_fetch_close(Fetch(easy_));
}

void HttpRequest::Abort() {
  if (done_) return;
  if (easy_) emscripten_fetch_close(Fetch(easy_));
  easy_ = nullptr;
  body_.clear();
  Finish(0, true, "Request aborted");
}

void HttpRequest::Finish(long responseCode, bool networkError, std::string error) {
  responseCode_ = responseCode;
  networkError_ = networkError;
  error_ = std::move(error);
  done_ = true;
}

// The browser's URL rules for the parts a host check needs: the scheme before "://", the
// authority up to the first '/', '?', '#' or '\', the user part up to its last '@' dropped,
// and the port dropped ("http://localhost:80@evil.example" has the host "evil.example").
std::optional<HttpClient::UrlParts> HttpClient::ParseUrl(std::string_view url) {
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
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = host.substr(0, close + 1);
  } else {
    host = host.substr(0, std::min(host.size(), host.find(':')));
  }
  if (host.empty()) return std::nullopt;
  for (char c : host) {
    if (static_cast<unsigned char>(c) <= ' ') return std::nullopt;
  }
  return UrlParts{Lower(scheme), Lower(host)};
}

const char* HttpClient::RedirectProtocols(std::string_view url) {
  return StartsWithNoCase(url, "https://") ? "https" : "http,https";
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  for (auto& request : active_) {
    if (request->easy_) emscripten_fetch_close(Fetch(request->easy_));
    request->easy_ = nullptr;
    if (!request->done_) request->Finish(0, true, "Request aborted");
  }
  active_.clear();
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, int timeoutSeconds) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(url));
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    request->Finish(0, true, "Unsupported URL scheme: only http and https are allowed");
    return request;
  }
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  if (timeoutSeconds > 0) attributes.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds) * 1000u;
  emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
  if (!fetch) {
    request->Finish(0, true, "Cannot start the web request");
    return request;
  }
  request->easy_ = fetch;
  active_.push_back(request);
  return request;
}

void HttpClient::Poll() {
  for (auto& request : active_) {
    if (request->done_ || !request->easy_) continue;
    emscripten_fetch_t* fetch = Fetch(request->easy_);
    if (fetch->readyState != kDone) continue;
    const long code = fetch->status;
    if (code == 0) {
      request->Finish(0, true, "The browser could not fetch " + request->url_ + " (network error or time limit)");
    } else if (fetch->numBytes > MAX_BODY_BYTES) {
      request->Finish(code, true, "Response body larger than " + std::to_string(MAX_BODY_BYTES) + " bytes");
    } else if (code >= 400) {
      request->Finish(code, false, "HTTP " + std::to_string(code));
    } else {
      request->body_.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
      request->Finish(code, false, "");
    }
    emscripten_fetch_close(fetch);
    request->easy_ = nullptr;
  }
  std::erase_if(active_, [](const std::shared_ptr<HttpRequest>& r) { return r->done_; });
}

}  // namespace engine
