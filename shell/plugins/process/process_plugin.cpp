/*
 * Registers two tasks that end the event loop, one with an exit status and one for a restart. A
 * bad exit status is answered as a rejection and ends nothing; otherwise the answer is given
 * before the loop is told to stop.
 */
#include "shell/plugins/process/process_plugin.hpp"

#include <cstdint>
#include <limits>

#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"

namespace shell {
namespace {

// A signed 32-bit exit status.
std::expected<int, Rejection> exit_code(const Args& args) {
  auto v = args.required<nlohmann::json>("code");
  if (!v) return std::unexpected(v.error());
  // is_number_integer() is also true for unsigned numbers, so the second test leaves those to the
  // branch below, where 2147483648 is refused without a signed conversion.
  if (v->is_number_integer() && !v->is_number_unsigned()) {
    const auto i = v->get<std::int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
  } else if (v->is_number_unsigned() && v->get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
    return static_cast<int>(v->get<std::uint64_t>());
  }
  if (v->is_number_integer())
    return std::unexpected(args.invalid("code", "invalid value: integer `" + v->dump() + "`, expected i32"));
  return std::unexpected(args.invalid("code", mismatch(*v, "i32")));
}

}  // namespace

void ProcessPlugin::init(PluginContext& ctx) {
  ctx.task("exit", [](Call call, AppHandle& app, Responder done) {
    auto code = exit_code(Args("exit", call));
    if (!code) return done.answer(std::unexpected(code.error()));
    done.resolve(nullptr);
    app.exit(*code);
  });
  ctx.task("restart", [](Call, AppHandle& app, Responder done) {
    done.resolve(nullptr);
    app.restart();
  });
}

}  // namespace shell
