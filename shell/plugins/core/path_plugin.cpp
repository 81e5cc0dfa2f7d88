/*
 * Answers two path commands for pages: one maps a directory name to an application folder and can
 * append a sub-path, the other joins a list of parts. Both decode their arguments first and stop
 * at the first bad one. Both pass the result through joined(), so pages get the same normalized
 * form from either.
 */
#include <filesystem>

#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"
#include "shell/plugins/core/core_plugins.hpp"

namespace shell {
namespace {

// Normalizes by text alone, without looking at the disk, then drops a trailing slash: "/a/b/../c/"
// becomes "/a/c/", then "/a/c". The size check keeps the root "/" whole and keeps back() off an
// empty string.
std::string joined(std::filesystem::path p) {
  auto s = p.lexically_normal().string();
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::optional<std::filesystem::path> directory(const Folders& f, std::string_view name) {
  if (name == "Download") return f.download;
  if (name == "AppData") return f.app_data;
  if (name == "AppLocalData") return f.local_data;
  if (name == "AppCache") return f.cache;
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Plugin> path_plugin() {
  return make_plugin("path", [](PluginContext& ctx) {
    ctx.task("resolve_directory", [](Call call, AppHandle& app, Responder done) {
      const Args args("resolve_directory", call);
      auto name = args.required<std::string>("directory");
      if (!name) return done.answer(std::unexpected(name.error()));
      auto sub = args.optional<std::string>("path");
      if (!sub) return done.answer(std::unexpected(sub.error()));
      auto dir = directory(app.folders(), *name);
      if (!dir) return done.answer(std::unexpected(args.invalid("directory", "unknown directory " + *name)));
      // A known name can still map to an empty path; joining onto that would give a relative
      // result, so it is rejected.
      if (dir->empty()) return done.reject("resolve directory: unknown path");
      const auto& rest = *sub;
      done.resolve(joined(rest && !rest->empty() ? *dir / *rest : *dir));
    });
    ctx.task("join", [](Call call, AppHandle&, Responder done) {
      const Args args("join", call);
      auto parts = args.required<nlohmann::json>("paths");
      if (!parts) return done.answer(std::unexpected(parts.error()));
      if (!parts->is_array())
        return done.answer(std::unexpected(args.invalid("paths", mismatch(*parts, "a sequence"))));
      std::filesystem::path p;
      for (const auto& part : *parts) {
        auto text = ArgKind<std::string>::read(part);
        if (!text) return done.answer(std::unexpected(args.invalid("paths", text.error())));
        p /= *text;
      }
      done.resolve(joined(p));
    });
  });
}

}  // namespace shell
