/*
 * Holds the commands the dispatcher may run, each with its arguments, its place of execution and
 * the function that does the work, and finds one by name. The rows are built once, on first use,
 * and do not change afterwards. An index built at the first lookup stores pointers to the rows,
 * and the dispatcher carries such a pointer into its tasks, so both rely on the rows staying where
 * they are. The argument list of a row is a contract with its body: values are decoded by it and
 * fetched by the same keys and types.
 */
#include "src/lib/app/table.hpp"

#include <unordered_map>

#include "src/clip_capture/clip_capture_command.hpp"
#include "src/lib/app_log/app_log.hpp"
#include "src/lib/commands/fixed_answers.hpp"
#include "src/lib/commands/phone_only.hpp"
#include "src/lib/commands/print_webview.hpp"
#include "src/lib/credentials/credential_commands.hpp"
#include "src/lib/exit/exit_flush.hpp"
#include "src/lib/hotkeys/hotkeys.hpp"
#include "src/lib/menu_actions/menu_actions.hpp"
#include "src/lib/sign_in/apple_login.hpp"
#include "src/lib/sign_in/wechat_embed.hpp"
#include "src/lib/sign_in/wechat_login.hpp"
#include "src/lib/url_opening/url_opening.hpp"
#include "src/lib/windows/note_windows.hpp"
#include "src/lib/windows/window_commands.hpp"
#include "src/upload/upload_commands.hpp"

