/*
 * Registers the commands in two ways: most go through constant, which stores a fixed JSON answer
 * in the handler, while set_badge checks its arguments and then answers null. Every path ends in
 * one resolve, reject or answer on the responder.
 */
#include "plugins/quilvane-edge-to-edge/src/commands.hpp"

#include <cstdint>
#include <limits>

#include "plugins/quilvane-edge-to-edge/src/lib.hpp"
#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"

namespace quilvane {
namespace {

using nlohmann::json;
using shell::Answer;
using shell::Args;

// An unsigned 32-bit integer: a JSON integer from 0 to 4294967295.
std::expected<std::uint32_t, shell::Rejection> required_u32(const Args& args, std::string_view key) {
  auto v = args.required<json>(key);
  if (!v) return std::unexpected(v.error());
  // The JSON library keeps signed and unsigned integers apart, and a small positive number can
  // arrive as either, so both are tested. 4294967296 fails the upper bound, -1 fails the lower
  // one, and 1.5 is no integer at all.
  const bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()
                                            : v->is_number_integer() && v->get<std::int64_t>() >= 0 &&
                                                  v->get<std::int64_t>() <= std::numeric_limits<std::uint32_t>::max();
  if (fits) return static_cast<std::uint32_t>(v->get<std::uint64_t>());
  // This is true for signed and unsigned values, so -1 and 4294967296 both get the range message;
  // 1.5 and null fall through to the type message.
  if (v->is_number_integer())
    return std::unexpected(args.invalid(key, "invalid value: integer `" + v->dump() + "`, expected u32"));
  return std::unexpected(args.invalid(key, shell::mismatch(*v, "u32")));
}

// A command that takes no JSON argument and answers `value`; `state` ones look up EdgeToEdge first.
void constant(shell::PluginContext& ctx, std::string name, json value, bool state) {
  ctx.task(std::move(name),
           [value = std::move(value), state](shell::Call, shell::AppHandle& app, shell::Responder done) {
             // The state is looked up at call time, not at registration, so the answer follows
             // what is managed by then.
             if (state && !app.state_of<EdgeToEdge>())
               return done.reject("state() called before manage() for EdgeToEdge");
             done.resolve(value);
           });
}

}  // namespace

void register_edge_to_edge_commands(shell::PluginContext& ctx) {
  constant(ctx, "enable", nullptr, true);
  constant(ctx, "disable", nullptr, true);
  constant(ctx, "show_keyboard", nullptr, true);
  constant(ctx, "hide_keyboard", nullptr, true);
  constant(ctx, "get_keyboard_info", json{{"keyboardHeight", 0.0}, {"isVisible", false}}, true);
  constant(ctx, "get_safe_area_insets", json{{"top", 0.0}, {"right", 0.0}, {"bottom", 0.0}, {"left", 0.0}}, true);
  constant(ctx, "open_app_settings", false, false);
  constant(ctx, "has_mic_permission", false, false);
  ctx.task("set_badge", [](shell::Call call, shell::AppHandle&, shell::Responder done) {
    const Args args("set_badge", call);
    // count is decoded before prompt, so a call lacking both is rejected for count.
    if (auto count = required_u32(args, "count"); !count) return done.answer(std::unexpected(count.error()));
    if (auto prompt = args.required<bool>("prompt"); !prompt) return done.answer(std::unexpected(prompt.error()));
    done.resolve(nullptr);
  });
}

}  // namespace quilvane
