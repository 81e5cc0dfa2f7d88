/*
 * Runs jobs on SQLite connections, with one detached thread for each. submit() gives a job to a
 * free slot or opens a connection with a new slot and thread; work() waits on its slot, runs the
 * job, frees the slot and retires it when idle, old or closing. One lock guards the slots, the
 * live count and the closing flag, and it is released while a job runs or a connection opens.
 */
#include "shell/plugins/sql/pool.hpp"

#include <algorithm>
#include <thread>

namespace shell::sql {

using Clock = std::chrono::steady_clock;

// `busy` lasts from the hand-over to the end of the job, while `job` is emptied as soon as the
// worker takes it, so only `busy` tells whether the slot is free.
struct Pool::Slot {
  Db db;
  Clock::time_point born;
  Clock::time_point last_used;
  bool busy = false;
  std::optional<Job> job;
  std::condition_variable wake;
};

// Shared with the worker threads, which may outlive the Pool object by the moment it takes them to
// close their connection.
struct Pool::State {
  Opener open;
  PoolLimits limits;
  mutable std::mutex mu;
  std::condition_variable freed;  // a connection became free, or one closed
  std::condition_variable gone;   // a connection closed
  std::list<std::shared_ptr<Slot>> slots;
  std::size_t live = 0;  // connections open or being opened
  bool closing = false;
};

Pool::Pool(Opener open, PoolLimits limits) : state_(std::make_shared<State>()) {
  state_->open = std::move(open);
  state_->limits = limits;
}

Pool::~Pool() { close(); }

Result<void> Pool::submit(Job&& job) {
  State& s = *state_;
  std::unique_lock lock(s.mu);
  const auto deadline = Clock::now() + s.limits.acquire;
  for (;;) {
    if (s.closing) return fail("acquire connection", "the database was closed");
    for (auto& slot : s.slots) {
      if (slot->busy) continue;
      slot->busy = true;
      slot->job.emplace(std::move(job));
      slot->wake.notify_one();
      return {};
    }
    if (s.live < s.limits.max_connections) {
      // Counted before the lock is released, so concurrent callers cannot exceed the limit: with 9
      // of 10 live, one caller takes the last place and the next one waits.
      ++s.live;
      lock.unlock();
      auto db = s.open();
      lock.lock();
      if (!db || s.closing) {
        --s.live;
        s.freed.notify_all();
        s.gone.notify_all();
        if (!db) return std::unexpected(db.error());
        lock.unlock();
        db->reset();
        return fail("acquire connection", "the database was closed");
      }
      auto slot = std::make_shared<Slot>();
      slot->db = std::move(*db);
      slot->born = slot->last_used = Clock::now();
      slot->busy = true;
      slot->job.emplace(std::move(job));
      s.slots.push_back(slot);
      std::thread(work, state_, std::move(slot)).detach();
      return {};
    }
    if (Clock::now() >= deadline) return fail("acquire connection", "no connection became free in time");
    s.freed.wait_until(lock, deadline);
  }
}

void Pool::work(std::shared_ptr<State> state, std::shared_ptr<Slot> slot) {
  State& s = *state;
  std::unique_lock lock(s.mu);
  for (;;) {
    // With the default limits, a connection last used 1500 s after it was opened retires at 1800
    // s, not at 2100 s.
    const auto deadline = std::min(slot->last_used + s.limits.idle, slot->born + s.limits.lifetime);
    slot->wake.wait_until(lock, deadline, [&] { return slot->job.has_value() || s.closing; });
    // Looked at before the closing flag and the deadline, so a job already handed over is run even
    // then.
    if (slot->job) {
      Job job = std::move(*slot->job);
      slot->job.reset();
      lock.unlock();
      job(slot->db.get());
      job = nullptr;  // releases what the job holds before the connection counts as free
      lock.lock();
      slot->busy = false;
      slot->last_used = Clock::now();
      // The lock stays held until the slot has left the list, so submit() cannot see this expired
      // slot as free.
      if (slot->last_used >= slot->born + s.limits.lifetime) break;
      s.freed.notify_one();
      continue;
    }
    if (s.closing || Clock::now() >= deadline) break;
  }
  // Retire: nobody can hand this slot a job once it leaves the list.
  s.slots.remove(slot);
  Db db = std::move(slot->db);
  lock.unlock();
  db.reset();
  lock.lock();
  // Lowered only after the connection is closed, since close() returns once the count is 0.
  --s.live;
  s.freed.notify_all();
  s.gone.notify_all();
}

void Pool::close() {
  State& s = *state_;
  std::unique_lock lock(s.mu);
  s.closing = true;
  for (auto& slot : s.slots) slot->wake.notify_one();
  s.freed.notify_all();
  s.gone.wait(lock, [&] { return s.live == 0; });
}

std::size_t Pool::open_connections() const {
  std::lock_guard lock(state_->mu);
  return state_->live;
}

}  // namespace shell::sql
