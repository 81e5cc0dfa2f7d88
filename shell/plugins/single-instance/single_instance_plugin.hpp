#pragma once
// The single-instance plugin: keeps the callback that receives a second launch's command line. The
// backend finds the running copy, hands the command line over and ends the second process.
#include <memory>

#include "shell/core/plugin.hpp"
#include "shell/core/second_launch.hpp"

namespace shell {

std::unique_ptr<Plugin> single_instance_plugin(SecondLaunch::Callback callback);

}  // namespace shell
