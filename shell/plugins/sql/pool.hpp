#pragma once
// A pool of connections to one database. Each open connection has its own worker thread, which runs
// the jobs handed to that connection one after another. Connections are opened on demand up to the
// limit, closed when idle too long or past their lifetime.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

#include "shell/core/answer.hpp"
#include "shell/plugins/sql/connection.hpp"

namespace shell::sql {

struct PoolLimits {
  std::size_t max_connections = 10;
  std::chrono::milliseconds idle = std::chrono::seconds(600);
  std::chrono::milliseconds lifetime = std::chrono::seconds(1800);
  std::chrono::milliseconds acquire = std::chrono::seconds(30);
};

class Pool {
 public:
  using Opener = std::function<Result<Db>()>;
  using Job = std::move_only_function<void(sqlite3*)>;

  explicit Pool(Opener open, PoolLimits limits = {});
  ~Pool();  // closes
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // Hands `job` to a free connection's worker (opening a connection when fewer than the limit are
  // open, else waiting up to the acquire time-out) and returns without waiting for the job. `job`
  // is moved from only when it was accepted.
  Result<void> submit(Job&& job);

  // Refuses further jobs, lets the handed-out ones finish and closes every connection; returns when
  // all are closed. Must not be called from a job.
  void close();

  std::size_t open_connections() const;

 private:
  struct Slot;
  struct State;
  static void work(std::shared_ptr<State> state, std::shared_ptr<Slot> slot);

  std::shared_ptr<State> state_;
};

}  // namespace shell::sql
