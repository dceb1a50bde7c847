#include "support/loopback_http_server.h"

#include <ws2tcpip.h>

#include "support/program_under_test.h"

namespace harness {

LoopbackHttpServer::LoopbackHttpServer(unsigned short port) {
  WSADATA wsa;
  ::WSAStartup(MAKEWORD(2, 2), &wsa);
  listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (listener_ == INVALID_SOCKET) return;
  BOOL reuse = TRUE;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof(reuse));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  int size = sizeof(address);
  // A fixed port may still be held for a moment by the previous test's server.
  const bool bound = waitUntil(
      [&] { return ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0; }, 5000);
  if (!bound || ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::closesocket(listener_);
    listener_ = INVALID_SOCKET;
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  if (listener_ != INVALID_SOCKET) {
    ::closesocket(listener_);  // ends accept()
  }
  if (thread_.joinable()) thread_.join();
  ::WSACleanup();
}

void LoopbackHttpServer::serve() {
  for (;;) {
    SOCKET client = ::accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      const int n = ::recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request.substr(0, request.find("\r\n")));
    }
    static const char kReply[] =
        "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 44\r\n"
        "Connection: close\r\n\r\n<html><body><p>pinefort</p></body></html>\r\n";
    ::send(client, kReply, sizeof(kReply) - 1, 0);
    ::shutdown(client, SD_BOTH);
    ::closesocket(client);
  }
}

std::vector<std::string> LoopbackHttpServer::requestLines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

bool LoopbackHttpServer::waitForRequest(const std::string& prefix, unsigned timeoutMs) const {
  return waitUntil(
      [&] {
        for (const std::string& line : requestLines())
          if (line.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
      },
      timeoutMs);
}

}  // namespace harness
