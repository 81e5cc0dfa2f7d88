// The opener's one desktop-facing file: GIO's default handler for a URL's scheme.
#include <gio/gio.h>

#include "shell/plugins/opener/opener_plugin.hpp"

namespace shell {

UrlLauncher default_url_launcher() {
  return [](const std::string& url) -> Result<void> {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return {};
    std::string cause = error ? error->message : "unknown error";
    g_clear_error(&error);
    return fail("open url", cause);
  };
}

}  // namespace shell
