/*
 * Decodes a call's arguments from the parameter list in its AppCommand. read_arguments walks that
 * list, take picks the C++ type for each ArgType, and the two templates fetch the value and store
 * it under the parameter's key. The first failure ends the walk, so values are handed out only as
 * a complete set.
 */
#include "src/lib/commands/app_command.hpp"

namespace quilvane {
namespace {

template <class T>
std::expected<void, shell::Rejection> take_required(const shell::Args& args, std::string_view key, ArgValues& out) {
  auto v = args.required<T>(key);
  if (!v) return std::unexpected(v.error());
  out.set(key, std::move(*v));
  return {};
}

// An optional parameter can still reject: a failure to read it is passed on just as for a required
// one.
template <class T>
std::expected<void, shell::Rejection> take_optional(const shell::Args& args, std::string_view key, ArgValues& out) {
  auto v = args.optional<T>(key);
  if (!v) return std::unexpected(v.error());
  out.set(key, std::move(*v));
  return {};
}

std::expected<void, shell::Rejection> take(const shell::Args& args, const Param& p, ArgValues& out) {
  // There is no default case, which lets the compiler warn about an ArgType that is not handled.
  // Such a parameter would reach the return below with nothing stored.
  switch (p.type) {
    case ArgType::Text:
      return take_required<std::string>(args, p.key, out);
    case ArgType::OptionalText:
      return take_optional<std::string>(args, p.key, out);
    case ArgType::Number:
      return take_required<double>(args, p.key, out);
    case ArgType::Unsigned:
      return take_required<std::uint64_t>(args, p.key, out);
    case ArgType::OptionalUnsigned:
      return take_optional<std::uint64_t>(args, p.key, out);
    case ArgType::Flag:
      return take_required<bool>(args, p.key, out);
    case ArgType::ByteArray:
      return take_required<std::vector<std::uint8_t>>(args, p.key, out);
    case ArgType::TextMap:
      return take_required<shell::TextMap>(args, p.key, out);
    case ArgType::MenuRecord:
      return take_required<AppMenuState>(args, p.key, out);
  }
  return {};
}

}  // namespace

std::expected<ArgValues, shell::Rejection> read_arguments(const AppCommand& command, const shell::Call& call) {
  // Tested ahead of the arguments, so a call from the wrong kind of view gets this text even when
  // its arguments are malformed too.
  if (command.takes_window && !call.from_window_view)
    return std::unexpected(shell::Rejection{"current webview is not a WebviewWindow"});
  // The name goes into the rejection texts, as in "invalid args `bytes` for command
  // `app_lock_save`".
  const shell::Args args(command.name, call);
  ArgValues values;
  for (const auto& p : command.params) {
    if (auto r = take(args, p, values); !r) return std::unexpected(r.error());
  }
  return values;
}

}  // namespace quilvane
