#pragma once
// Printing the calling window's page. The view runs the page script "window.print()", which opens the
// web engine's own print dialog for the page as laid out for print (preview, printer choice and
// saving as PDF are the engine's).
#include "src/lib/commands/app_command.hpp"

namespace quilvane::print_commands {

// Posts the script to the calling window's view and answers null at once, without waiting for the
// dialog. Rejects only when the request cannot be handed to the main loop (the window is gone), with
// the shell's text; a script that fails in the page is not reported.
shell::Answer print_webview(const Invocation& in);

}  // namespace quilvane::print_commands
