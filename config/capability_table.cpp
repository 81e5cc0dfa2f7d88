#include "config/capability_table.hpp"

namespace quilvane::config {
namespace {

using nlohmann::json;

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

// What the editors with a database connection hold: the main window and the note windows.
void add_editor_permissions(std::vector<CapabilityPermission>& p) {
  for (const char* id : {"sql:default", "sql:allow-execute", "websocket:default", "core:window:allow-close",
                         "core:window:allow-minimize", "core:window:allow-toggle-maximize"})
    p.push_back({id, {}});
}

}  // namespace

std::vector<Capability> capabilities() {
  Capability main_and_quick_memo{"main-and-quick-memo", {"main", "quick-memo"}, every_window()};
  add_editor_permissions(main_and_quick_memo.permissions);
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

  Capability note_windows{"note-windows", {"note-window-*"}, every_window()};
  add_editor_permissions(note_windows.permissions);
  note_windows.permissions.push_back({"core:window:allow-set-always-on-top", {}});

  Capability quick_memo{"quick-memo-window", {"quick-memo"}, every_window()};
  quick_memo.permissions.push_back({"core:window:allow-set-always-on-top", {}});
  quick_memo.permissions.push_back({"core:window:allow-hide", {}});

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
