#include "shell/core/thread_pool.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace shell {

ThreadPool::ThreadPool(std::size_t workers) {
  workers = std::max<std::size_t>(workers, 1);
  for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() { shutdown(); }

void ThreadPool::post(std::function<void()> job) {
  {
    std::lock_guard lock(mu_);
    if (!stopping_) {
      jobs_.push_back(std::move(job));
      cv_.notify_one();
      return;
    }
  }
  // Dropped outside the lock: its destructors may post elsewhere.
}

void ThreadPool::shutdown() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mu_);
    if (stopping_ && workers_.empty()) return;
    stopping_ = true;
    dropped.swap(jobs_);
    cv_.notify_all();
  }
  dropped.clear();
  for (auto& t : workers_) {
    if (t.get_id() == std::this_thread::get_id()) t.detach();  // shut down from one of its own jobs
    else if (t.joinable()) t.join();
  }
  workers_.clear();
}

bool ThreadPool::on_worker() const {
  std::lock_guard lock(mu_);
  auto me = std::this_thread::get_id();
  return std::ranges::any_of(workers_, [&](const std::thread& t) { return t.get_id() == me; });
}

void ThreadPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // No exception leaves a job: a thrown job is reported and its captures are released.
    try {
      job();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "[warn] background task failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "[warn] background task failed\n");
    }
  }
}

}  // namespace shell
