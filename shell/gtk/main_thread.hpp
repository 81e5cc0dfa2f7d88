#pragma once
// The GTK main thread: the thread that runs the application's loop on GLib's default context.
#include <chrono>
#include <functional>

namespace shell::gtk {

// Called once by the thread that will run the loop, before anything is posted.
void mark_main_thread();
bool on_main_thread();
// Queues `fn` on the default main context; it runs later even when called from the main thread.
void post_to_main(std::function<void()> fn);
// As post_to_main, once `delay` has passed.
void post_to_main_after(std::chrono::milliseconds delay, std::function<void()> fn);
// Runs `fn` at once on the main thread, else queues it there.
void run_on_main(std::function<void()> fn);

}  // namespace shell::gtk

#include <future>
#include <memory>
#include <optional>
#include <type_traits>

namespace shell::gtk {

// Runs `fn` on the main thread and waits for its result (at once when already there).
template <class F>
auto call_on_main(F fn) -> std::invoke_result_t<F> {
  using R = std::invoke_result_t<F>;
  if (on_main_thread()) return fn();
  auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
  auto result = task->get_future();
  post_to_main([task] { (*task)(); });
  return result.get();
}

// As call_on_main, but waits at most `bound`: nothing when the main thread has not answered by then
// (its loop busy or ended). `fn` may still run later, so it must own what it touches.
template <class F>
auto call_on_main_within(std::chrono::milliseconds bound, F fn) -> std::optional<std::invoke_result_t<F>> {
  using R = std::invoke_result_t<F>;
  if (on_main_thread()) return fn();
  auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
  auto result = task->get_future();
  post_to_main([task] { (*task)(); });
  if (result.wait_for(bound) != std::future_status::ready) return std::nullopt;
  return result.get();
}

}  // namespace shell::gtk
