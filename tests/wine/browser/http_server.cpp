/*
 * Runs a loopback server that handles one connection at a time. start() binds and listens, learns
 * the port and then starts a thread, which accepts, logs the request line and sends a fixed page
 * until the listener is closed. The log is the state shared with the test's thread, and the mutex
 * guards it.
 */
#include "http_server.h"

#include <ws2tcpip.h>

namespace browser_test {

TinyHttpServer::~TinyHttpServer() {
  // Closing the listening socket ends the blocking accept on the thread.
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
  // The thread uses the members, so it has to end before they are destroyed and before Winsock is
  // shut down.
  if (thread_.joinable()) thread_.join();
  if (winsockStarted_) WSACleanup();
}

bool TinyHttpServer::start() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
  winsockStarted_ = true;

  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (listener_ == INVALID_SOCKET) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one, read back by getsockname below.
  address.sin_port = 0;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return false;
  if (listen(listener_, 8) != 0) return false;
  int length = sizeof(address);
  if (getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
  port_ = ntohs(address.sin_port);

  // Started last, when the socket is listening and port_ is set.
  thread_ = std::thread([this] { serve(); });
  return true;
}

std::vector<std::string> TinyHttpServer::requestLines() const {
  // Returns a copy made under the lock, so the caller can read it while requests arrive.
  std::lock_guard<std::mutex> lock(mutex_);
  return requestLines_;
}

void TinyHttpServer::serve() {
  for (;;) {
    SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    answer(client);
    closesocket(client);
  }
}

void TinyHttpServer::answer(SOCKET client) {
  DWORD timeoutMs = 3000;
  setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof(timeoutMs));
  std::string request;
  char buffer[1024];
  // Reads to the blank line that ends the headers, as they may come in several pieces; size and
  // timeout bound the wait.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    const int got = recv(client, buffer, sizeof(buffer), 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  if (request.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requestLines_.push_back(request.substr(0, request.find("\r\n")));
  }
  static const char kResponse[] =
      "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 39\r\nConnection: close\r\n\r\n"
      "<html><body>pinefort test</body></html>";
  // Leaves out the terminating zero, which would exceed the 39 bytes announced.
  send(client, kResponse, sizeof(kResponse) - 1, 0);
  shutdown(client, SD_SEND);
}

}  // namespace browser_test
