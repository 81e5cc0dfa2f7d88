#pragma once
// The menu model the web interface sends with `sync_app_menu`, and how the argument decoder reads
// it. A record arrives as an object (unknown keys ignored, every field may be missing) or as an
// array of its values in field order.
#include <optional>
#include <string>
#include <vector>

#include "shell/core/args.hpp"

namespace quilvane {

struct MenuNode {
  std::string id;
  std::string label;
  std::optional<std::string> role;
  std::optional<std::string> action;
  std::optional<std::string> scope;
  std::optional<std::string> accelerator;
  std::optional<bool> enabled;
  bool checked = false;
  std::vector<MenuNode> sub;
};

struct AppMenuState {
  std::vector<MenuNode> menus;
};

}  // namespace quilvane

template <>
struct shell::ArgKind<quilvane::AppMenuState> {
  static std::expected<quilvane::AppMenuState, std::string> read(const nlohmann::json& v);
};
