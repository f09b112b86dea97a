#pragma once
// HTTP GET requests over libcurl's multi interface, without threads: transfers advance only
// inside Poll(), which the engine calls once a frame (EARLY phase) when the client is its
// system, and tools without a frame loop call themselves. Only http and https addresses are
// fetched; a redirect may lead to http or https, except that a request that starts on https
// stays on https.
//
//   auto request = engine::Engine::Instance().GetSystem<engine::HttpClient>().Get(url, 15);
//   co_await engine::WaitUntil([request] { return request->Done(); });

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HttpRequest.h"

namespace engine {

class HttpClient : public System {
 public:
  /// Largest body kept; a longer response fails as a network error rather than filling memory.
  static constexpr size_t MAX_BODY_BYTES = 32u * 1024u * 1024u;

  /// An address as libcurl reads it.
  struct UrlParts {
    std::string scheme;  ///< lower case ("https")
    std::string host;    ///< lower case; the host libcurl connects to, without user, password or port
  };

  /// `url` split by libcurl's own URL parser, so a check on the host sees the host a request
  /// would contact ("http://localhost:80@evil.example" has the host "evil.example"). Nothing
  /// when libcurl rejects the address.
  static std::optional<UrlParts> ParseUrl(std::string_view url);
  /// True when `url` starts with "http://" or "https://", in any case.
  static bool HasHttpScheme(std::string_view url);
  /// The protocols a redirect of a request for `url` may lead to: "https" when `url` is https,
  /// so that an encrypted download never continues in the clear, else "http,https".
  static const char* RedirectProtocols(std::string_view url);

  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET of `url` that fails as a network error after `timeoutSeconds` (0 or less:
  /// no limit). An address that is not http:// or https:// yields a request that
  /// is done at once with a network error. Never blocks.
  std::shared_ptr<HttpRequest> Get(const std::string& url, int timeoutSeconds);
  /// Advances every transfer without blocking and completes the finished ones.
  void Poll();
  /// Number of requests not yet done.
  size_t Active() const { return active_.size(); }

  void OnEarly() override { Poll(); }

 private:
  [[maybe_unused]] void* multi_ = nullptr;  // CURLM* (the browser needs none)
  std::vector<std::shared_ptr<HttpRequest>> active_;
};

}  // namespace engine
