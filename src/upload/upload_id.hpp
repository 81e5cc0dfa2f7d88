#pragma once
// A new upload id: the process id, "-", and the nanoseconds since 1970 (0 for a clock before it).
#include <string>

namespace quilvane {

std::string new_upload_id();

}  // namespace quilvane
