#pragma once
// The command `clip_capture` {url}: checks the address, admits one capture at a time in the whole
// process, runs the capture task on the blocking pool and answers its ClipCaptureResult, or rejects
// with its {code, message}; after a sign-in wall or a human check it has opened "clip-login".
#include "src/lib/commands/app_command.hpp"

namespace quilvane::clip {

shell::Answer clip_capture(const Invocation& inv);

}  // namespace quilvane::clip
