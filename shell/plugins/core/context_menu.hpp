#pragma once
// The native context menu behind a narrow interface, so the menu plugin's logic runs on the fake
// backend in tests. The desktop one is a GtkMenu popped up at the pointer (gtk_context_menu.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shell {

struct PopupItem {
  std::string id;
  std::string text;
  bool enabled = true;
  bool separator = false;
  std::vector<std::uint8_t> icon;  // encoded image (PNG); empty: no icon
};

class ContextMenu {
 public:
  virtual ~ContextMenu() = default;
  // Main thread. Pops the menu up at the pointer and calls `done` once, on the main thread, with
  // the chosen item's id, or nothing when the menu closed without a choice.
  virtual void popup(const std::vector<PopupItem>& items, std::function<void(std::optional<std::string>)> done) = 0;
};

std::shared_ptr<ContextMenu> gtk_context_menu();

}  // namespace shell
