#pragma once
// One entry of the application's command table: its name, whether it takes the calling window, its
// payload arguments in the order they are read, where it runs, and its body. The dispatcher reads
// the arguments and hands the body an Invocation with the decoded values.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/core/answer.hpp"
#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"
#include "shell/core/call.hpp"
#include "src/lib/commands/app_menu_state.hpp"

namespace quilvane {

enum class ArgType { Text, OptionalText, Number, Unsigned, OptionalUnsigned, Flag, ByteArray, TextMap, MenuRecord };

struct Param {
  std::string_view key;
  ArgType type;
};

using ArgValue =
    std::variant<std::string, std::optional<std::string>, double, std::uint64_t, std::optional<std::uint64_t>, bool,
                 std::vector<std::uint8_t>, shell::TextMap, AppMenuState>;

// The decoded payload arguments by key (always one of the command's own parameters). `get<T>`
// names the C++ type of the argument's kind: text std::string, optional text
// std::optional<std::string>, number double, unsigned integer std::uint64_t, true/false bool,
// byte array std::vector<std::uint8_t>, text map shell::TextMap, menu record AppMenuState.
class ArgValues {
 public:
  void set(std::string_view key, ArgValue value) { values_.insert_or_assign(std::string(key), std::move(value)); }
  template <class T>
  const T& get(std::string_view key) const {
    return std::get<T>(values_.find(key)->second);
  }

 private:
  std::map<std::string, ArgValue, std::less<>> values_;
};

struct Invocation {
  const shell::Call& call;  // call.window is the calling window for commands that take it
  shell::AppHandle& app;
  ArgValues args;
};

enum class Runs { Plain, Task };

// A body that fails answers a rejection with its error text (or record) unchanged.
using Body = shell::Answer (*)(const Invocation&);

struct AppCommand {
  std::string_view name;
  bool takes_window;
  std::vector<Param> params;
  Runs runs;
  Body body;
};

// Reads the calling window (when the command takes it) and then every payload argument in table
// order; the first that fails is the rejection.
std::expected<ArgValues, shell::Rejection> read_arguments(const AppCommand& command, const shell::Call& call);

}  // namespace quilvane
