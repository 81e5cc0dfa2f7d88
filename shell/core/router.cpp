/*
 * Keeps commands in a map keyed by full address and routes calls on the main thread, with dispatch
 * posting there when it is called elsewhere. Bare names go to the invoke handler; plugin addresses
 * pass the capability check, then the lookup, then run. Handlers and command bodies are copied out
 * under the shared mutex and run after it is released, so they may register commands themselves.
 */
#include "shell/core/router.hpp"

#include <exception>
#include <memory>
#include <mutex>

namespace shell {
namespace {

constexpr std::string_view kPluginPrefix = "plugin:";

std::string not_found(std::string_view name) { return "Command " + std::string(name) + " not found"; }

// The command's own name: what follows the bar of a plugin address.
std::string_view command_name(std::string_view address) {
  // "plugin:sql|select" gives "select"; without a bar, "plugin:nothing" gives "nothing". The
  // address must start with the prefix.
  auto bar = address.find('|');
  return bar == std::string_view::npos ? address.substr(kPluginPrefix.size()) : address.substr(bar + 1);
}

}  // namespace

void CommandRouter::set_invoke_handler(InvokeHandler handler) {
  std::unique_lock lock(mu_);
  invoke_ = std::move(handler);
}

void CommandRouter::set_capabilities(const CapabilityTable* table) {
  std::unique_lock lock(mu_);
  capabilities_ = table;
}

void CommandRouter::add_plain(std::string address, PlainCommand body) {
  std::unique_lock lock(mu_);
  commands_.insert_or_assign(std::move(address), Entry{std::move(body), nullptr, nullptr});
}

void CommandRouter::add_task(std::string address, TaskCommand body) {
  std::unique_lock lock(mu_);
  commands_.insert_or_assign(std::move(address), Entry{nullptr, std::move(body), nullptr});
}

void CommandRouter::add_ordered_task(std::string address, TaskCommand body, std::shared_ptr<TaskQueue> queue) {
  std::unique_lock lock(mu_);
  commands_.insert_or_assign(std::move(address), Entry{nullptr, std::move(body), std::move(queue)});
}

bool CommandRouter::has(std::string_view address) const {
  std::shared_lock lock(mu_);
  return commands_.contains(address);
}

void CommandRouter::dispatch(Call call, AppHandle& app, Responder responder) {
  if (app.runtime().on_main_thread()) return route(std::move(call), app, std::move(responder));
  // A std::function must be copyable and a Responder is not, so both travel behind a shared
  // pointer. app is held by reference and must outlive the queued work.
  auto held = std::make_shared<std::pair<Call, Responder>>(std::move(call), std::move(responder));
  app.runtime().post_main([this, held, &app] { route(std::move(held->first), app, std::move(held->second)); });
}

void CommandRouter::route(Call call, AppHandle& app, Responder responder) {
  if (!call.command.starts_with(kPluginPrefix)) {
    InvokeHandler invoke;
    {
      std::shared_lock lock(mu_);
      invoke = invoke_;
    }
    // If the handler returns false after answering or moving the responder away, this rejection
    // does nothing, since the sink is gone.
    if (!invoke || !invoke(call, app, responder)) responder.reject(not_found(call.command));
    return;  // a handler that claimed the call but kept no responder: the drop answers it
  }

  Entry entry;
  {
    std::shared_lock lock(mu_);
    if (!capabilities_) return responder.reject("Command " + call.command + " not allowed by ACL");
    // Admission comes before lookup, so a page without a grant gets the same refusal whether or
    // not the command exists.
    if (auto admitted = admit(*capabilities_, call); !admitted)
      return responder.answer(std::unexpected(admitted.error()));
    auto it = commands_.find(call.command);
    if (it == commands_.end()) return responder.reject(not_found(command_name(call.command)));
    // A copy, so that a later registration replacing this address cannot destroy the body while it
    // runs.
    entry = it->second;
  }

  if (entry.plain) {
    try {
      // When the body throws, answer has not been entered yet, so the responder still holds its
      // sink for the rejection below.
      responder.answer(entry.plain(call, app));
    } catch (const std::exception& e) {
      responder.reject(std::string("command failed: ") + e.what());
    }
    return;
  }
  auto held = std::make_shared<std::pair<Call, Responder>>(std::move(call), std::move(responder));
  // Running this moves the call and responder out of held, so it must run only once.
  auto run = [body = std::move(entry.task), held, &app] { body(std::move(held->first), app, std::move(held->second)); };
  // Routing runs on the main thread, so the queue's order is the order of arrival.
  if (entry.queue) return entry.queue->push(std::move(run));
  app.runtime().spawn(std::move(run));
}

}  // namespace shell
