/*
 * Declares which windows hold which permissions, as plain data for the resolver to expand. Shared
 * helpers supply the base that each application window gets and the editor additions, and the
 * capability list then adds what is particular to each window. The API address matters only to the
 * WebSocket scope, which is narrowed to that service's origin.
 */
#include "config/capability_table.hpp"

#include "shell/core/origin.hpp"

namespace quilvane::config {
namespace {

using nlohmann::json;

// Scope entries are objects whose member name says what the pattern matches: "url" here, "path" in
// the helper below.
std::vector<json> urls(std::initializer_list<const char*> patterns) {
  std::vector<json> out;
  for (const char* p : patterns) out.push_back({{"url", p}});
  return out;
}

std::vector<json> paths(std::initializer_list<const char*> patterns) {
  std::vector<json> out;
  for (const char* p : patterns) out.push_back({{"path", p}});
  return out;
}

// What every application window holds: the core set, dragging, the HTTP client on any http(s)
// address and the opener.
std::vector<CapabilityPermission> every_window() {
  return {{"core:default", {}},
          {"core:window:allow-start-dragging", {}},
          {"http:default", urls({"http://*:*", "https://*:*"})},
          {"opener:default", {}}};
}

// What the editors with a database connection hold: the main window and the note windows. Their
// sockets reach the note service only.
void add_editor_permissions(std::vector<CapabilityPermission>& p, std::string_view api_base_url) {
  for (const char* id : {"sql:default", "sql:allow-execute", "core:window:allow-close", "core:window:allow-minimize",
                         "core:window:allow-toggle-maximize"})
    p.push_back({id, {}});
  // The wildcard follows the origin's slash, so any path on the service fits but no other host or
  // port.
  p.push_back({"websocket:default", {{{"url", service_socket_origin(api_base_url) + "/*"}}}});
}

}  // namespace

std::string service_socket_origin(std::string_view api_base_url) {
  std::string origin = shell::origin_of(api_base_url);
  if (origin.starts_with("https:")) return "wss:" + origin.substr(6);
  if (origin.starts_with("http:")) return "ws:" + origin.substr(5);
  return origin;
}

// A window may appear in several capabilities and holds the sum of them: "quick-memo" is named in
// three of the four. A permission needed by one window alone therefore belongs in a capability
// that names only that window.
std::vector<Capability> capabilities(std::string_view api_base_url) {
  Capability main_and_quick_memo{"main-and-quick-memo", {"main", "quick-memo"}, every_window()};
  add_editor_permissions(main_and_quick_memo.permissions, api_base_url);
  // Elements of an initializer list are const, so the loop takes each by value and moves from its
  // own copy.
  for (CapabilityPermission p : std::initializer_list<CapabilityPermission>{
           {"opener:allow-open-url", urls({"app-settings:*", "x-apple.systempreferences:*"})},
           {"process:default", {}},
           {"updater:default", {}},
           {"edge-to-edge:default", {}},
           {"quilvane-apple-signin:default", {}},
           {"quilvane-dynamic-type:default", {}},
           {"quilvane-media:default", {}},
           {"quilvane-ocr:default", {}},
           {"quilvane-paste:default", {}},
           {"quilvane-reminders:default", {}},
           {"quilvane-updater:default", {}},
           {"quilvane-voice:default", {}},
           {"quilvane-wechat:default", {}}})
    main_and_quick_memo.permissions.push_back(std::move(p));

  // The trailing star covers each note window by label prefix, so a new note window needs that
  // prefix to receive these permissions.
  Capability note_windows{"note-windows", {"note-window-*"}, every_window()};
  add_editor_permissions(note_windows.permissions, api_base_url);
  note_windows.permissions.push_back({"core:window:allow-set-always-on-top", {}});

  Capability quick_memo{"quick-memo-window", {"quick-memo"}, every_window()};
  quick_memo.permissions.push_back({"core:window:allow-set-always-on-top", {}});
  quick_memo.permissions.push_back({"core:window:allow-hide", {}});

  // Every file operation is scoped under the application data folder; writing alone carries a
  // second, wider pattern.
  Capability file_access{"file-access",
                         {"main", "note-window-*", "quick-memo"},
                         {{"dialog:allow-save", {}},
                          {"fs:allow-read-file", paths({"$APPDATA/**"})},
                          {"fs:allow-write-file", paths({"$APPDATA/**", "**"})},
                          {"fs:allow-mkdir", paths({"$APPDATA/**"})},
                          {"fs:allow-exists", paths({"$APPDATA/**"})},
                          {"fs:allow-remove", paths({"$APPDATA/**"})}}};

  return {main_and_quick_memo, note_windows, quick_memo, file_access};
}

}  // namespace quilvane::config
