// HTTP GET requests through the browser's own networking (Emscripten's fetch API). A request
// is handed to the browser at once; Poll reads how far each one has come, so nothing is called
// back into a request that its owner may already have dropped.

#include "engine/platform/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/UrlSplit.h"

namespace engine {
namespace {

constexpr unsigned short kDone = 4;  // XMLHttpRequest.DONE

emscripten_fetch_t* Fetch(void* handle) { return static_cast<emscripten_fetch_t*>(handle); }

}  // namespace

// The client's active_ list shares ownership, so dropping the caller's pointer does not stop a
// running transfer; Abort does.
HttpRequest::~HttpRequest() {
  if (easy_) emscripten_fetch_close(Fetch(easy_));
}

// A finished request keeps its result. Otherwise the handle is closed and nulled, so neither Poll
// nor the destructor touches it again; the entry stays in active_ until the next Poll.
void HttpRequest::Abort() {
  if (done_) return;
  if (easy_) emscripten_fetch_close(Fetch(easy_));
  easy_ = nullptr;
  body_.clear();
  Finish(0, true, "Request aborted");
}

std::optional<HttpClient::UrlParts> HttpClient::ParseUrl(std::string_view url) { return SplitUrl(url); }

HttpClient::HttpClient() = default;

// Callers may still hold these requests after the client is gone, so each unfinished one is ended
// here and no handle is left behind for its destructor.
HttpClient::~HttpClient() {
  for (auto& request : active_) {
    if (request->easy_) emscripten_fetch_close(Fetch(request->easy_));
    request->easy_ = nullptr;
    if (!request->done_) request->Finish(0, true, "Request aborted");
  }
  active_.clear();
}

// The result is never null: a request that cannot start comes back already finished with its error
// and is not added to active_. A timeout of 10 becomes 10000 ms; zero or less leaves the attribute
// at its initial value.
std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, int timeoutSeconds) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(url));
  if (!HasHttpScheme(url)) {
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
    // Status 0 means that no HTTP response arrived, so there is no code to report.
    if (code == 0) {
      // The size test comes before the status test, so an oversized 404 is reported as too large.
      // An ordinary 404 finishes with code 404, "HTTP 404" and no body.
      request->Finish(0, true, "The browser could not fetch " + request->url_ + " (network error or time limit)");
    } else if (fetch->numBytes > MAX_BODY_BYTES) {
      request->Finish(code, true, "Response body larger than " + std::to_string(MAX_BODY_BYTES) + " bytes");
    } else if (code >= 400) {
      request->Finish(code, false, "HTTP " + std::to_string(code));
    } else {
      request->body_.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
      request->Finish(code, false, "");
    }
    // Closing frees the downloaded data, so it must follow the copy into body_.
    emscripten_fetch_close(fetch);
    request->easy_ = nullptr;
  }
  // Removal waits until the loop is over, because erasing inside it would invalidate the
  // iteration. Aborted requests leave the list here too.
  std::erase_if(active_, [](const std::shared_ptr<HttpRequest>& r) { return r->done_; });
}

}  // namespace engine
