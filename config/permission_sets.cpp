/*
 * Assembles the permission manifests as one JSON object keyed by plugin. The small builders stack
 * up: permission makes one entry, scoped adds URL or path patterns to it, manifest generates the
 * allow/deny pair of each command, and allowing_all also puts each command into the default set.
 * fs_manifest and opener_manifest start from manifest and then add or replace entries. Nothing
 * here checks that a member id exists; a wrong one shows up when a reference that leads to it is
 * resolved.
 */
#include "config/permission_sets.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace quilvane::config {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

// Works on its own copy of the command: "fetch_read_body" with the prefix "allow-" gives
// "allow-fetch-read-body". The hyphens are for the id; the command lists keep the underscores,
// since call addresses are written with them.
std::string permission_name(std::string prefix, std::string command) {
  std::replace(command.begin(), command.end(), '_', '-');
  return prefix + command;
}

json permission(const std::string& id, const Names& allow, const Names& deny = {}) {
  return {{"identifier", id}, {"commands", {{"allow", allow}, {"deny", deny}}}};
}

// With an empty allow list the result names no command, and its patterns then count for the whole
// plugin rather than for one command.
json scoped(const std::string& id, const Names& allow, const std::string& field, const Names& patterns) {
  json p = permission(id, allow);
  json entries = json::array();
  for (const auto& v : patterns) entries.push_back({{field, v}});
  p["scope"] = {{"allow", entries}};
  return p;
}

// A manifest with the allow-/deny- pair of every command and the given default set members.
json manifest(const Names& commands, const Names& default_set) {
  // An explicit object, since a default json value is null: a manifest without commands, such as
  // that of "core", would otherwise carry null instead of {}.
  json permissions = json::object();
  for (const auto& c : commands) {
    const std::string allow = permission_name("allow-", c), deny = permission_name("deny-", c);
    permissions[allow] = permission(allow, {c});
    permissions[deny] = permission(deny, {}, {c});
  }
  return {{"default_permission", {{"identifier", "default"}, {"description", ""}, {"permissions", default_set}}},
          {"permissions", permissions},
          {"permission_sets", json::object()}};
}

// The default set that allows every command, in the order given.
json allowing_all(const Names& commands) {
  // The ids come from the same permission_name that manifest uses for its keys, so the two cannot
  // drift apart.
  Names members;
  for (const auto& c : commands) members.push_back(permission_name("allow-", c));
  return manifest(commands, members);
}

// These 28 commands are both declared and put into the window default set. A name added here is
// granted wherever a capability holds core:default or core:window:default.
const Names window_queries = {"activity_name",      "available_monitors", "current_monitor", "cursor_position",
                              "get_all_windows",    "inner_position",     "inner_size",      "internal_toggle_maximize",
                              "is_always_on_top",   "is_closable",        "is_decorated",    "is_enabled",
                              "is_focused",         "is_fullscreen",      "is_maximizable",  "is_maximized",
                              "is_minimizable",     "is_minimized",       "is_resizable",    "is_visible",
                              "monitor_from_point", "outer_position",     "outer_size",      "primary_monitor",
                              "scale_factor",       "scene_identifier",   "theme",           "title"};

json window_manifest() {
  Names commands = window_queries;
  // These ten get their allow/deny pairs but stay out of the default set, so a capability has to
  // name them one by one, for example as "core:window:allow-hide".
  for (const char* c : {"start_dragging", "close", "minimize", "toggle_maximize", "set_always_on_top", "hide", "show",
                        "set_focus", "unminimize", "set_size"})
    commands.emplace_back(c);
  Names members;
  for (const auto& c : window_queries) members.push_back(permission_name("allow-", c));
  return manifest(commands, members);
}

