#pragma once
// Hands every call from a page to its command, and answers it exactly once.
//   bare name                -> the application's invoke handler; not handled: "Command <name> not found"
//   "plugin:<p>|<c>"         -> admitted by the capability table ("Command <address> not allowed by ACL"),
//                               then its registered command; none: "Command <c> not found"
// Plain commands run on the main thread, task commands on the async pool. Origin and invoke key are
// the bridge's checks, made before dispatch.
#include <map>
#include <shared_mutex>
#include <string>

#include "shell/core/app_handle.hpp"
#include "shell/core/capabilities.hpp"
#include "shell/core/command.hpp"
#include "shell/core/task_queue.hpp"

namespace shell {

class CommandRouter {
 public:
  void set_invoke_handler(InvokeHandler handler);
  // The table consulted for "plugin:" addresses; without one every plugin call is refused.
  void set_capabilities(const CapabilityTable* table);
  // A later registration of the same address replaces the earlier one.
  void add_plain(std::string address, PlainCommand body);
  void add_task(std::string address, TaskCommand body);
  // A task whose calls run through `queue`: one at a time, in the order they reached the router.
  void add_ordered_task(std::string address, TaskCommand body, std::shared_ptr<TaskQueue> queue);
  bool has(std::string_view address) const;

  // Safe from any thread: the call is handled on the main thread (posted there when needed).
  void dispatch(Call call, AppHandle& app, Responder responder);

 private:
  void route(Call call, AppHandle& app, Responder responder);

  struct Entry {
    PlainCommand plain;
    TaskCommand task;
    std::shared_ptr<TaskQueue> queue;  // ordered tasks only
  };
  mutable std::shared_mutex mu_;
  InvokeHandler invoke_;
  const CapabilityTable* capabilities_ = nullptr;
  std::map<std::string, Entry, std::less<>> commands_;
};

}  // namespace shell
