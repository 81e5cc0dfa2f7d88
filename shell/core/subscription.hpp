#pragma once
// A handler's place in a list of handlers. Dropping the subscription takes the handler out, so a
// listener lives exactly as long as whatever holds its subscription; the list may go first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace shell {

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  // Takes the handler out now; later calls do nothing.
  void reset() {
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }

 private:
  std::function<void()> cancel_;
};

// Handlers in the order they were added; safe from any thread. A handler taken out while others are
// being called is not called after that.
template <class Handler>
class HandlerList {
 public:
  Subscription add(Handler handler) {
    std::lock_guard lock(state_->mu);
    const std::uint64_t id = state_->next++;
    state_->handlers.emplace(id, std::make_shared<Handler>(std::move(handler)));
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      auto state = weak.lock();
      if (!state) return;
      std::shared_ptr<Handler> gone;  // released after the lock: it may hold what its removal frees
      std::lock_guard lock(state->mu);
      if (auto it = state->handlers.find(id); it != state->handlers.end()) {
        gone = std::move(it->second);
        state->handlers.erase(it);
      }
    });
  }

  // Calls `call(handler)` for each handler still in the list when its turn comes, without the lock.
  template <class Call>
  void each(Call&& call) const {
    std::vector<std::uint64_t> ids;
    {
      std::lock_guard lock(state_->mu);
      for (const auto& [id, h] : state_->handlers) ids.push_back(id);
    }
    for (const std::uint64_t id : ids) {
      std::shared_ptr<Handler> handler;
      {
        std::lock_guard lock(state_->mu);
        auto it = state_->handlers.find(id);
        if (it == state_->handlers.end()) continue;
        handler = it->second;
      }
      call(*handler);
    }
  }

  std::size_t size() const {
    std::lock_guard lock(state_->mu);
    return state_->handlers.size();
  }

 private:
  struct State {
    std::mutex mu;
    std::uint64_t next = 0;
    std::map<std::uint64_t, std::shared_ptr<Handler>> handlers;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace shell
