#pragma once
// Jobs that run one after another on the async pool, in the order they were pushed: the next job
// starts when the one before it has returned.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "shell/core/runtime.hpp"

namespace shell {

class TaskQueue : public std::enable_shared_from_this<TaskQueue> {
 public:
  explicit TaskQueue(Runtime& runtime) : runtime_(runtime) {}
  // Safe from any thread; the order of pushes is the order of runs.
  void push(std::function<void()> job);

 private:
  void run_front();

  Runtime& runtime_;
  std::mutex mu_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;  // a job of this queue is queued on the pool or running
};

}  // namespace shell
