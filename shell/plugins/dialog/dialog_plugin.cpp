/*
 * Turns a page's `save` call into a save dialog and its outcome into the answer. The options are
 * checked in full before anything is shown, so a malformed call is answered without a dialog. The
 * request then moves to the main thread, where SaveDialog::ask must run, and the answer follows
 * from its callback once the user has chosen or cancelled.
 */
#include "shell/plugins/dialog/dialog_plugin.hpp"

#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"
#include "shell/core/save_grants.hpp"

namespace shell {
namespace {

using nlohmann::json;

std::expected<std::string, std::string> text(const json& v) { return ArgKind<std::string>::read(v); }

// A missing key is read as null and fails the same type check as a wrong value: {"name": "PDF"}
// without extensions gives "invalid type: null, expected a sequence".
std::expected<FileFilter, std::string> filter_of(const json& v) {
  if (!v.is_object()) return std::unexpected(mismatch(v, "struct DialogFilter"));
  FileFilter f;
  auto name = text(v.value("name", json()));
  if (!name) return std::unexpected(name.error());
  f.name = *name;
  const json exts = v.value("extensions", json());
  if (!exts.is_array()) return std::unexpected(mismatch(exts, "a sequence"));
  for (const auto& e : exts) {
    auto ext = text(e);
    if (!ext) return std::unexpected(ext.error());
    f.extensions.push_back(*ext);
  }
  return f;
}

// options: {title?, defaultPath?, filters?}
std::expected<SaveRequest, std::string> request_of(const json& options) {
  if (options.is_null()) return SaveRequest{};
  if (!options.is_object()) return std::unexpected(mismatch(options, "struct SaveDialogOptions"));
  SaveRequest r;
  // For the three options a null value counts as absent and keeps the default.
  if (auto t = options.find("title"); t != options.end() && !t->is_null()) {
    auto title = text(*t);
    if (!title) return std::unexpected(title.error());
    r.title = *title;
  }
  if (auto p = options.find("defaultPath"); p != options.end() && !p->is_null()) {
    auto path = text(*p);
    if (!path) return std::unexpected(path.error());
    r.default_path = std::filesystem::path(*path);
  }
  if (auto fs = options.find("filters"); fs != options.end() && !fs->is_null()) {
    if (!fs->is_array()) return std::unexpected(mismatch(*fs, "a sequence"));
    for (const auto& f : *fs) {
      auto filter = filter_of(f);
      if (!filter) return std::unexpected(filter.error());
      r.filters.push_back(std::move(*filter));
    }
  }
  return r;
}

}  // namespace

void DialogPlugin::init(PluginContext& ctx) {
  auto grants = save_grants(ctx.app());
  ctx.task("save", [dialog = dialog_, grants](Call call, AppHandle& app, Responder done) {
    const Args args("save", call);
    auto options = args.optional<json>("options");
    if (!options) return done.answer(std::unexpected(options.error()));
    // Absent options become null, which request_of turns into an empty request.
    auto request = request_of(options->value_or(json()));
    if (!request) return done.answer(std::unexpected(args.invalid("options", request.error())));
    // The callback given to ask() is a std::function, whose target must be copyable; through the
    // shared pointer every copy answers the same call.
    auto reply = std::make_shared<Responder>(std::move(done));
    app.runtime().post_main([dialog, grants, reply, view = call.webview, request = std::move(*request)] {
      dialog->ask(request, [grants, reply, view](std::optional<std::filesystem::path> chosen) {
        if (!chosen) return reply->resolve(nullptr);
        // Granted before the answer goes out, so a page that writes as soon as it has the path
        // finds the grant in place.
        grants->grant(view, *chosen);
        reply->resolve(chosen->string());
      });
    });
  });
}

}  // namespace shell
