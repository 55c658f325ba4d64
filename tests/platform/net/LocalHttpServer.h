#pragma once
// Small local servers for the internet checker's tests, on 127.0.0.1 only: an HTTP server (cpp-httplib)
// answering what the test registers, and a listener that takes connections and never answers.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/Loopback.h"

namespace hunt::test {

class LocalHttpServer {
 public:
  // Register the handlers on server() first, then Start.
  httplib::Server& server() { return server_; }
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalHttpServer() {
    if (!thread_.joinable()) return;
    // stop() is a no-op until the accept loop runs: wait for it (briefly) so that join cannot hang.
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

inline std::string ProbeUrlAt(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/generate_204"; }

// A port that accepts connections into its backlog and never reads or answers them.
class SilentListener {
 public:
  SilentListener() : fd_(BindLoopback(port_)) { ::listen(fd_, 8); }
  ~SilentListener() { ::close(fd_); }
  std::string Url() const { return ProbeUrlAt(port_); }

 private:
  int port_ = 0;
  int fd_ = -1;
};

// A loopback port with nothing listening on it (bound, then closed).
inline std::string RefusingUrl() {
  int port = 0;
  ::close(BindLoopback(port));
  return ProbeUrlAt(port);
}

// A host name the resolver refuses by itself: a label longer than 63 characters is never sent to a name
// server, so the test asks nothing of the network.
inline std::string UnresolvableUrl() { return "http://" + std::string(70, 'a') + ".invalid/generate_204"; }

}  // namespace hunt::test
