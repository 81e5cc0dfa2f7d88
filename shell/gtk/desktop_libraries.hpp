#pragma once
// GTK, WebKitGTK and the desktop's libraries (tray, hotkeys, notifications) leave the program's
// list of needed libraries after its link (shell_gtk_load_late in shell/gtk/CMakeLists.txt):
// binding them and their hundred and fifty dependencies takes the dynamic loader about a tenth of a
// second at every exec, and a second launch, which only hands its command line over, never calls
// them. The running copy loads them before its first call into them; those calls bind lazily, at
// their first use, to the loaded libraries. In a program linked with them as usual (the tests),
// loading finds them loaded already.
//
// On the main thread, before any other start-up work: libsoup's initialiser opens a module, and a
// module opened meanwhile on another thread would take the two locks involved the other way round.
#include "shell/core/answer.hpp"

namespace shell::gtk {

// "desktop libraries: CAUSE" when one of them cannot be loaded.
Result<void> load_desktop_libraries();

}  // namespace shell::gtk
