#pragma once
// How the program opens addresses in the desktop's default handler: through the opener's launcher
// (never a shell command line), managed as state so tests can see what would be opened.
#include <string>

#include "shell/core/app_handle.hpp"
#include "shell/plugins/opener/opener_plugin.hpp"
#include "src/lib/commands/app_command.hpp"

namespace quilvane {

struct UrlOpening {
  shell::UrlLauncher launch;
};

// Opens `url` when its scheme is http, https or mailto; anything else, a missing UrlOpening and a
// launch failure do nothing.
void open_external_url(shell::AppHandle& app, const std::string& url);

namespace url_commands {
shell::Answer open_url(const Invocation& in);  // null, always
}  // namespace url_commands

}  // namespace quilvane
