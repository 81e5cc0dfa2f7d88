#pragma once
// Objects that pages create and name by a resource id (menus, images), shared by the menu, image
// and resources plugins; `resources|close` releases one. Ids start at 1 and are never reused.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/core/app_handle.hpp"

namespace shell {

struct MenuItemSpec {
  std::string id;
  std::string text;
  bool enabled = true;
  bool separator = false;
  std::optional<std::uint64_t> icon;  // an image's resource id
};

struct MenuSpec {
  std::vector<MenuItemSpec> items;
};

struct ImageBytes {
  std::vector<std::uint8_t> png;  // encoded image bytes as the page gave them
};

class ResourceTable {
 public:
  using Value = std::variant<MenuSpec, ImageBytes>;

  std::uint64_t add(Value v) {
    std::lock_guard lock(mu_);
    items_.emplace(next_, std::make_shared<const Value>(std::move(v)));
    return next_++;
  }
  std::shared_ptr<const Value> get(std::uint64_t rid) const {
    std::lock_guard lock(mu_);
    auto it = items_.find(rid);
    return it == items_.end() ? nullptr : it->second;
  }
  bool close(std::uint64_t rid) {
    std::lock_guard lock(mu_);
    return items_.erase(rid) > 0;
  }

 private:
  mutable std::mutex mu_;
  std::uint64_t next_ = 1;
  std::map<std::uint64_t, std::shared_ptr<const Value>> items_;
};

// The application's one table, made and managed on the first call (plugin init).
inline std::shared_ptr<ResourceTable> resource_table(AppHandle& app) {
  if (auto existing = app.state_of<ResourceTable>()) return existing;
  auto table = std::make_shared<ResourceTable>();
  app.state().manage<ResourceTable>(table);
  return table;
}

}  // namespace shell
