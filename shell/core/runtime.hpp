#pragma once
// Threads: the main thread runs the GTK loop (or the fake backend's queue); an async pool runs
// waiting commands; a blocking pool runs file access and database connections.
#include <chrono>
#include <functional>
#include <future>
#include <type_traits>

namespace shell {

class Runtime {
 public:
  virtual ~Runtime() = default;
  virtual bool on_main_thread() const = 0;
  // Queues `fn` on the main thread (runs it later even when called from the main thread).
  virtual void post_main(std::function<void()> fn) = 0;
  // Queues `fn` on the main thread once `delay` has passed; it never runs once the loop has ended.
  virtual void post_main_after(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
  virtual void spawn(std::function<void()> fn) = 0;           // async pool
  virtual void spawn_blocking(std::function<void()> fn) = 0;  // blocking pool

  // Runs `fn` on the main thread and waits for its result; runs it at once when already there.
  template <class F>
  auto run_main(F fn) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    if (on_main_thread()) return fn();
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
    auto fut = task->get_future();
    post_main([task] { (*task)(); });
    return fut.get();
  }
};

}  // namespace shell
