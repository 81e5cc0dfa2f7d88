#pragma once
// Starting the program anew (a restart, an update's relaunch). The copy that ends still owns the
// application's name on the session bus while it tears down; a new copy that registered then would
// find it, hand its launch to a copy that no longer answers, and end. So the new copy is marked as a
// relaunch and, before it registers, waits for the old copy to end (it may give the name up before
// it lets go of its display connection and its open files) and for its name to be free.
#include <chrono>
#include <string>
#include <vector>

namespace shell::gtk {

// How long a relaunched copy waits for the old one before it goes on regardless.
inline constexpr std::chrono::seconds kRelaunchWait{20};

// Starts `argv` as the relaunch of this copy; a failure is one "[warn] restart: CAUSE" line.
void relaunch(const std::vector<std::string>& argv);

// In a copy started by relaunch(): waits, at most kRelaunchWait in all, until the copy that started
// it has ended and no one owns `bus_name` on the session bus. Elsewhere it answers at once. Call it
// before the application registers.
void wait_for_previous_copy(const std::string& bus_name);

}  // namespace shell::gtk
