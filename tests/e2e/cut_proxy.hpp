#pragma once
// A loopback TCP proxy in front of the service double that a test can cut and restore, the way a
// network that drops out looks to the program: while cut, every connection it was carrying is shut
// and every new one is reset as soon as it is accepted. It notes when a request for a path first
// passes after the last restore.
#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace e2e {

class CutProxy {
 public:
  using Time = std::chrono::steady_clock::time_point;
  explicit CutProxy(int target_port);
  CutProxy(const CutProxy&) = delete;
  CutProxy& operator=(const CutProxy&) = delete;
  ~CutProxy();

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void cut();
  void restore();
  // Connections reset while cut.
  int refused() const { return refused_; }
  // When a request starting "GET <path>" first passed since the last restore.
  std::optional<Time> first_get(const std::string& path) const;

 private:
  struct Link;
  void accept_loop();
  void carry(std::shared_ptr<Link> link);

  int target_port_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> cut_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<int> refused_{0};
  mutable std::mutex mu_;
  std::list<std::shared_ptr<Link>> links_;
  std::list<std::pair<std::string, Time>> gets_;  // request lines seen since the last restore
  std::thread acceptor_;
};

}  // namespace e2e
