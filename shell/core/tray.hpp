#pragma once
// The tray icon with its menu, as the application sees it. The GTK backend shows it as a
// StatusNotifierItem; tests use a fake. A backend's TrayFactory builds one; the application keeps
// it as managed state of type Tray for the rest of its life.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/core/answer.hpp"

namespace shell {

struct TrayMenuItem {
  std::string id;
  std::string caption;
  std::string accelerator;  // shown only; "Shift+CmdOrCtrl+N"
  bool enabled = true;
};

enum class TrayButton { Left, Right, Middle };
enum class TrayButtonState { Down, Up };

// A click on the icon itself (not on its menu). Indicators that report no clicks never send one.
struct TrayClick {
  TrayButton button = TrayButton::Left;
  TrayButtonState state = TrayButtonState::Up;
};

struct TrayOptions {
  std::string id;
  std::vector<std::uint8_t> png;  // the icon, a PNG image
  std::vector<TrayMenuItem> menu;
  bool menu_on_left_click = false;
  std::function<void(const std::string& item_id)> on_menu_item;  // main thread
  std::function<void(const TrayClick&)> on_click;                // main thread
};

class Tray {
 public:
  virtual ~Tray() = default;
  // Whether the desktop shows tray icons at all (a StatusNotifier host is registered), asked anew
  // each time: without one, hiding a window would leave nothing to bring it back.
  virtual bool host_present() const = 0;
};

using TrayFactory = std::function<Result<std::shared_ptr<Tray>>(TrayOptions options)>;

}  // namespace shell
