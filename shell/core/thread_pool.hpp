#pragma once
// A fixed set of worker threads running queued jobs in order of arrival. Serves as the async pool
// (waiting commands) and as the blocking pool (file access, database work). Destroying the pool, or
// shutdown(), lets running jobs finish, drops the jobs still queued (a dropped command's responder
// then rejects) and joins the workers.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace shell {

class ThreadPool {
 public:
  explicit ThreadPool(std::size_t workers);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Queues `job`; after shutdown the job is dropped at once.
  void post(std::function<void()> job);
  void shutdown();
  bool on_worker() const;  // true on one of this pool's threads

 private:
  void work();

  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace shell
