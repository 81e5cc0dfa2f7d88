/*
 * Answers `open_url` by checking the URL against the call's scope and then handing it to the
 * launcher; each path answers the responder exactly once.
 */
#include "shell/plugins/opener/opener_plugin.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "shell/core/args.hpp"
#include "shell/core/url_scope.hpp"

namespace shell {
namespace {

// Settings pages of other systems: granted for the phones' and the Mac's sake, opened by nothing here.
constexpr std::array<std::string_view, 2> kForeignSettings = {"app-settings:", "x-apple.systempreferences:"};

// Only `text` is lowered, so `prefix` must be given in lower case. The length check keeps the
// comparison from running past a shorter text.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

}  // namespace

bool opener_admits(std::string_view url, const std::vector<nlohmann::json>& allow,
                   const std::vector<nlohmann::json>& deny) {
  // Comes before the scope, so a grant can't override it: "X-Apple.SystemPreferences:anything" is
  // refused even where the allow list has "x-apple.systempreferences:*".
  for (auto prefix : kForeignSettings)
    if (starts_with_nocase(url, prefix)) return false;
  return url_in_scope(url, allow, deny);
}

void OpenerPlugin::init(PluginContext& ctx) {
  ctx.task("open_url", [launch = launch_](Call call, AppHandle&, Responder done) {
    const Args args("open_url", call);
    auto url = args.required<std::string>("url");
    if (!url) return done.answer(std::unexpected(url.error()));
    if (!opener_admits(*url, call.scope_allow, call.scope_deny)) return done.reject("Not allowed to open url " + *url);
    auto opened = launch(*url);
    if (!opened) return done.reject(opened.error().text);
    done.resolve(nullptr);
  });
}

}  // namespace shell
