/*
 * Carries closures to one recorded thread by queuing heap copies on GLib's default main context.
 */
#include "shell/gtk/main_thread.hpp"

#include <atomic>
#include <thread>

#include <glib.h>

namespace shell::gtk {
namespace {
// Until mark_main_thread() runs this is the default id, which matches no running thread, so
// on_main_thread() answers false everywhere.
std::atomic<std::thread::id> main_thread;
}  // namespace

void mark_main_thread() { main_thread = std::this_thread::get_id(); }

bool on_main_thread() { return std::this_thread::get_id() == main_thread.load(); }

namespace {

using Task = std::function<void()>;

gboolean run_task(gpointer data) {
  (*static_cast<Task*>(data))();
  // Removing the source makes the task run once and lets GLib call delete_task, which frees the
  // closure and its captures.
  return G_SOURCE_REMOVE;
}
void delete_task(gpointer data) { delete static_cast<Task*>(data); }

}  // namespace

void post_to_main(std::function<void()> fn) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_task, new Task(std::move(fn)), delete_task);
}

void post_to_main_after(std::chrono::milliseconds delay, std::function<void()> fn) {
  g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()), run_task, new Task(std::move(fn)),
                     delete_task);
}

void run_on_main(std::function<void()> fn) {
  if (on_main_thread()) {
    fn();
  } else {
    post_to_main(std::move(fn));
  }
}

}  // namespace shell::gtk
