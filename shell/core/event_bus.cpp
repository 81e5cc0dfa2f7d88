/*
 * Keeps delivery functions by view label under one mutex and sends each event to all views or to
 * one. Both emit paths copy shared pointers under the lock and call them after releasing it, so a
 * view removed in between can still get that message. An event for an unknown label is dropped.
 */
#include "shell/core/event_bus.hpp"

#include <vector>

namespace shell {

void EventBus::add_view(std::string label, Deliver deliver) {
  std::lock_guard lock(mu_);
  // Replacing a label leaves the old function alive until an emit that holds it finishes.
  views_.insert_or_assign(std::move(label), std::make_shared<const Deliver>(std::move(deliver)));
}

void EventBus::remove_view(std::string_view label) {
  std::lock_guard lock(mu_);
  if (auto it = views_.find(label); it != views_.end()) views_.erase(it);
}

nlohmann::json EventBus::message(std::string_view event, const nlohmann::json& payload) {
  return {{"event", event}, {"payload", payload}};
}

// Deliveries run outside the lock: a delivery may register or remove views.
void EventBus::emit(std::string_view event, const nlohmann::json& payload) const {
  std::vector<std::shared_ptr<const Deliver>> targets;
  {
    std::lock_guard lock(mu_);
    for (const auto& [label, deliver] : views_) targets.push_back(deliver);
  }
  auto msg = message(event, payload);
  for (const auto& deliver : targets) (*deliver)(msg);
}

void EventBus::emit_to(std::string_view view, std::string_view event, const nlohmann::json& payload) const {
  std::shared_ptr<const Deliver> target;
  {
    std::lock_guard lock(mu_);
    if (auto it = views_.find(view); it != views_.end()) target = it->second;
  }
  if (target) (*target)(message(event, payload));
}

}  // namespace shell
