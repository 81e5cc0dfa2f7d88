/*
 * Runs the page's file commands, each as one pass: decode the arguments, resolve the path, check
 * it against the call's scope, then do the work. The shared steps sit in target_of, and the
 * wrapper in init calls a command's body only with a target that was admitted. The bodies work on
 * the resolved path, the same one that was checked. Failures come back as a rejection whose text
 * starts with the step that failed, or as an argument error.
 */
#include "shell/plugins/fs/fs_plugin.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"
#include "shell/core/base64.hpp"
#include "shell/core/save_grants.hpp"
#include "shell/plugins/fs/path_scope.hpp"
#include "shell/plugins/fs/write_no_follow.hpp"

namespace shell {
namespace {

namespace stdfs = std::filesystem;

struct Target {
  stdfs::path path;  // resolved
  bool recursive = false;
  bool append = false;
};

// Decodes `path` and `options`, resolves the target and checks it against the call's scope.
std::expected<Target, Rejection> target_of(const Args& args, const Call& call, AppHandle& app,
                                           const SaveGrants& grants) {
  auto path = args.required<std::string>("path");
  if (!path) return std::unexpected(path.error());
  auto options = args.optional<nlohmann::json>("options");
  if (!options) return std::unexpected(options.error());
  const nlohmann::json opts = options->value_or(nlohmann::json::object());
  if (!opts.is_object()) return std::unexpected(args.invalid("options", mismatch(opts, "struct Options")));

  Target t;
  // Both flags are read the same way: absent or null keeps false, and a value that is not a
  // boolean rejects the whole call before the disk is changed.
  for (auto [key, flag] : {std::pair{"recursive", &t.recursive}, std::pair{"append", &t.append}}) {
    auto r = opts.find(key);
    if (r == opts.end() || r->is_null()) continue;
    if (!r->is_boolean()) return std::unexpected(args.invalid("options", mismatch(*r, "a boolean")));
    *flag = r->get<bool>();
  }
  stdfs::path raw(*path);
  if (auto base = opts.find("baseDir"); base != opts.end() && !base->is_null()) {
    if (*base != "AppData") return std::unexpected(args.invalid("options", "unknown base directory " + base->dump()));
    // An absolute path stays as it is even when a base directory is given: "a.txt" becomes a path
    // in the data folder, "/tmp/a.txt" does not.
    if (raw.is_relative()) raw = app.folders().app_data / raw;
  }
  // The check and the later work must use this same resolved path; checking one spelling and
  // opening another would let the two differ.
  t.path = SaveGrants::resolve(raw);
  // The save grant is passed as a question for fs_scope to ask, tied to the calling view and to
  // this exact resolved path.
  const bool ok = fs_scope::admitted(t.path, call.scope_allow, call.scope_deny, app.folders().app_data,
                                     [&] { return grants.granted(call.webview, t.path); });
  // Names the path before resolving, so the page sees its own spelling, with the data folder in
  // front if that was added.
  if (!ok) return std::unexpected(Rejection{"forbidden path: " + raw.string()});
  return t;
}

Rejection failure(std::string_view step, const std::error_code& ec) {
  return Rejection{std::string(step) + ": " + ec.message()};
}

Answer read_file(const Target& t) {
  std::ifstream in(t.path, std::ios::binary);
  if (!in) return std::unexpected(Rejection{std::string("read file: ") + std::strerror(errno)});
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::unexpected(Rejection{"read file: input/output error"});
  // The whole file is held in memory, first as bytes and then as base64 text, which is about a
  // third longer.
  return to_base64(bytes);
}

Answer write_file(const Target& t, const std::vector<std::uint8_t>& bytes) {
  const auto mode = t.append ? fs_write::WriteMode::append : fs_write::WriteMode::replace;
  if (auto written = fs_write::write_no_follow(t.path, bytes, mode); !written)
    return std::unexpected(Rejection{"write file: " + written.error()});
  return nullptr;
}

// A missing path is an ordinary false; an error is reported when the status cannot be determined,
// for example when a parent folder may not be searched.
Answer exists(const Target& t) {
  std::error_code ec;
  const bool found = stdfs::exists(t.path, ec);
  if (ec) return std::unexpected(failure("exists", ec));
  return found;
}

Answer make_dir(const Target& t) {
  std::error_code ec;
  // create_directories accepts a folder that is already there. The plain form returns false
  // without an error in that case, and that is turned into "file exists" so the page can tell it
  // from a new folder.
  if (t.recursive) {
    stdfs::create_directories(t.path, ec);
  } else if (!stdfs::create_directory(t.path, ec) && !ec) {
    ec = std::make_error_code(std::errc::file_exists);
  }
  if (ec) return std::unexpected(failure("mkdir", ec));
  return nullptr;
}

Answer remove(const Target& t) {
  std::error_code ec;
  bool removed = false;
  if (t.recursive) {
    removed = stdfs::remove_all(t.path, ec) > 0;
  } else {
    removed = stdfs::remove(t.path, ec);
  }
  // Neither call treats a missing path as an error: remove_all counts 0 and remove returns false.
  // Here both become "no such file", so removing the same path twice fails the second time.
  if (!ec && !removed) ec = std::make_error_code(std::errc::no_such_file_or_directory);
  if (ec) return std::unexpected(failure("remove", ec));
  return nullptr;
}

}  // namespace

void FsPlugin::init(PluginContext& ctx) {
  auto grants = save_grants(ctx.app());
  // Each command: resolve and check the target, then run `body` on it.
  auto command = [&ctx, grants](std::string name, auto body) {
    // The handler outlives init, so it holds its own copies of the name, the grants and the body;
    // `ctx` is used only while registering.
    ctx.task(name, [name, grants, body](Call call, AppHandle& app, Responder done) {
      const Args args(name, call);
      auto target = target_of(args, call, app, *grants);
      if (!target) return done.answer(std::unexpected(target.error()));
      done.answer(body(args, *target));
    });
  };
  command("read_file", [](const Args&, const Target& t) { return read_file(t); });
  command("write_file", [](const Args& args, const Target& t) -> Answer {
    // Decoded after the target was admitted, so a call with both a forbidden path and bad data is
    // answered with the forbidden path.
    auto data = args.required<std::string>("data");
    if (!data) return std::unexpected(data.error());
    auto bytes = from_base64(*data);
    if (!bytes) return std::unexpected(args.invalid("data", bytes.error().text));
    return write_file(t, *bytes);
  });
  command("exists", [](const Args&, const Target& t) { return exists(t); });
  command("mkdir", [](const Args&, const Target& t) { return make_dir(t); });
  command("remove", [](const Args&, const Target& t) { return remove(t); });
}

}  // namespace shell
