// A tiny application on the GTK backend for the real-shell tests: one hidden main window showing a
// small asset store, a few commands, and an event.
//   greet {name}        -> "hello, NAME"
//   who_am_i            -> {"window", "origin"} as the shell saw the caller
//   refuse              -> rejects with {"code": "not_now", "message": "later"}
//   ping_me {text}      -> emits "pinged" {text} to every view of our own origin
//   open_window {label, url, bridge, outside?} -> opens a window, with or without the bridge; an
//                       outside one sends the user agent "outside-agent/1" and goes to http(s) only
//   refused_navigations -> the addresses the outside windows' navigation hook cancelled
//   print_webview       -> the application's own printing command, for the calling window
//   report {text}       -> writes "page: TEXT" on the standard output
// With "--print-page" the main window is shown with print.html, a page in a view no driver controls
// (so its print requests are not suppressed): it reports "ready", then its key "1" calls
// print_webview once and "2" twice at once, reporting each "answer ANSWER".
#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"
#include "shell/core/window.hpp"
#include "shell/gtk/run.hpp"
#include "src/lib/commands/print_webview.hpp"

namespace {

struct Asset {
  const char* path;
  const char* mime;
  const char* body;
};

const Asset kAssets[] = {
    {"/index.html", "text/html; charset=utf-8",
     "<!doctype html><html><head><meta charset=\"utf-8\"><title>e2e</title></head>"
     "<body><p id=\"page\">e2e page</p></body></html>"},
    {"/print.html", "text/html; charset=utf-8",
     "<!doctype html><html><head><meta charset=\"utf-8\"><title>print</title>"
     "<script src=\"print.js\"></script></head><body><p id=\"page\">A page to print.</p></body></html>"},
    {"/print.js", "text/javascript; charset=utf-8",
     "const report = (text) => window.shellBridge.invoke('report', { text });\n"
     "const print = () => window.shellBridge.invoke('print_webview').then(\n"
     "  (answer) => report('answer ' + JSON.stringify(answer ?? null)),\n"
     "  (error) => report('answer rejected ' + JSON.stringify(error)));\n"
     "addEventListener('keydown', (event) => {\n"
     "  if (event.key === '1') print();\n"
     "  if (event.key === '2') { print(); print(); }\n"
     "});\n"
     "report('ready');\n"},
};

// The store keeps pointers into the blob: it lives as long as the process.
std::vector<std::uint8_t>& blob() {
  static std::vector<std::uint8_t> b;
  return b;
}

shell::Result<std::shared_ptr<const shell::AssetStore>> page_store() {
  nlohmann::json entries = nlohmann::json::array(), pages = nlohmann::json::object();
  for (const Asset& asset : kAssets) {
    const std::string body = asset.body;
    std::vector<std::uint8_t> packed(BrotliEncoderMaxCompressedSize(body.size()) + 16);
    std::size_t n = packed.size();
    if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, body.size(),
                               reinterpret_cast<const std::uint8_t*>(body.data()), &n, packed.data()))
      return shell::fail("pack page", "brotli failed");
    entries.push_back(
        {{"path", asset.path}, {"offset", blob().size()}, {"length", n}, {"size", body.size()}, {"mime", asset.mime}});
    if (std::string(asset.mime).starts_with("text/html")) pages[asset.path] = nlohmann::json::array();
    blob().insert(blob().end(), packed.begin(), packed.begin() + static_cast<long>(n));
  }
  const nlohmann::json index = {{"entries", entries}, {"scriptHashes", nlohmann::json::array()}, {"pageHashes", pages}};
  auto store = shell::AssetStore::parse(blob(), index.dump());
  if (!store) return std::unexpected(store.error());
  return std::make_shared<const shell::AssetStore>(std::move(*store));
}

std::mutex refused_mu;
std::vector<std::string> refused;  // guarded by refused_mu

bool admit(const std::string& url) {
  if (url.starts_with("http://") || url.starts_with("https://")) return true;
  std::lock_guard lock(refused_mu);
  refused.push_back(url);
  return false;
}

shell::Answer handle(const std::string& name, const shell::Call& call, shell::AppHandle& app) {
  const shell::Args args(name, call);
  if (name == "greet") {
    auto who = args.required<std::string>("name");
    if (!who) return std::unexpected(who.error());
    return nlohmann::json("hello, " + *who);
  }
  if (name == "who_am_i") return nlohmann::json{{"window", call.window}, {"origin", call.origin}};
  if (name == "refuse") return std::unexpected(shell::Rejection{{{"code", "not_now"}, {"message", "later"}}});
  if (name == "refused_navigations") {
    std::lock_guard lock(refused_mu);
    return nlohmann::json(refused);
  }
  if (name == "print_webview") return quilvane::print_commands::print_webview({.call = call, .app = app, .args = {}});
  if (name == "report") {
    auto text = args.required<std::string>("text");
    if (!text) return std::unexpected(text.error());
    std::printf("page: %s\n", text->c_str());
    std::fflush(stdout);
    return nullptr;
  }
  if (name == "ping_me") {
    auto text = args.required<std::string>("text");
    if (!text) return std::unexpected(text.error());
    app.emit("pinged", {{"text", *text}});
    return nullptr;
  }
  auto label = args.required<std::string>("label");
  if (!label) return std::unexpected(label.error());
  auto url = args.required<std::string>("url");
  if (!url) return std::unexpected(url.error());
  auto bridge = args.required<bool>("bridge");
  if (!bridge) return std::unexpected(bridge.error());
  shell::WindowOptions options;
  options.label = *label;
  options.url = *url;
  options.bridge = *bridge;
  if (args.optional<bool>("outside").value_or(std::nullopt).value_or(false)) {
    options.user_agent = "outside-agent/1";
    options.navigation = admit;
  }
  if (auto made = app.windows().create(options); !made) return shell::reject(made.error().text);
  return nullptr;
}

}  // namespace

int main() {
  auto store = page_store();
  if (!store) {
    std::fprintf(stderr, "%s\n", store.error().text.c_str());
    return 1;
  }
  shell::AppContext context;
  context.config.identifier = "com.quilvane.e2e";
  context.config.product_name = "quilvane-e2e";
  context.config.version = "1.7.6";
  context.package.version = "1.7.6";
  context.config.security.csp = "default-src 'self'; script-src 'self';";
  shell::WindowConfig main_window;
  main_window.label = "main";
  const bool print_page = shell::has_flag(shell::own_command_line(), "--print-page");
  main_window.url = print_page ? "print.html" : "index.html";
  main_window.title = "quilvane e2e";
  main_window.width = 1200;
  main_window.height = 800;
  main_window.center = true;
  main_window.visible = print_page;
  context.config.windows.push_back(main_window);
  context.assets = *store;

  shell::Builder builder;
  builder.invoke_handler([](shell::Call& call, shell::AppHandle& app, shell::Responder& responder) {
    static const std::vector<std::string> names = {
        "greet", "who_am_i", "refuse", "ping_me", "open_window", "refused_navigations", "print_webview", "report"};
    if (std::find(names.begin(), names.end(), call.command) == names.end()) return false;
    responder.answer(handle(call.command, call, app));
    return true;
  });
  return shell::gtk::run(std::move(builder), shell::PendingContext::ready(std::move(context)), nullptr);
}
