#pragma once
// The system's save dialog behind a narrow interface, so the dialog plugin's logic runs on the fake
// backend in tests. The desktop one is GTK's native file chooser (gtk_save_dialog.cpp).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shell {

struct FileFilter {
  std::string name;                     // "PDF"
  std::vector<std::string> extensions;  // without the dot: "pdf"
};

struct SaveRequest {
  std::string title;
  std::optional<std::filesystem::path> default_path;  // a folder joined with a file name, or a bare name
  std::vector<FileFilter> filters;
};

class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // Main thread. Shows the dialog and calls `done` once, on the main thread, with the chosen path
  // or nothing when the user cancelled.
  virtual void ask(const SaveRequest& request, std::function<void(std::optional<std::filesystem::path>)> done) = 0;
};

std::shared_ptr<SaveDialog> gtk_save_dialog();

}  // namespace shell
