#pragma once
// The application's dispatcher of bare command names, installed into the shell as its
// InvokeHandler. It owns exactly the names of the command table: plain commands run at once on the
// calling (main) thread, the others in a task of their own on the async pool, where their
// arguments are read too. Every owned call is answered exactly once.
#include "shell/core/app_handle.hpp"
#include "shell/core/call.hpp"
#include "shell/core/responder.hpp"

namespace quilvane {

// True when the name is ours (the responder is then taken); false leaves the call untouched.
bool app_invoke_handler(shell::Call& call, shell::AppHandle& app, shell::Responder& responder);

}  // namespace quilvane
