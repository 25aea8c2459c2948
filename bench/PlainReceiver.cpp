/*
 * Finds a UDP port by binding to port 0 and reading back the kernel's choice; closing the socket
 * leaves the port unreserved.
 */
#include "bench/PlainReceiver.h"

#include <netinet/in.h>
#include <unistd.h>

namespace PlainReceiver {

int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace PlainReceiver
