// A small HTTP server on 127.0.0.1 for the game page: it records each request
// line and answers with a tiny page.
#pragma once

#include <winsock2.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace harness {

class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(unsigned short port);  // 0: any free port
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool listening() const { return listener_ != INVALID_SOCKET; }
  unsigned short port() const { return port_; }
  std::vector<std::string> requestLines() const;
  bool waitForRequest(const std::string& requestLinePrefix, unsigned timeoutMs = 10000) const;

 private:
  void serve();

  SOCKET listener_ = INVALID_SOCKET;
  unsigned short port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace harness
