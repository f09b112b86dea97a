#pragma once
// One HTTP GET in flight or finished. Created by HttpClient::Get, advanced by HttpClient::Poll
// on the main thread; the caller polls Done() (for example from a task's WaitUntil).

#include <string>

namespace engine {

class HttpClient;

class HttpRequest {
 public:
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest();

  const std::string& Url() const { return url_; }
  /// True once the request has finished, failed, timed out or was aborted.
  bool Done() const { return done_; }
  /// True when no complete response arrived: bad address or scheme, refused connection, time
  /// limit reached, a body over the size limit, or Abort.
  bool NetworkError() const { return networkError_; }
  /// True when a response arrived with a status code of 400 or above.
  bool HttpError() const { return done_ && !networkError_ && responseCode_ >= 400; }
  /// The HTTP status code; 0 when no response arrived.
  long ResponseCode() const { return responseCode_; }
  /// The response body as received (empty until done).
  const std::string& Body() const { return body_; }
  /// What went wrong ("" when the request succeeded): libcurl's message for a network error
  /// (e.g. "Operation timed out after 1000 milliseconds ..."), "HTTP 404" for an error status.
  const std::string& Error() const { return error_; }

  /// Stops the transfer at once: Done() becomes true with a network error "Request aborted".
  /// Does nothing when already done.
  void Abort();

 private:
  friend class HttpClient;
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  void Finish(long responseCode, bool networkError, std::string error);

  std::string url_;
  std::string body_;
  std::string error_;
  long responseCode_ = 0;
  bool networkError_ = false;
  bool done_ = false;
  std::string errorBuffer_;  // libcurl's detailed message for the transfer
  void* easy_ = nullptr;  // the transfer (CURL*; the browser's emscripten_fetch_t*), owned
  [[maybe_unused]] void* multi_ = nullptr;  // libcurl's multi handle (CURLM*) while the transfer is in it
};

}  // namespace engine
