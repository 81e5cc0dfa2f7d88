/*
 * Carries TCP connections between a loopback port of its own and the target port, and can break
 * them on demand. One thread accepts connections and dials the target for each, then two pump
 * threads per connection copy bytes, one in each direction. The cut flag is atomic and read by
 * both the acceptor and the pumps, while the mutex guards the lists of links and request lines.
 * Teardown must stop the acceptor before it drops the links.
 */
#include "cut_proxy.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace e2e {
namespace {

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Closes with a reset instead of an orderly end.
void reset(int fd) {
  // Lingering on with a zero timeout makes close drop unsent data and send a reset.
  const linger abort{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  close(fd);
}

// send may take only part of the buffer, so the rest is retried. MSG_NOSIGNAL turns a closed peer
// into a false return instead of SIGPIPE.
bool send_all(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t n = send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

// One carried connection: the program's side, the double's side and the two pumps between them.
// The descriptors are shut to end it and closed only once both pumps have ended.
struct CutProxy::Link {
  int client = -1;
  int server = -1;
  std::thread up, down;
  void shut() const {
    shutdown(client, SHUT_RDWR);
    shutdown(server, SHUT_RDWR);
  }
  ~Link() {
    shut();
    if (up.joinable()) up.join();
    if (down.joinable()) down.join();
    // Closing waits for the joins because a freed descriptor number could be reused while a pump
    // still reads or writes it.
    close(client);
    close(server);
  }
};

CutProxy::CutProxy(int target_port) : target_port_(target_port) {
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 lets the kernel pick a free one, which getsockname then reads back.
  auto address = loopback(0);
  socklen_t size = sizeof address;
  if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listen_fd_, 64) != 0 || getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("cut proxy: cannot listen on loopback");
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { accept_loop(); });
}

CutProxy::~CutProxy() {
  stopping_ = true;
  shutdown(listen_fd_, SHUT_RDWR);  // ends the blocked accept
  acceptor_.join();
  close(listen_fd_);
  std::lock_guard lock(mu_);
  links_.clear();
}

void CutProxy::cut() {
  cut_ = true;
  std::lock_guard lock(mu_);
  for (const auto& link : links_) link->shut();
}

void CutProxy::restore() {
  std::lock_guard lock(mu_);
  gets_.clear();
  cut_ = false;
}

// Matches by prefix, so "/a" also finds "GET /ab HTTP/1.1".
std::optional<CutProxy::Time> CutProxy::first_get(const std::string& path) const {
  std::lock_guard lock(mu_);
  for (const auto& [line, at] : gets_)
    if (line.starts_with("GET " + path)) return at;
  return std::nullopt;
}

void CutProxy::accept_loop() {
  while (!stopping_) {
    const int client = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    if (cut_) {
      reset(client);
      ++refused_;
      continue;
    }
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto target = loopback(target_port_);
    if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
      if (server >= 0) close(server);
      reset(client);
      continue;
    }
    auto link = std::make_shared<Link>();
    link->client = client;
    link->server = server;
    std::lock_guard lock(mu_);
    links_.push_back(link);  // ended links stay until the proxy goes: a test opens a few dozen
    carry(link);
  }
}

void CutProxy::carry(std::shared_ptr<Link> link) {
  // The pump holds a raw pointer: owning the link could make its own thread run ~Link and join
  // itself.
  const auto pump = [this, raw = link.get()](int from, int to, bool requests) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
      const ssize_t n = recv(from, buffer.data(), buffer.size(), 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || cut_) break;
      if (requests) {
        // Just the start of each received chunk is examined: "GET /a HTTP/1.1\r\nHost: x" is noted
        // as "GET /a HTTP/1.1".
        const std::string head(buffer.data(), static_cast<size_t>(n));
        if (const auto end = head.find("\r\n"); end != std::string::npos && head.starts_with("GET ")) {
          std::lock_guard lock(mu_);
          gets_.emplace_back(head.substr(0, end), std::chrono::steady_clock::now());
        }
      }
      if (!send_all(to, buffer.data(), n)) break;
    }
    // Whichever pump ends first wakes the other from its recv.
    raw->shut();
  };
  link->up = std::thread(pump, link->client, link->server, true);
  link->down = std::thread(pump, link->server, link->client, false);
}

}  // namespace e2e