json fs_manifest() {
  // None of the three default members is a generated permission. Each is a set added below under
  // the same name, without which fs:default could not be resolved.
  json m = manifest({"read_file", "write_file", "open", "write", "mkdir", "exists", "remove"},
                    {"create-app-specific-dirs", "read-app-specific-dirs-recursive", "deny-default"});
  // The generated pair of write_file gives way to the permission that also covers writing through a handle.
  m["permissions"]["allow-write-file"] = permission("allow-write-file", {"write_file", "open", "write"});
  // Two patterns, one for the directory itself and one for what lies below it; the index
  // permission after this one has just the first.
  m["permissions"]["scope-appdata-recursive"] =
      scoped("scope-appdata-recursive", {}, "path", {"$APPDATA", "$APPDATA/**"});
  m["permissions"]["scope-appdata-index"] = scoped("scope-appdata-index", {}, "path", {"$APPDATA"});
  // This permission and the next name no command and carry no scope, so they change no grant. They
  // exist for deny-default to refer to.
  m["permissions"]["deny-webview-data-linux"] = permission("deny-webview-data-linux", {});
  m["permissions"]["deny-webview-data-windows"] = permission("deny-webview-data-windows", {});
  m["permission_sets"]["deny-default"] = {{"identifier", "deny-default"},
                                          {"description", ""},
                                          {"permissions", {"deny-webview-data-linux", "deny-webview-data-windows"}}};
  m["permission_sets"]["create-app-specific-dirs"] = {{"identifier", "create-app-specific-dirs"},
                                                      {"description", ""},
                                                      {"permissions", {"allow-mkdir", "scope-appdata-index"}}};
  // Through these sets fs:default comes to three commands: mkdir from the set above, read_file and
  // exists from this one. Writing and removing need references of their own, such as
  // "fs:allow-write-file".
  m["permission_sets"]["read-app-specific-dirs-recursive"] = {
      {"identifier", "read-app-specific-dirs-recursive"},
      {"description", ""},
      {"permissions", {"allow-read-file", "allow-exists", "scope-appdata-recursive"}}};
  return m;
}

json opener_manifest() {
  // open_path gets its pair but is not a default member, so opener:default grants open_url and
  // reveal_item_in_dir. The third member, allow-default-urls, is not a generated id and is added
  // below.
  json m = manifest({"open_path", "open_url", "reveal_item_in_dir"},
                    {"allow-open-url", "allow-reveal-item-in-dir", "allow-default-urls"});
  // Having no command, this permission feeds the opener's global scope; the four patterns are not
  // attached to the grant of open_url.
  m["permissions"]["allow-default-urls"] =
      scoped("allow-default-urls", {}, "url", {"mailto:*", "tel:*", "http://*", "https://*"});
  return m;
}

}  // namespace

