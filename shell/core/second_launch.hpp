#pragma once
// What a backend hands to the running copy when the program is launched a second time: the second
// launch's arguments (program path first) and its working directory, on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace shell {

class AppHandle;

struct SecondLaunch {
  using Callback = std::function<void(AppHandle&, const std::vector<std::string>& args, const std::string& cwd)>;
  Callback callback;
};

}  // namespace shell
