#pragma once
// Sockets on 127.0.0.1 for tests that talk to a server of their own.
#include <netinet/in.h>
#include <sys/socket.h>

namespace hunt::test {

// A TCP socket bound to a free loopback port [the descriptor; the port in `port`].
inline int BindLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace hunt::test
