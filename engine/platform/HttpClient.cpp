/*
 * Runs GET transfers on one curl multi handle: Get prepares an easy handle, adds it and keeps a
 * shared reference in active_, and Poll drives the transfers and passes each result to
 * HttpRequest::Finish. A failure before the start comes back as a request that is already done, so
 * callers watch Done() either way. A request's multi_ is set while its easy handle sits in the
 * multi handle; Abort and both destructors rely on it to decide on removal.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <mutex>

#include <curl/curl.h>

namespace engine {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The total is checked before appending, so the body never passes the limit: exactly 33554432
// bytes are kept, one more fails.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const size_t bytes = size * count;
  // Returning less than offered makes libcurl stop the transfer with a write error.
  if (body->size() + bytes > HttpClient::MAX_BODY_BYTES) return 0;
  body->append(data, bytes);
  return bytes;
}

}  // namespace

HttpRequest::~HttpRequest() {
  if (easy_) {
    // libcurl wants an easy handle out of its multi handle before cleanup.
    if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
    curl_easy_cleanup(static_cast<CURL*>(easy_));
  }
}

void HttpRequest::Abort() {
  if (done_) return;
  if (multi_ && easy_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
  // Cleared so the destructor does not remove the handle again; easy_ stays for it to free.
  multi_ = nullptr;
  body_.clear();
  Finish(0, true, "Request aborted");
}

std::optional<HttpClient::UrlParts> HttpClient::ParseUrl(std::string_view url) {
  CURLU* handle = curl_url();
  if (!handle) return std::nullopt;
  std::optional<UrlParts> parts;
  const std::string text(url);
  // With flags 0 libcurl guesses no scheme, so "example.com/x" is rejected.
  if (curl_url_set(handle, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      parts = UrlParts{scheme, host};
      // Host names compare without case.
      for (char& c : parts->host) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // libcurl allocated both strings; a null left by a failed lookup is fine to free.
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(handle);
  return parts;
}

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Requests may outlive the client (a task frame still holds one): detach them first.
  for (auto& request : active_) {
    if (request->multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_));
    // Keeps a request that lives on from using the multi handle freed below.
    request->multi_ = nullptr;
    if (!request->done_) request->Finish(0, true, "Request aborted");
  }
  active_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, int timeoutSeconds) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(url));
  if (!HasHttpScheme(url)) {
    request->Finish(0, true, "Unsupported URL scheme: only http and https are allowed");
    return request;
  }
  CURL* easy = curl_easy_init();
  if (!multi_ || !easy) {
    // The request does not own the handle yet, so it is freed here.
    if (easy) curl_easy_cleanup(easy);
    request->Finish(0, true, "Cannot create the web request");
    return request;
  }
  request->easy_ = easy;
  // Zero-filled so that Poll can tell "no message" from a message; libcurl writes here during the
  // transfer, so the request holds the buffer.
  request->errorBuffer_.assign(CURL_ERROR_SIZE + 1, '\0');
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(url));
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  if (timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->body_);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_.data());
  // A raw pointer: the reference in active_ keeps the request alive until Poll reads it back.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    request->Finish(0, true, "Cannot start the web request");
    return request;
  }
  request->multi_ = multi_;
  active_.push_back(request);
  return request;
}

void HttpClient::Poll() {
  if (!multi_) return;
  // Aborted requests are already done and out of the multi handle.
  std::erase_if(active_, [](const std::shared_ptr<HttpRequest>& r) { return r->done_; });
  if (active_.empty()) return;
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Copied out first, because removing the handle invalidates the message.
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    HttpRequest* request = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    if (!request) continue;
    request->multi_ = nullptr;
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    if (result != CURLE_OK) {
      std::string detail = request->errorBuffer_.c_str();
      if (detail.empty()) detail = curl_easy_strerror(result);
      if (result == CURLE_WRITE_ERROR) detail = "Response body larger than " + std::to_string(MAX_BODY_BYTES) + " bytes";
      request->body_.clear();
      // The code may be non-zero here: a timeout midway through a 200 response keeps 200.
      request->Finish(code, true, detail);
    } else if (code >= 400) {
      // The body is kept, so the caller can read what the server said about the error.
      request->Finish(code, false, "HTTP " + std::to_string(code));
    } else {
      request->Finish(code, false, "");
    }
  }
  std::erase_if(active_, [](const std::shared_ptr<HttpRequest>& r) { return r->done_; });
}

}  // namespace engine
