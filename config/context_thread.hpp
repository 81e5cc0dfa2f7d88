#pragma once
// The configuration thread: the application context is built on a thread of its own with an 8 MiB
// stack, joined before the application is built.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "shell/core/app_context.hpp"

namespace quilvane {

inline constexpr std::size_t kContextThreadStack = std::size_t{8} * 1024 * 1024;

// The thread's body: the asset store from the embedded tables, then the whole context, for the
// service addresses of this start. A malformed embedded index or address ends the thread abnormally.
shell::AppContext context_thread_body(std::span<const std::uint8_t> blob, std::string_view index_json);

// Runs `body` on a thread with an 8 MiB stack, waits for it and answers its context. Ends the
// process with status 101 when the thread cannot start ("unable to create thread with 8MiB stack")
// or the body ends abnormally (one line on standard error).
shell::AppContext build_on_context_thread(std::function<shell::AppContext()> body);

}  // namespace quilvane