json build_permission_sets() {
  json sets = json::object();
  // This key has no commands; its default set points at the default sets of nine other keys. In
  // "core:path:default" the key is "core:path" and the id is "default", the part after the last
  // colon.
  sets["core"] = manifest(
      {}, {"core:path:default", "core:event:default", "core:window:default", "core:webview:default", "core:app:default",
           "core:image:default", "core:resources:default", "core:menu:default", "core:tray:default"});
  sets["core:app"] =
      manifest({"version", "name", "shell_version", "identifier", "bundle_type", "register_listener", "remove_listener",
                "supports_multiple_windows"},
               {"allow-version", "allow-name", "allow-shell-version", "allow-identifier", "allow-bundle-type",
                "allow-register-listener", "allow-remove-listener", "allow-supports-multiple-windows"});
  sets["core:event"] = allowing_all({"listen", "unlisten", "emit", "emit_to"});
  sets["core:image"] = allowing_all({"new", "from_bytes", "from_path", "rgba", "size"});
  sets["core:menu"] = allowing_all({"new",
                                    "append",
                                    "prepend",
                                    "insert",
                                    "remove",
                                    "remove_at",
                                    "items",
                                    "get",
                                    "popup",
                                    "create_default",
                                    "set_as_app_menu",
                                    "set_as_window_menu",
                                    "set_as_windows_menu_for_nsapp",
                                    "set_as_help_menu_for_nsapp",
                                    "text",
                                    "set_text",
                                    "is_enabled",
                                    "set_enabled",
                                    "set_accelerator",
                                    "is_checked",
                                    "set_checked",
                                    "set_icon"});
  sets["core:path"] = allowing_all(
      {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename", "is_absolute"});
  // A command named close also exists under core:window and sql; the key keeps their permissions
  // and addresses apart.
  sets["core:resources"] = allowing_all({"close"});
  sets["core:tray"] = allowing_all({"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip",
                                    "set_title", "set_visible", "set_temp_dir_path", "set_icon_as_template",
                                    "set_icon_with_as_template", "set_show_menu_on_left_click"});
  sets["core:webview"] =
      allowing_all({"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"});
  sets["core:window"] = window_manifest();
  sets["deep-link"] = manifest({"get_current"}, {"allow-get-current"});
  sets["dialog"] = allowing_all({"message", "save", "open"});
  // Nine commands, three of them by default. The others, such as enable and show_keyboard, have to
  // be referred to by their own ids.
  sets["edge-to-edge"] =
      manifest({"disable", "enable", "get_keyboard_info", "get_safe_area_insets", "has_mic_permission", "hide_keyboard",
                "open_app_settings", "set_badge", "show_keyboard"},
               {"allow-open-app-settings", "allow-has-mic-permission", "allow-set-badge"});
  sets["fs"] = fs_manifest();
  // An empty manifest still makes "global-shortcut:default" a valid reference, one that grants
  // nothing; with the key missing it would be an error.
  sets["global-shortcut"] = manifest({}, {});  // serves the native side only
  sets["http"] = allowing_all({"fetch", "fetch_cancel", "fetch_send", "fetch_read_body", "fetch_cancel_body"});
  sets["notification"] = manifest({}, {});  // serves the native side only
  sets["opener"] = opener_manifest();
  sets["process"] = allowing_all({"exit", "restart"});
  sets["quilvane-apple-signin"] = allowing_all({"sign_in"});
  sets["quilvane-dynamic-type"] = allowing_all({"text_scale"});
  // All six commands are default members, listed by hand in a different order from the commands. A
  // new command has to go into both lists to be granted by default.
  sets["quilvane-media"] =
      manifest({"pick_documents", "pick_images", "pick_video", "print_pdf", "save_image_to_gallery", "share_file"},
               {"allow-save-image-to-gallery", "allow-share-file", "allow-pick-images", "allow-pick-documents",
                "allow-pick-video", "allow-print-pdf"});
  sets["quilvane-ocr"] = allowing_all({"recognize_text"});
  sets["quilvane-paste"] = allowing_all({"detect_link", "read_link"});
  sets["quilvane-reminders"] =
      manifest({"cancel_all", "capabilities", "open_settings", "permission_state", "request_permission",
                "sync_reminders", "take_pending_events"},
               {"allow-capabilities", "allow-permission-state", "allow-request-permission", "allow-open-settings",
                "allow-sync-reminders", "allow-cancel-all", "allow-take-pending-events"});
  sets["quilvane-updater"] = manifest(
      {"can_install_packages", "cancel_download", "download_apk", "install_apk", "open_install_permission_settings"},
      {"allow-download-apk", "allow-cancel-download", "allow-can-install-packages",
       "allow-open-install-permission-settings", "allow-install-apk"});
  sets["quilvane-voice"] = manifest({"start_keep_alive", "stop_keep_alive", "update_keep_alive"},
                                    {"allow-start-keep-alive", "allow-update-keep-alive", "allow-stop-keep-alive"});
  sets["quilvane-wechat"] = allowing_all({"share_image", "wechat_login"});
  // execute is left out of the default set, so a capability needs "sql:allow-execute" as well
  // before its windows can call it.
  sets["sql"] = manifest({"close", "execute", "load", "select"}, {"allow-close", "allow-load", "allow-select"});
  sets["updater"] = manifest({"check", "download", "install", "download_and_install"},
                             {"allow-check", "allow-download", "allow-install", "allow-download-and-install"});
  sets["websocket"] = allowing_all({"connect", "send"});
  sets["window-state"] = allowing_all({"filename", "restore_state", "save_window_state"});
  return sets;
}

}  // namespace quilvane::config
