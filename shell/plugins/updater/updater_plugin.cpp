/*
 * Offers check, download and install as plugin commands and keeps their results in a table, where
 * the page refers to them by number. init reads the settings once and registers three tasks that
 * share them and the table: check stores a release, download looks it up and stores the verified
 * bytes, and install needs both numbers. The tasks hold shared pointers and not the plugin itself.
 * The table's mutex is held only while an entry is added, copied or erased.
 */
#include "shell/plugins/updater/updater_plugin.hpp"

#include <map>
#include <mutex>
#include <variant>

#include "shell/core/app_context.hpp"
#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"
#include "shell/core/http_client.hpp"
#include "shell/plugins/updater/updater.hpp"

namespace shell::updater {

// The releases found and the packages downloaded, each under a number and its view.
struct Resources {
  struct Entry {
    std::string webview;
    std::variant<Release, std::vector<std::uint8_t>> value;
  };
  std::mutex mu;
  // Releases and packages draw from one counter, so a number stands for one kind only: a first
  // check can get 1 and the download after it 2.
  std::uint64_t next = 1;
  std::map<std::uint64_t, Entry> items;

  std::uint64_t add(std::string webview, std::variant<Release, std::vector<std::uint8_t>> value) {
    std::lock_guard lock(mu);
    items.emplace(next, Entry{std::move(webview), std::move(value)});
    return next++;
  }
  template <class T>
  std::optional<T> copy(std::uint64_t rid, const std::string& webview) {
    std::lock_guard lock(mu);
    auto it = items.find(rid);
    // An unknown number, a number of another view and a value of the other kind all give the same
    // empty answer.
    if (it == items.end() || it->second.webview != webview || !std::holds_alternative<T>(it->second.value))
      return std::nullopt;
    // The caller gets its own copy, so a long download or install runs without the lock and is not
    // disturbed by a drop.
    return std::get<T>(it->second.value);
  }
  void drop(std::uint64_t rid) {
    std::lock_guard lock(mu);
    items.erase(rid);
  }
};

namespace {

std::filesystem::path running_program() {
  std::error_code ec;
  // The error-code form gives an empty path for an unreadable link where the other form would
  // throw.
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : path;
}

nlohmann::json describe(std::uint64_t rid, const Settings& settings, const Release& r) {
  return {{"rid", rid},           {"currentVersion", settings.current_text},
          {"version", r.version}, {"date", r.pub_date ? nlohmann::json(*r.pub_date) : nlohmann::json(nullptr)},
          {"body", r.notes},      {"rawJson", r.raw}};
}

}  // namespace

UpdaterPlugin::UpdaterPlugin(Options options)
    : options_(std::move(options)), resources_(std::make_shared<Resources>()) {}
UpdaterPlugin::~UpdaterPlugin() = default;

void UpdaterPlugin::init(PluginContext& ctx) {
  // A bad configuration does not stop init: the error is kept and the commands reject with its
  // text. The path of the running program is also fixed here, before an install can replace the
  // file behind /proc/self/exe.
  auto settings = std::make_shared<const Result<Settings>>(
      read_settings(ctx.config(), ctx.app().context().package.version, options_.program.value_or(running_program())));
  auto resources = resources_;

  ctx.task("check", [settings, resources](Call call, AppHandle& app, Responder done) {
    if (!*settings) return done.reject(settings->error().text);
    auto release = check(*app_http_client(app), **settings);
    if (!release) return done.reject(release.error().text);
    if (!*release) return done.resolve(nullptr);
    const auto rid = resources->add(call.webview, **release);
    done.resolve(describe(rid, **settings, **release));
  });

  ctx.task("download", [settings, resources](Call call, AppHandle& app, Responder done) {
    if (!*settings) return done.reject(settings->error().text);
    Args args("download", call);
    auto rid = args.required<std::uint64_t>("rid");
    if (!rid) return done.answer(std::unexpected(rid.error()));
    auto channel = args.required<std::string>("onEvent");
    if (!channel) return done.answer(std::unexpected(channel.error()));
    auto release = resources->copy<Release>(*rid, call.webview);
    if (!release) return done.reject("download: unknown update");
    const std::string event = "channel:" + *channel;
    const std::string view = call.webview;
    auto bytes = download(*app_http_client(app), **settings, *release,
                          [&app, view, event](const nlohmann::json& e) { app.emit_to(view, event, e); });
    if (!bytes) return done.reject(bytes.error().text);
    done.resolve(resources->add(call.webview, std::move(*bytes)));
  });

  ctx.task("install", [settings, resources](Call call, AppHandle&, Responder done) {
    if (!*settings) return done.reject(settings->error().text);
    Args args("install", call);
    auto update_rid = args.required<std::uint64_t>("updateRid");
    if (!update_rid) return done.answer(std::unexpected(update_rid.error()));
    auto bytes_rid = args.required<std::uint64_t>("bytesRid");
    if (!bytes_rid) return done.answer(std::unexpected(bytes_rid.error()));
    if (!resources->copy<Release>(*update_rid, call.webview)) return done.reject("install: unknown update");
    auto package = resources->copy<std::vector<std::uint8_t>>(*bytes_rid, call.webview);
    if (!package) return done.reject("install: unknown package");
    auto installed = install(**settings, *package);
    if (!installed) return done.reject(installed.error().text);
    // Both entries go only after success, so a failed install can be tried again with the same
    // numbers.
    resources->drop(*update_rid);
    resources->drop(*bytes_rid);
    done.resolve(nullptr);
  });
}

}  // namespace shell::updater
