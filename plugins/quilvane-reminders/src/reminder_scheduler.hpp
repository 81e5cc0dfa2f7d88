#pragma once
// The plugin's process-wide state: the events waiting for the page and one cancel handle per
// scheduled reminder, behind one lock. A holder that fails (throws) inside the lock breaks it for
// the rest of the process: from then on no section runs. Never persisted.
//
// Each scheduled reminder waits on an operating-system thread of its own ("quilvane-reminder-" and
// its id, which the system cuts to "quilvane-remind"), on the monotonic clock, until its due time
// (then it delivers) or until its cancel handle is dropped (then it ends without delivering).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "plugins/quilvane-reminders/src/reminder_request.hpp"
#include "shell/core/answer.hpp"

namespace shell {
class AppHandle;
}

namespace quilvane {

// The waiting end of a one-shot cancel signal, and the handle that owns it: dropping the handle
// wakes the waiter at once.
struct CancelSignal {
  std::mutex mu;
  std::condition_variable cv;
  bool dropped = false;
};

class CancelHandle {
 public:
  explicit CancelHandle(std::shared_ptr<CancelSignal> signal) : signal_(std::move(signal)) {}
  CancelHandle(CancelHandle&&) noexcept = default;
  CancelHandle& operator=(CancelHandle&& other) noexcept;
  ~CancelHandle() { drop(); }

 private:
  void drop();
  std::shared_ptr<CancelSignal> signal_;
};

struct ReminderLists {
  std::vector<ReminderEvent> fired;   // delivered in-app, or whose notification failed; delivery order
  std::vector<ReminderEvent> held;    // notification shown; waiting for the user's return
  std::vector<ReminderEvent> tapped;  // filled and emptied within take_pending_events
  std::map<std::string, CancelHandle> cancel_handles;
};

class ReminderScheduler : public std::enable_shared_from_this<ReminderScheduler> {
 public:
  // The wall clock in whole milliseconds since the Unix epoch; 0 before it.
  using Clock = std::function<std::uint64_t()>;
  static std::uint64_t wall_clock_ms();
  // The one scheduler of the process, made on first use and never destroyed.
  static std::shared_ptr<ReminderScheduler> process();

  explicit ReminderScheduler(Clock now = wall_clock_ms) : now_(std::move(now)) {}

  // Replaces the schedule with the first 64 requests (blank titles, non-finite and past due times
  // skipped); the event lists stay. "start reminder thread: <cause>" when a thread cannot start:
  // the requests after it are dropped, those before it stay scheduled.
  shell::Result<void> sync(shell::AppHandle& app, const std::vector<ReminderRequest>& requests);
  // Cancels every scheduled reminder (clear_scheduled_reminders); the lists stay.
  void clear_scheduled();
  // Cancels everything and drops every pending event.
  void cancel_all();
  // Hands out fired and tapped events, moving held ones to tapped first when `focused`.
  // "poisoned lock: another task failed inside" once the lock is broken.
  shell::Result<nlohmann::json> take_pending(bool focused);
  // Appends a delivered event to `fired` or `held`; dropped when the lock is broken.
  void record(ReminderEvent event, bool held);

  // Runs `fn(lists)` under the lock; false without running it when the lock is broken. An exception
  // from `fn` breaks the lock and is swallowed.
  template <class F>
  bool locked(F&& fn) {
    std::lock_guard lock(mu_);
    if (broken_) return false;
    try {
      fn(lists_);
      return true;
    } catch (...) {
      broken_ = true;
      return false;
    }
  }

 private:
  Clock now_;
  std::mutex mu_;
  bool broken_ = false;
  ReminderLists lists_;
};

}  // namespace quilvane
