#pragma once
// The running application on GTK: AppCore plus the main loop, the shared web context and the windows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "shell/core/app_core.hpp"
#include "shell/gtk/desktop_appearance.hpp"
#include "shell/gtk/single_instance.hpp"
#include "shell/gtk/web_host.hpp"
#include "shell/gtk/window_manager.hpp"

namespace shell::gtk {

class GtkBackend final : public AppCore {
 public:
  // `app` is registered on the session bus as the running copy (GTK has started up); the backend
  // takes its reference. `data_lock` is held while no session bus keeps copies apart.
  GtkBackend(GtkApplication* app, std::optional<DataLock> data_lock, PendingContext context,
             std::vector<std::string> argv);
  ~GtkBackend() override;

  // Builds the application from `builder` on the finished context, then runs the loop; answers the
  // exit code.
  int run(Builder builder, RunHandler handler);

  bool on_main_thread() const override;
  void post_main(std::function<void()> fn) override;
  void post_main_after(std::chrono::milliseconds delay, std::function<void()> fn) override;
  WindowManager& windows() override { return *windows_; }

 protected:
  void end_loop(int code, bool relaunch) override;
  Result<void> create_declared_window(const WindowConfig& config) override;

 private:
  static int on_command_line(GApplication*, GApplicationCommandLine* line, gpointer self);
  void build(Builder builder);
  int command_line(GApplicationCommandLine* line);
  [[noreturn]] static void fatal(const std::string& message);

  std::function<AppContext()> take_context_;
  std::vector<std::string> argv_;
  bool automation_ = false;
  std::string invoke_key_;
  GtkApplication* app_ = nullptr;
  std::vector<gulong> app_handlers_;
  std::optional<DataLock> data_lock_;
  std::optional<DesktopAppearance> appearance_;
  std::unique_ptr<WebHost> web_;
  std::unique_ptr<GtkWindowManager> windows_;
  bool started_ = false;
  int exit_code_ = 0;
  bool relaunch_ = false;
};

}  // namespace shell::gtk
