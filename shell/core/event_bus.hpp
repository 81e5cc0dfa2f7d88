#pragma once
// Events from native code to the pages. The backend registers each view that carries the bridge
// with a delivery function and unregisters it when the view goes away. A delivery function gets
// {"event": name, "payload": value}, may be called from any thread, runs the page's emitter on the
// main thread and skips a view whose current page is not of our own origin.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace shell {

class EventBus {
 public:
  using Deliver = std::function<void(const nlohmann::json& message)>;

  // Replaces an earlier registration of the same view label.
  void add_view(std::string label, Deliver deliver);
  void remove_view(std::string_view label);

  void emit(std::string_view event, const nlohmann::json& payload) const;
  void emit_to(std::string_view view, std::string_view event, const nlohmann::json& payload) const;

  static nlohmann::json message(std::string_view event, const nlohmann::json& payload);

 private:
  mutable std::mutex mu_;
  std::map<std::string, std::shared_ptr<const Deliver>, std::less<>> views_;
};

}  // namespace shell
