/*
 * Serves canned HTTP answers to tests over a real loopback socket. The constructor binds a port
 * and starts one thread, which waits in Loop and hands each connection to Answer before taking the
 * next. Tests add routes from their own thread while that thread looks them up and counts hits, so
 * both maps are guarded by the mutex. The destructor wakes the thread through a pipe and joins it
 * before closing any socket.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace testing_support {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

void SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL turns a client that has already hung up into an error return; without it
    // SIGPIPE would end the test process. send may take only part of the data, hence the loop.
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("LocalHttpServer: socket failed");
  int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, so servers in parallel test runs do not collide.
  // The chosen number is read back with getsockname below.
  address.sin_port = 0;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0) {
    ::close(listener_);
    throw std::runtime_error("LocalHttpServer: bind/listen failed");
  }
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // poll cannot wait on a C++ flag, so a pipe carries the stop request: one byte written to it
  // ends the wait in Loop.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) throw std::runtime_error("LocalHttpServer: pipe failed");
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];
  // Started last, because Loop uses the listener and the pipe at once.
  thread_ = std::thread([this] { Loop(); });
}

LocalHttpServer::~LocalHttpServer() {
  const char stop = 'x';
  [[maybe_unused]] ssize_t written = ::write(wakeWrite_, &stop, 1);
  // The thread must be gone before the descriptors are closed, since it polls them and adds to
  // hanging_ without a lock.
  if (thread_.joinable()) thread_.join();
  for (int fd : hanging_) ::close(fd);
  ::close(listener_);
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

void LocalHttpServer::Serve(const std::string& pathAndQuery, int status, std::string body) {
  std::lock_guard lock(mutex_);
  routes_[pathAndQuery] = Route{status, std::move(body), false};
}

void LocalHttpServer::ServeCut(const std::string& pathAndQuery, std::string body, size_t declaredLength) {
  std::lock_guard lock(mutex_);
  routes_[pathAndQuery] = Route{200, std::move(body), false, declaredLength};
}

void LocalHttpServer::Hang(const std::string& pathAndQuery) {
  std::lock_guard lock(mutex_);
  // The status 0 is not sent, because Answer returns before it builds a response for a hanging
  // route.
  routes_[pathAndQuery] = Route{0, {}, true};
}

std::string LocalHttpServer::Url(std::string_view pathAndQuery) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

int LocalHttpServer::Hits(const std::string& pathAndQuery) const {
  std::lock_guard lock(mutex_);
  auto it = hits_.find(pathAndQuery);
  return it == hits_.end() ? 0 : it->second;
}

void LocalHttpServer::Loop() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // The stop request is checked before the listener, so connections still waiting in the queue
    // do not delay the shutdown.
    if (fds[1].revents) return;
    if (fds[0].revents & POLLIN) {
      int connection = ::accept(listener_, nullptr, nullptr);
      if (connection >= 0) Answer(connection);
    }
  }
}

void LocalHttpServer::Answer(int connection) {
  // Read the request head; a client that stalls for two seconds gets nothing.
  std::string request;
  char buffer[4096];
  // Stops at the blank line that ends the head, or once 64 KiB have come in. The two-second limit
  // applies to each wait for data, not to the whole request.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    pollfd fd{connection, POLLIN, 0};
    if (::poll(&fd, 1, 2000) <= 0) break;
    ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  // The target is the text between the first two spaces: "GET /t?sheet=A HTTP/1.1" gives
  // "/t?sheet=A", query included. The method is not looked at.
  std::string target;
  const size_t firstSpace = request.find(' ');
  if (firstSpace != std::string::npos) {
    const size_t secondSpace = request.find(' ', firstSpace + 1);
    if (secondSpace != std::string::npos) target = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  }
  Route route;
  {
    // The route is copied so that the lock is free while sending. The hit is counted before the
    // answer goes out, so a client that has its response already finds it in Hits.
    std::lock_guard lock(mutex_);
    ++hits_[target];
    auto it = routes_.find(target);
    if (it != routes_.end()) route = it->second;
  }
  if (route.hang) {
    // The socket stays open until the destructor closes it, so the client sees silence rather than
    // a closed connection.
    hanging_.push_back(connection);
    return;
  }
  // With a declared length of 10 and the body "abc", the header announces 10 bytes, 3 follow and
  // the connection closes, which the client sees as a cut transfer.
  std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) +
                         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                         std::to_string(route.declaredLength == std::string::npos ? route.body.size() : route.declaredLength) +
                         "\r\nConnection: close\r\n\r\n" + route.body;
  SendAll(connection, response);
  ::shutdown(connection, SHUT_WR);
  ::close(connection);
}

}  // namespace testing_support
