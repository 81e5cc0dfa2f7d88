/*
 * Passes web and mail addresses to the app's launcher and silently drops others, so the command
 * answers null whether or not anything opened.
 */
#include "src/lib/url_opening/url_opening.hpp"

#include <algorithm>
#include <cctype>

namespace quilvane {
namespace {

bool openable(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  // Makes "HTTPS:" match too; the unsigned parameter matters because std::tolower is undefined for
  // negative values other than EOF.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}  // namespace

void open_external_url(shell::AppHandle& app, const std::string& url) {
  if (!openable(url)) return;
  auto opening = app.state_of<UrlOpening>();
  if (opening && opening->launch) (void)opening->launch(url);
}

shell::Answer url_commands::open_url(const Invocation& in) {
  open_external_url(in.app, in.args.get<std::string>("url"));
  return nullptr;
}

}  // namespace quilvane
