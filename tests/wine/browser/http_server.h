// A tiny HTTP server on 127.0.0.1 and an ephemeral port, run on a thread of
// its own: it records the request line of every request and answers each
// with a small page.
#pragma once

#include <winsock2.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace browser_test {

class TinyHttpServer {
 public:
  TinyHttpServer() = default;
  ~TinyHttpServer();
  TinyHttpServer(const TinyHttpServer&) = delete;
  TinyHttpServer& operator=(const TinyHttpServer&) = delete;

  bool start();
  unsigned short port() const { return port_; }
  std::vector<std::string> requestLines() const;

 private:
  void serve();
  void answer(SOCKET client);

  bool winsockStarted_ = false;
  SOCKET listener_ = INVALID_SOCKET;
  unsigned short port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> requestLines_;
};

}  // namespace browser_test
