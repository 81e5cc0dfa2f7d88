#pragma once
// The configuration thread: the application context is built on a thread of its own with an 8 MiB
// stack while the program registers on the session bus; joined before the application is built.
#include <pthread.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "shell/core/app_context.hpp"

namespace quilvane {

inline constexpr std::size_t kContextThreadStack = std::size_t{8} * 1024 * 1024;

// The thread's body: the asset store from the embedded tables, then the whole context, for the
// service addresses of this start. A malformed embedded index or address ends the thread abnormally.
shell::AppContext context_thread_body(std::span<const std::uint8_t> blob, std::string_view index_json);

// Runs `body` on a thread with an 8 MiB stack from construction; `take` waits for it and answers its
// context, once. Ends the process with status 101 when the thread cannot start ("unable to create
// thread with 8MiB stack") or, at `take`, when the body ended abnormally (one line on standard
// error). A build nobody takes (a second launch handing over) is waited for at destruction.
class ContextBuild {
 public:
  explicit ContextBuild(std::function<shell::AppContext()> body);
  ~ContextBuild();
  ContextBuild(const ContextBuild&) = delete;
  ContextBuild& operator=(const ContextBuild&) = delete;

  shell::AppContext take();

  struct Job;  // the body, and its context or failure

 private:
  std::unique_ptr<Job> job_;
  pthread_t thread_{};
  bool joined_ = false;
};

}  // namespace quilvane
