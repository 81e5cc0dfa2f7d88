/*
 * Joins the producer of a body to its reader over a Unix socket pair, matched by view and channel.
 * Whichever side comes first waits in offers_ or claims_; the second takes it out under mu_, then
 * runs the start function after unlocking. BodyWriter sends without blocking and waits in poll on
 * both the socket and an eventfd, so another thread can end the wait.
 */
#include "shell/core/body_pipes.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shell/core/app_handle.hpp"

namespace shell {

// If eventfd fails, wake_ is negative: write then polls the socket alone, and abandon relies on
// its shutdown.
BodyWriter::BodyWriter(int socket) : fd_(socket), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

BodyWriter::~BodyWriter() {
  close(fd_);
  if (wake_ >= 0) close(wake_);
}

bool BodyWriter::write(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a vanished reader an EPIPE error instead of a SIGPIPE, which by default
    // ends the process. A partial send just shortens `bytes` for the next round.
    const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    // Both revents start at 0, so fds[1] reads as quiet when only the socket is polled.
    pollfd fds[2] = {{fd_, POLLOUT, 0}, {wake_, POLLIN, 0}};
    if (poll(fds, wake_ >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) return false;
    if (fds[1].revents) return false;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
  }
  return true;
}

void BodyWriter::abandon() {
  // The shutdown makes later sends fail; the eventfd wakes a write already waiting in poll.
  shutdown(fd_, SHUT_WR);
  const std::uint64_t one = 1;
  if (wake_ >= 0) (void)!::write(wake_, &one, sizeof one);
}

bool valid_body_channel(std::string_view channel) {
  if (channel.size() < 8 || channel.size() > 64) return false;
  for (char c : channel)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

std::optional<std::string> body_channel_of_path(std::string_view path) {
  if (!path.starts_with(kBodyPathPrefix)) return std::nullopt;
  path.remove_prefix(kBodyPathPrefix.size());
  if (!valid_body_channel(path)) return std::nullopt;
  return std::string(path);
}

Result<void> BodyPipes::offer(const std::string& webview, const std::string& channel, Start start) {
  if (!valid_body_channel(channel)) return fail("read body", "invalid channel");
  std::shared_ptr<BodyWriter> writer;
  {
    std::lock_guard lock(mu_);
    Key key{webview, channel};
    if (offers_.contains(key)) return fail("read body", "channel in use");
    auto claimed = claims_.find(key);
    if (claimed == claims_.end()) {
      offers_.emplace(std::move(key), std::move(start));
      return {};
    }
    writer = std::move(claimed->second);
    claims_.erase(claimed);
  }
  // Outside the lock, since start may call back into this registry and mu_ is not recursive.
  start(std::move(writer));
  return {};
}

Result<int> BodyPipes::claim(const std::string& webview, const std::string& channel) {
  if (!valid_body_channel(channel)) return fail("read body", "invalid channel");
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return fail("read body", std::strerror(errno));
  // Each end is cut to one direction: ends[0] only reads, ends[1] only writes.
  shutdown(ends[0], SHUT_WR);
  shutdown(ends[1], SHUT_RD);
  auto writer = std::make_shared<BodyWriter>(ends[1]);
  Start start;
  {
    std::lock_guard lock(mu_);
    Key key{webview, channel};
    if (claims_.contains(key)) {
      // Only the read end needs closing by hand; the writer's destructor closes the other.
      close(ends[0]);
      return fail("read body", "channel in use");
    }
    auto offered = offers_.find(key);
    if (offered == offers_.end()) {
      // The waiting writer keeps its end open, so the reader sees no end of stream until an offer
      // is served or the claim is dropped.
      claims_.emplace(std::move(key), std::move(writer));
      return ends[0];
    }
    start = std::move(offered->second);
    offers_.erase(offered);
  }
  start(std::move(writer));
  return ends[0];
}

// Dropping a claim destroys its writer, so that reader sees the end; a dropped offer never runs.
// Bodies already paired have left both maps and are not affected.
void BodyPipes::withdraw(const std::string& webview, const std::string& channel) {
  std::lock_guard lock(mu_);
  offers_.erase(Key{webview, channel});
  claims_.erase(Key{webview, channel});
}

void BodyPipes::forget(const std::string& webview) {
  std::lock_guard lock(mu_);
  std::erase_if(offers_, [&](const auto& item) { return item.first.first == webview; });
  std::erase_if(claims_, [&](const auto& item) { return item.first.first == webview; });
}

std::shared_ptr<BodyPipes> app_body_pipes(AppHandle& app) {
  // Makes the check and the registration one step, so two threads here cannot each create a
  // registry.
  static std::mutex mu;
  std::lock_guard lock(mu);
  if (auto pipes = app.state_of<BodyPipes>()) return pipes;
  auto pipes = std::make_shared<BodyPipes>();
  app.state().manage(pipes);
  return pipes;
}

}  // namespace shell
