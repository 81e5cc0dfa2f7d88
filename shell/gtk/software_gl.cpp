/*
 * Carries one choice, compositing or not, in an environment variable: paint_without_software_gl
 * sets it from the render nodes found, and turn_off_compositing_only_features later reads it back,
 * so a value set by the user steers both.
 */
#include "shell/gtk/software_gl.hpp"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace shell::gtk {

bool has_render_node(const std::filesystem::path& dri) {
  std::error_code error;
  // A missing or unreadable folder sets error and leaves no entries to visit, so the answer is
  // false rather than an exception.
  for (std::filesystem::directory_iterator it(dri, error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with("renderD") && access(it->path().c_str(), R_OK | W_OK) == 0)
      return true;
  return false;
}

void paint_without_software_gl() {
  if (!has_render_node()) setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
}

bool paints_without_compositing() {
  const char* value = std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE");
  // An empty value counts as set: only an unset variable and "0" leave compositing on.
  return value && std::strcmp(value, "0") != 0;
}

void turn_off_compositing_only_features(WebKitSettings* settings) {
  if (!paints_without_compositing()) return;
  constexpr std::array<std::string_view, 4> kViewTransitions = {"ViewTransitions", "CrossDocumentViewTransitions",
                                                                "ViewTransitionClasses", "ViewTransitionTypes"};
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0, n = webkit_feature_list_get_length(features); i < n; ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    const std::string_view id = webkit_feature_get_identifier(feature);
    // A name this engine does not list matches nothing and is passed over.
    for (const auto name : kViewTransitions)
      if (id == name) webkit_settings_set_feature_enabled(settings, feature, FALSE);
  }
  webkit_feature_list_unref(features);
}

}  // namespace shell::gtk
