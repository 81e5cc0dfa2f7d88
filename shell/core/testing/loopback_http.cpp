/*
 * Answers HTTP requests over blocking sockets. The constructor opens the port and starts the
 * accept thread, which gives each connection a thread of its own. That thread parses the head into
 * a ServerRequest, reads the body by its Content-Length and calls the handler with a
 * ServerConnection on the same socket. mu_ guards the socket list and the stop flag, through which
 * the destructor unblocks and ends the threads.
 */
#include "shell/core/testing/loopback_http.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shell::testing {
namespace {

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

// The blank line that ends a head is left out, so that callers can add their framing headers
// first.
std::string head(int status, const std::vector<std::pair<std::string, std::string>>& headers) {
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
  for (const auto& [k, v] : headers) out += k + ": " + v + "\r\n";
  return out;
}

}  // namespace

std::string ServerRequest::header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (iequals(k, name)) return v;
  return {};
}

bool ServerConnection::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL turns
    // a closed peer into an error instead of a SIGPIPE, which would by default end the process.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool ServerConnection::respond(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                               std::string_view body) {
  return write(head(status, headers) + "Content-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n") &&
         write(body);
}

bool ServerConnection::begin_chunked(int status, const std::vector<std::pair<std::string, std::string>>& headers) {
  return write(head(status, headers) + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
}

// The size is hexadecimal: 26 bytes are announced as "1a". The bytes must not be empty, since a
// size of 0 marks the end of the body.
bool ServerConnection::chunk(std::string_view bytes) {
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", bytes.size());
  return write(std::string(size) + std::string(bytes) + "\r\n");
}

bool ServerConnection::end_chunks() { return write("0\r\n\r\n"); }

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reports below. Listening starts
  // before the accept thread, so clients may connect as soon as the constructor returns.
  addr.sin_port = 0;
  if (listen_fd_ < 0 || ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 64) != 0) {
    std::perror("loopback server");
    std::abort();
  }
  socklen_t len = sizeof addr;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { accept_loop(); });
}

LoopbackServer::~LoopbackServer() {
  {
    // A connection accepted after this block sees stopping_ and is closed, so none is missed.
    // shutdown wakes a blocked recv; closing is left to serve.
    std::lock_guard lock(mu_);
    stopping_ = true;
    for (int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
  }
  ::shutdown(listen_fd_, SHUT_RDWR);
  // The acceptor adds to workers_, so it must end before that list is walked. mu_ is free by now
  // because a worker needs it to finish.
  acceptor_.join();
  ::close(listen_fd_);
  for (auto& w : workers_) w.join();
}

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::accept_loop() {
  for (;;) {
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    std::lock_guard lock(mu_);
    if (stopping_) {
      ::close(fd);
      return;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    open_fds_.push_back(fd);
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

void LoopbackServer::serve(int fd) {
  std::string data;
  char buf[65536];
  size_t end = std::string::npos;
  // The head may come in pieces. A peer that leaves before the blank line gets no handler call.
  while ((end = data.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  if (end != std::string::npos) {
    ServerRequest req;
    std::string_view text(data.data(), end);
    const auto line_end = text.find("\r\n");
    const std::string_view first = text.substr(0, line_end);
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from index
    // 4.
    const auto sp1 = first.find(' '), sp2 = first.rfind(' ');
    req.method = std::string(first.substr(0, sp1));
    req.target = std::string(first.substr(sp1 + 1, sp2 - sp1 - 1));
    size_t pos = line_end == std::string_view::npos ? text.size() : line_end + 2;
    while (pos < text.size()) {
      auto next = text.find("\r\n", pos);
      // The last header line has no line break within text, so it runs to the end; pos then passes
      // the size and the loop stops.
      if (next == std::string_view::npos) next = text.size();
      const std::string_view line = text.substr(pos, next - pos);
      const auto colon = line.find(':');
      if (colon != std::string_view::npos) {
        std::string_view v = line.substr(colon + 1);
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        req.headers.emplace_back(std::string(line.substr(0, colon)), std::string(v));
      }
      pos = next + 2;
    }
    req.body = data.substr(end + 4);
    // Without the header the empty string converts to 0 and nothing more is read. If the peer
    // stops early, the handler gets the shorter body.
    const size_t want = std::strtoull(req.header("content-length").c_str(), nullptr, 10);
    while (req.body.size() < want) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.body.append(buf, static_cast<size_t>(n));
    }
    ServerConnection conn(fd);
    handler_(req, conn);
  }
  // Removal and close share one lock: a closed number still listed could be reused, and the
  // destructor would shut down the wrong socket.
  std::lock_guard lock(mu_);
  std::erase(open_fds_, fd);
  ::close(fd);
}

}  // namespace shell::testing
