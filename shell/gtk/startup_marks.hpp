#pragma once
// Start-up phase marks for the start-up benchmark. When QUILVANE_STARTUP_MARKS names a file, each
// phase's first mark appends "<phase>\t<CLOCK_MONOTONIC nanoseconds>\n" to it; otherwise a mark
// does nothing. Any thread.
namespace shell::gtk {

void mark_startup(const char* phase);

}  // namespace shell::gtk
