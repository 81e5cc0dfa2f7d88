#pragma once
// Command bodies as plugins and the application register them.
#include <functional>

#include "shell/core/answer.hpp"
#include "shell/core/call.hpp"
#include "shell/core/responder.hpp"

namespace shell {

class AppHandle;

// Runs to completion on the main thread.
using PlainCommand = std::function<Answer(const Call&, AppHandle&)>;
// Runs on the async pool and answers once through the responder, however late.
using TaskCommand = std::function<void(Call, AppHandle&, Responder)>;
// The application's handler of every bare (un-prefixed) name: answers true and takes the responder
// when it owns the name; false leaves the call to the router ("Command <name> not found").
using InvokeHandler = std::function<bool(Call&, AppHandle&, Responder&)>;

}  // namespace shell
