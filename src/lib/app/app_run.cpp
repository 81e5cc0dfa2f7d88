/*
 * Puts the program together and runs it to its exit status. A launch taken over by another copy
 * returns at once. Otherwise one Builder collects the plugins, the shared state, the command
 * handler and the setup hooks, while the application context is built on a thread of its own. Both
 * then go to the backend, whose loop holds the main thread, and each run event comes back through
 * the handler given to it.
 */
#include "src/lib/app/app_run.hpp"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <variant>

#include "config/app_context.hpp"
#include "config/context_thread.hpp"
#include "plugins/quilvane-apple-signin/src/lib.hpp"
#include "plugins/quilvane-dynamic-type/src/lib.hpp"
#include "plugins/quilvane-edge-to-edge/src/lib.hpp"
#include "plugins/quilvane-media/src/lib.hpp"
#include "plugins/quilvane-ocr/src/lib.hpp"
#include "plugins/quilvane-paste/src/lib.hpp"
#include "plugins/quilvane-reminders/src/lib.hpp"
#include "plugins/quilvane-updater/src/lib.hpp"
#include "plugins/quilvane-voice/src/lib.hpp"
#include "plugins/quilvane-wechat/src/lib.hpp"
#include "shell/core/builder.hpp"
#include "shell/plugins/core/core_plugins.hpp"
#include "shell/plugins/deep-link/deep_link_plugin.hpp"
#include "shell/plugins/dialog/dialog_plugin.hpp"
#include "shell/plugins/fs/fs_plugin.hpp"
#include "shell/plugins/http/http_plugin.hpp"
#include "shell/plugins/notification/notification_plugin.hpp"
#include "shell/plugins/opener/opener_plugin.hpp"
#include "shell/plugins/process/process_plugin.hpp"
#include "shell/plugins/single-instance/single_instance_plugin.hpp"
#include "shell/plugins/sql/sql_plugin.hpp"
#include "shell/plugins/updater/updater_plugin.hpp"
#include "shell/plugins/websocket/websocket_plugin.hpp"
#include "shell/plugins/window-state/app_options.hpp"
#include "src/assets/embedded_assets.hpp"
#include "src/lib/app/dispatcher.hpp"
#include "src/lib/deep_links/deep_links.hpp"
#include "src/lib/exit/focus.hpp"
#include "src/lib/exit/run_events.hpp"
#include "src/lib/migrations/migrations.hpp"
#include "src/lib/setup/app_setup.hpp"
#include "src/lib/state/token_state.hpp"
#include "src/lib/url_opening/url_opening.hpp"
#include "src/upload/staging_files.hpp"
#include "src/upload/upload_sessions.hpp"

namespace quilvane {

int app_run(Backend backend) {
  // A second launch is handed to the running copy before the configuration, TLS and HTTP set-up.
  if (backend.hand_over)
    if (const std::optional<int> status = backend.hand_over(kIdentifier)) return *status;
  // The TLS layer's process-wide set-up, before any thread can use it.
  curl_global_init(CURL_GLOBAL_DEFAULT);

  // The calls below fix the order in which plugins are registered. The test of this function
  // compares the complete list of names, so adding or moving a plugin here means changing that
  // list as well.
  shell::Builder builder;
  // First: the running copy's callback for the second launches handed over to it.
  builder.plugin(shell::single_instance_plugin(on_second_instance));
  // The shell's own plugins come first, as they serve every page.
  builder.plugin(shell::app_plugin())
      .plugin(shell::event_plugin())
      .plugin(shell::path_plugin())
      .plugin(shell::window_plugin())
      .plugin(shell::image_plugin())
      .plugin(shell::menu_plugin())
      .plugin(shell::resources_plugin());
  // Managed before the event loop starts, so this state is in place before a page can send its
  // first command.
  builder.manage(std::make_shared<TokenState>())
      .manage(std::make_shared<UploadSessions>())
      .manage(std::make_shared<UrlOpening>(UrlOpening{shell::default_url_launcher()}));
  // Takes the commands with bare names, such as "app_ready".
  builder.invoke_handler(app_invoke_handler);
  // Staging files of uploads that an earlier run left unfinished.
  builder.setup([](shell::AppHandle& app) -> shell::Result<void> {
    // A launch that was handed over has returned long before this point, so it cannot remove files
    // the running copy is still uploading. The hook answers success whatever was removed, so
    // leftovers do not keep the program from starting.
    remove_leftover_uploads(app.folders().cache);
    return {};
  });
  builder.plugin(std::make_unique<shell::updater::UpdaterPlugin>())
      .plugin(std::make_unique<shell::ProcessPlugin>())
      .plugin(std::make_unique<shell::http::HttpPlugin>())
      .plugin(std::make_unique<shell::websocket::WebSocketPlugin>())
      .plugin(std::make_unique<shell::sql::SqlPlugin>(std::string(kLocalDbUrl), local_db_migrations()))
      .plugin(std::make_unique<shell::DeepLinkPlugin>(std::move(backend.command_line)))
      .plugin(std::make_unique<shell::OpenerPlugin>())
      .plugin(edge_to_edge_plugin_init())
      .plugin(wechat_plugin_init())
      .plugin(media_plugin_init())
      .plugin(package_updater_plugin_init())
      .plugin(apple_signin_plugin_init())
      .plugin(ocr_plugin_init())
      .plugin(paste_plugin_init())
      .plugin(reminders_plugin_init())
      .plugin(voice_plugin_init())
      .plugin(dynamic_type_plugin_init())
      .plugin(std::make_unique<shell::FsPlugin>())
      .plugin(std::make_unique<shell::NotificationPlugin>())
      .plugin(std::make_unique<shell::DialogPlugin>());
  // The exit handler needs this plugin after the builder has taken ownership of it. Moving the
  // unique_ptr leaves the object where it is, so the reference taken before the move stays valid
  // as long as the plugin lives.
  auto window_state = std::make_unique<shell::WindowStatePlugin>(shell::app_window_state_options());
  shell::WindowStatePlugin& remembered = *window_state;
  builder.plugin(std::move(window_state));
  builder.on_window_event(remember_focused_window);
  // The members of `backend` are moved out one at a time, here and for the deep-link plugin;
  // `backend.run` is left untouched for the call at the end.
  builder.setup(app_setup_hook(SetupParts{.global_shortcut_plugin = std::move(backend.global_shortcut_plugin),
                                          .make_tray = std::move(backend.make_tray)}));

  // The context thread reads `assets` through a reference, so it is declared before `context` and
  // outlives it.
  const EmbeddedAssets assets = embedded_assets();
  ContextBuild context([&] { return context_thread_body(assets.blob, assets.index_json); });
  // The lambda refers to the local `context`, which works because run blocks until the loop has
  // ended. The identifier is the one passed to hand_over above, so both name the same application.
  return backend.run(std::move(builder), shell::PendingContext{kIdentifier, [&context] { return context.take(); }},
                     [&remembered](shell::AppHandle& app, shell::RunEvent& event) {
                       run_event_handler(app, event);
                       // The window state is saved on the Exit event, after the application's own
                       // handler has seen it. A failed save prints a warning and leaves the exit
                       // status as it is.
                       if (std::holds_alternative<shell::Exit>(event)) {
                         if (auto saved = remembered.save(); !saved)
                           std::fprintf(stderr, "[warn] %s\n", saved.error().text.c_str());
                       }
                     });
}

}  // namespace quilvane
