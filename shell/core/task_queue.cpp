#include "shell/core/task_queue.hpp"

namespace shell {

void TaskQueue::push(std::function<void()> job) {
  {
    std::lock_guard lock(mu_);
    jobs_.push_back(std::move(job));
    if (running_) return;
    running_ = true;
  }
  runtime_.spawn([self = shared_from_this()] { self->run_front(); });
}

void TaskQueue::run_front() {
  std::function<void()> job;
  {
    std::lock_guard lock(mu_);
    job = std::move(jobs_.front());
    jobs_.pop_front();
  }
  // The next job is queued when this one has ended, also when it ended by throwing.
  struct Next {
    TaskQueue& queue;
    ~Next() {
      {
        std::lock_guard lock(queue.mu_);
        if (queue.jobs_.empty()) {
          queue.running_ = false;
          return;
        }
      }
      queue.runtime_.spawn([self = queue.shared_from_this()] { self->run_front(); });
    }
  } next{*this};
  job();
}

}  // namespace shell
