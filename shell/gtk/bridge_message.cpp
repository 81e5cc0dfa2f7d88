/*
 * Turns the text a page sends into a checked call, and an answer into the reply document. The key
 * from make_invoke_key is written into the page's script by bridge_scripts and has to come back in
 * each message, where decode_message compares it. The call is filled after the last check, so a
 * refused message leaves its command and arguments as they were.
 */
#include "shell/gtk/bridge_message.hpp"

#include <array>

#include <sodium.h>

#include "shell/core/json_text.hpp"

namespace shell::gtk {

std::string make_invoke_key() {
  std::array<unsigned char, 16> raw{};
  if (sodium_init() < 0) std::abort();  // the secure random source is unusable: no safe key exists
  randombytes_buf(raw.data(), raw.size());
  // Two digits a byte and the closing zero that sodium_bin2hex writes: 33 characters for 16 bytes,
  // of which 32 are returned.
  std::array<char, raw.size() * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  return std::string(hex.data(), raw.size() * 2);
}

// sodium_memcmp takes the same time wherever the first difference lies, but needs equal lengths,
// hence the size test before it.
static bool same_key(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::expected<void, Rejection> decode_message(std::string_view text, std::string_view invoke_key, Call& call) {
  // Comes before the parsing, so text from a foreign origin is not even read.
  if (call.origin != kOwnOrigin) return reject("invoke: origin " + call.origin + " not allowed");
  auto parsed = read_json(text);
  if (!parsed) return reject("invoke: malformed message: " + parsed.error());
  if (!parsed->is_object()) return reject("invoke: malformed message: not a JSON object");
  auto& doc = *parsed;
  const auto key = doc.find("key");
  if (key == doc.end() || !key->is_string() || !same_key(key->get_ref<const std::string&>(), invoke_key))
    return reject("invoke: invalid invoke key");
  const auto cmd = doc.find("cmd");
  if (cmd == doc.end() || !cmd->is_string() || cmd->get_ref<const std::string&>().empty())
    return reject("invoke: malformed message: no command name");
  const auto args = doc.find("args");
  const bool no_args = args == doc.end() || args->is_null();
  if (!no_args && !args->is_object()) return reject("invoke: malformed message: arguments are not an object");
  call.command = cmd->get<std::string>();
  call.args = no_args ? nlohmann::json::object() : std::move(*args);
  return {};
}

nlohmann::json reply_of(const Answer& answer) {
  if (answer) return {{"ok", *answer}};
  return {{"err", answer.error().value}};
}

}  // namespace shell::gtk
