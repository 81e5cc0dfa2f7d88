#pragma once
// The dialog plugin: `save` {options: {title, defaultPath, filters: [{name, extensions}]}} shows
// the save dialog and answers the chosen path, or null when the user cancelled. The chosen path is
// granted to the calling view for the file-system plugin's writes (shell/core/save_grants.hpp).
#include <memory>
#include <string_view>

#include "shell/core/plugin.hpp"
#include "shell/plugins/dialog/save_dialog.hpp"

namespace shell {

class DialogPlugin : public Plugin {
 public:
  explicit DialogPlugin(std::shared_ptr<SaveDialog> dialog = gtk_save_dialog()) : dialog_(std::move(dialog)) {}
  std::string_view name() const override { return "dialog"; }
  void init(PluginContext& ctx) override;

 private:
  std::shared_ptr<SaveDialog> dialog_;
};

}  // namespace shell
