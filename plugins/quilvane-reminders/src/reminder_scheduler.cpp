/*
 * Keeps the reminder schedule and the lists of delivered events. `sync` starts one detached thread
 * per accepted reminder and stores a handle for it under the reminder's id; destroying or
 * replacing that handle wakes the thread and ends it undelivered. A thread whose wait runs out
 * calls `deliver_reminder`, and `take_pending` later empties the lists for the page. The lists and
 * handles are touched only inside `locked`, while each wait uses the mutex of its own signal.
 */
#include "plugins/quilvane-reminders/src/reminder_scheduler.hpp"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "plugins/quilvane-reminders/src/delivery.hpp"

namespace quilvane {
namespace {

constexpr std::size_t kMaxPerSync = 64;

// `at_ms` as an unsigned 64-bit count: the fraction cut off, negatives 0, too large the largest.
std::uint64_t due_of(double at_ms) {
  // The range tests come before the cast because converting an out-of-range double is undefined.
  // NaN would pass both, so callers must filter it first, as `sync` does. 1.5 gives 1, and 2^64 or
  // more gives the maximum.
  if (at_ms <= 0) return 0;
  if (at_ms >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(at_ms);
}

// True when `delay_ms` ran out on the monotonic clock, false when the handle was dropped first.
// A deadline beyond the clock's range waits for the drop alone.
bool wait_out(CancelSignal& signal, std::uint64_t delay_ms) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - start).count();
  std::unique_lock lock(signal.mu);
  // Compared before adding, since `start` plus a longer delay would overflow the clock's time
  // point.
  if (delay_ms >= static_cast<std::uint64_t>(room)) {
    signal.cv.wait(lock, [&] { return signal.dropped; });
    return false;
  }
  const auto deadline = start + std::chrono::milliseconds(static_cast<std::int64_t>(delay_ms));
  // `wait_until` returns the predicate's last value, so a drop that coincides with the deadline
  // counts as cancelled. The predicate also absorbs spurious wake-ups.
  return !signal.cv.wait_until(lock, deadline, [&] { return signal.dropped; });
}

// What a timer thread owns: its own copy of the request and shared references to scheduler and
// signal. `app` is a plain pointer and must outlive the wait.
struct TimerThread {
  std::shared_ptr<ReminderScheduler> scheduler;
  shell::AppHandle* app;
  ReminderRequest request;
  std::uint64_t delay_ms;
  std::shared_ptr<CancelSignal> signal;
};

// reminder_timer_thread
void* reminder_timer_thread(void* arg) {
  std::unique_ptr<TimerThread> t(static_cast<TimerThread*>(arg));
  // The system keeps 15 bytes of a thread's name.
  const std::string name = ("quilvane-reminder-" + t->request.id).substr(0, 15);
  pthread_setname_np(pthread_self(), name.c_str());
  // Once the wait has run out, dropping the handle no longer stops the delivery.
  if (wait_out(*t->signal, t->delay_ms)) deliver_reminder(*t->scheduler, *t->app, t->request);
  return nullptr;
}

shell::Result<void> start_detached(std::unique_ptr<TimerThread> t) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  // Ownership passes only on success; on failure `t` still frees the record. The new thread may
  // already have freed it when `release` runs, which is fine because that only forgets the
  // pointer.
  const int rc = pthread_create(&thread, &attr, reminder_timer_thread, t.get());
  pthread_attr_destroy(&attr);
  if (rc != 0) return shell::fail("start reminder thread", std::strerror(rc));
  t.release();  // the thread owns it now
  return {};
}

}  // namespace

// Drops the old signal before taking the new one. This is what cancels the earlier reminder when
// two requests share an id: `insert_or_assign` moves the second handle over the first.
CancelHandle& CancelHandle::operator=(CancelHandle&& other) noexcept {
  if (this != &other) {
    drop();
    signal_ = std::move(other.signal_);
  }
  return *this;
}

void CancelHandle::drop() {
  if (!signal_) return;
  {
    // Set under the waiter's mutex, so the change can't fall between its check of the flag and its
    // going to sleep, where the wake-up would be lost.
    std::lock_guard lock(signal_->mu);
    signal_->dropped = true;
  }
  signal_->cv.notify_all();
  signal_.reset();
}

std::uint64_t ReminderScheduler::wall_clock_ms() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

std::shared_ptr<ReminderScheduler> ReminderScheduler::process() {
  static const auto* one = new std::shared_ptr<ReminderScheduler>(std::make_shared<ReminderScheduler>());
  return *one;
}

shell::Result<void> ReminderScheduler::sync(shell::AppHandle& app, const std::vector<ReminderRequest>& requests) {
  // Comes before anything else, so an empty request list simply cancels the schedule.
  clear_scheduled();
  const std::uint64_t now = now_();
  // Skipped requests use up places too: with 70 requests and 10 blank titles among the first 64,
  // at most 54 are scheduled.
  const std::size_t looked_at = std::min(requests.size(), kMaxPerSync);
  for (std::size_t i = 0; i < looked_at; ++i) {
    const ReminderRequest& r = requests[i];
    if (is_blank(r.title) || !std::isfinite(r.at_ms)) continue;
    const std::uint64_t due = due_of(r.at_ms);
    // A reminder due exactly now is skipped as well. The test also keeps the unsigned `due - now`
    // from wrapping.
    if (due <= now) continue;
    auto signal = std::make_shared<CancelSignal>();
    CancelHandle handle(signal);
    auto started =
        start_detached(std::make_unique<TimerThread>(TimerThread{shared_from_this(), &app, r, due - now, signal}));
    if (!started) return started;
    // With a broken lock the handle is dropped here, and its thread ends at once.
    locked([&](ReminderLists& lists) { lists.cancel_handles.insert_or_assign(r.id, std::move(handle)); });
  }
  return {};
}

void ReminderScheduler::clear_scheduled() {
  // Destroying the handles takes each signal's mutex while the scheduler's lock is held. Waiting
  // threads must therefore not ask for the scheduler's lock while holding their signal's.
  locked([](ReminderLists& lists) { lists.cancel_handles.clear(); });
}

void ReminderScheduler::cancel_all() {
  // The schedule goes first, so an event recorded before the second section is cleared along with
  // the rest.
  clear_scheduled();
  locked([](ReminderLists& lists) {
    lists.held.clear();
    lists.fired.clear();
    lists.tapped.clear();
  });
}

shell::Result<nlohmann::json> ReminderScheduler::take_pending(bool focused) {
  std::vector<ReminderEvent> fired, tapped;
  const bool ran = locked([&](ReminderLists& lists) {
    if (focused) {
      lists.tapped.insert(lists.tapped.end(), lists.held.begin(), lists.held.end());
      lists.held.clear();
    }
    // Emptied in the same locked section that copies them out, so an event is handed out once.
    // Without focus, held events stay for a later call.
    fired = std::exchange(lists.fired, {});
    tapped = std::exchange(lists.tapped, {});
  });
  if (!ran) return shell::fail("poisoned lock: another task failed inside");
  return write_pending_events(fired, tapped);
}

void ReminderScheduler::record(ReminderEvent event, bool held) {
  locked([&](ReminderLists& lists) { (held ? lists.held : lists.fired).push_back(std::move(event)); });
}

}  // namespace quilvane