namespace quilvane {
namespace {

using enum ArgType;
// Names for the second column, where a bare true or false would say nothing. kWindow has the
// calling window checked before any payload key: share_text from a view that is not a window fails
// on that, even when `text` is missing as well.
constexpr bool kWindow = true;
constexpr bool kNoWindow = false;

// A function-local static is initialised once, even if several threads arrive together. The vector
// is const because growing or reordering it later would leave the index and running tasks with
// stale pointers.
const std::vector<AppCommand>& table() {
  // Argument kinds must match what the body asks for: `lines` is Unsigned because
  // read_recent_app_log calls get<std::uint64_t>. Another kind would make std::get throw, and a
  // key not listed here must not be fetched, since get does not check that it was found. Changing
  // Plain to Task moves both the argument read and the body off the calling thread. Rows run from
  // the shortest name to the longest, but lookup does not depend on that order.
  static const std::vector<AppCommand> commands = {
      {"open_url", kNoWindow, {{"url", Text}}, Runs::Plain, url_commands::open_url},
      {"app_ready", kNoWindow, {}, Runs::Plain, window_commands::app_ready},
      {"get_token", kNoWindow, {}, Runs::Plain, credential_commands::get_token},
      {"save_token", kNoWindow, {{"token", Text}, {"expires", Text}}, Runs::Plain, credential_commands::save_token},
      {"share_file", kNoWindow, {{"dataUrl", Text}, {"fileName", Text}}, Runs::Task, phone_only::share_file},
      {"share_text", kWindow, {{"text", Text}, {"x", Number}, {"y", Number}}, Runs::Plain, phone_only::share_text},
      {"clear_token", kNoWindow, {}, Runs::Plain, credential_commands::clear_token},
      {"share_image", kNoWindow, {{"dataUrl", Text}}, Runs::Plain, phone_only::share_image},
      {"wechat_login", kNoWindow, {}, Runs::Task, phone_only::wechat_login},
      {"clip_capture", kNoWindow, {{"url", Text}}, Runs::Task, clip::clip_capture},
      {"app_lock_save", kNoWindow, {{"bytes", ByteArray}}, Runs::Plain, credential_commands::app_lock_save},
      {"app_lock_load", kNoWindow, {}, Runs::Plain, credential_commands::app_lock_load},
      {"sync_app_menu", kWindow, {{"state", MenuRecord}}, Runs::Plain, fixed_answers::sync_app_menu},
      {"print_webview", kWindow, {}, Runs::Task, print_commands::print_webview},
      {"apple_sign_in", kNoWindow, {}, Runs::Task, phone_only::apple_sign_in},
      {"app_lock_clear", kNoWindow, {}, Runs::Plain, credential_commands::app_lock_clear},
      {"finish_app_quit", kWindow, {}, Runs::Plain, exit_commands::finish_app_quit},
      {"set_screen_awake", kNoWindow, {{"awake", Flag}}, Runs::Plain, fixed_answers::set_screen_awake},
      {"open_note_window", kWindow, {{"name", Text}}, Runs::Plain, note_window_commands::open_note_window},
      {"get_refresh_token", kNoWindow, {}, Runs::Plain, credential_commands::get_refresh_token},
      {"save_png_to_album",
       kNoWindow,
       {{"dataUrl", Text}, {"fileName", Text}},
       Runs::Task,
       phone_only::save_png_to_album},
      {"close_note_window", kWindow, {}, Runs::Plain, note_window_commands::close_note_window},
      {"list_note_windows", kWindow, {}, Runs::Plain, note_window_commands::list_note_windows},
      {"save_refresh_token", kNoWindow, {{"token", Text}}, Runs::Plain, credential_commands::save_refresh_token},
      {"ios_system_version", kNoWindow, {}, Runs::Plain, fixed_answers::ios_system_version},
      {"share_image_wechat",
       kNoWindow,
       {{"dataUrl", Text}, {"scene", OptionalText}},
       Runs::Task,
       phone_only::share_image_wechat},
      {"reveal_main_window", kNoWindow, {}, Runs::Plain, window_commands::reveal_main_window},
      {"reveal_note_window", kWindow, {}, Runs::Plain, note_window_commands::reveal_note_window},
      {"read_recent_app_log", kNoWindow, {{"lines", Unsigned}}, Runs::Plain, app_log_commands::read_recent_app_log},
      {"clear_refresh_token", kNoWindow, {}, Runs::Plain, credential_commands::clear_refresh_token},
      {"wechat_is_installed", kNoWindow, {}, Runs::Task, phone_only::wechat_is_installed},
      {"apple_login_desktop", kNoWindow, {{"authUrl", Text}}, Runs::Task, sign_in::apple_login_desktop},
      {"wechat_login_desktop", kNoWindow, {{"authUrl", Text}}, Runs::Task, sign_in::wechat_login_desktop},
      {"run_native_menu_action",
       kNoWindow,
       {{"action", Text}},
       Runs::Plain,
       menu_action_commands::run_native_menu_action},
      {"attachment_upload_begin", kNoWindow, {}, Runs::Plain, upload::begin},
      {"attachment_upload_chunk", kNoWindow, {{"uploadId", Text}, {"data", Text}}, Runs::Plain, upload::chunk},
      {"attachment_upload_abort", kNoWindow, {{"uploadId", Text}}, Runs::Plain, upload::abort},
      {"move_wechat_login_embed",
       kNoWindow,
       {{"x", Number}, {"y", Number}},
       Runs::Plain,
       sign_in::move_wechat_login_embed},
      {"attachment_upload_finish",
       kNoWindow,
       {{"uploadId", Text},
        {"url", Text},
        {"filename", Text},
        {"contentType", Text},
        {"voiceDurationSeconds", OptionalUnsigned},
        {"headers", TextMap}},
       Runs::Task,
       upload::finish},
      {"close_wechat_login_embed", kNoWindow, {}, Runs::Plain, sign_in::close_wechat_login_embed},
      {"update_note_window_title",
       kWindow,
       {{"title", Text}},
       Runs::Plain,
       note_window_commands::update_note_window_title},
      {"wechat_login_desktop_embed",
       kNoWindow,
       {{"authUrl", Text},
        {"x", Number},
        {"y", Number},
        {"width", Number},
        {"height", Number},
        {"backgroundColor", Text}},
       Runs::Task,
       sign_in::wechat_login_desktop_embed},
      {"sync_app_lock_global_shortcut",
       kNoWindow,
       {{"accelerator", Text}},
       Runs::Plain,
       hotkey_commands::sync_app_lock_global_shortcut},
      {"toggle_main_window_visibility", kNoWindow, {}, Runs::Plain, window_commands::toggle_main_window_visibility},
      {"sync_quick_memo_global_shortcut",
       kNoWindow,
       {{"accelerator", Text}},
       Runs::Plain,
       hotkey_commands::sync_quick_memo_global_shortcut},
  };
  return commands;
}

}  // namespace

// The span views the static rows, so it copies nothing and stays valid after the return.
std::span<const AppCommand> app_commands() { return table(); }

const AppCommand* find_app_command(std::string_view name) {
  // Filled at the first lookup by a lambda called on the spot, then shared by later calls. The
  // keys are views of the name literals and own no text.
  static const auto by_name = [] {
    std::unordered_map<std::string_view, const AppCommand*> m;
    // The loop must bind by reference, since the address of a copy would dangle. emplace keeps the
    // first entry for a key, so a repeated name would leave its later row unreachable.
    for (const auto& c : table()) m.emplace(c.name, &c);
    return m;
  }();
  // The name is hashed as given, without trimming or case folding, so `open_url ` with a trailing
  // blank finds nothing.
  const auto it = by_name.find(name);
  return it == by_name.end() ? nullptr : it->second;
}

}  // namespace quilvane
