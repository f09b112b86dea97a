#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of code that downloads: routes answer with a
// fixed status and body, or accept the request and never answer (to reach a time limit). It
// runs on its own thread and stops with the object.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
 public:
  /// Binds a free port on 127.0.0.1 and starts serving. Unknown paths answer 404.
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  /// Answers GET `pathAndQuery` (exactly as requested, e.g. "/t?sheet=A") with `status` and
  /// `body`.
  void Serve(const std::string& pathAndQuery, int status, std::string body);
  /// Answers GET `pathAndQuery` with 200 and `body`, announcing `declaredLength` bytes in the
  /// Content-Length header, then closes: a transfer cut short when the length is larger.
  void ServeCut(const std::string& pathAndQuery, std::string body, size_t declaredLength);
  /// Reads the request for `pathAndQuery` and then never answers, holding the connection open.
  void Hang(const std::string& pathAndQuery);
  /// "http://127.0.0.1:<port>" + pathAndQuery.
  std::string Url(std::string_view pathAndQuery) const;
  int Port() const { return port_; }
  /// Number of requests received for `pathAndQuery` so far.
  int Hits(const std::string& pathAndQuery) const;

 private:
  struct Route {
    int status = 404;
    std::string body;
    bool hang = false;
    size_t declaredLength = std::string::npos;  // npos: the body's own length
  };
  void Loop();
  void Answer(int connection);

  int listener_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
  std::vector<int> hanging_;
};

}  // namespace testing_support
