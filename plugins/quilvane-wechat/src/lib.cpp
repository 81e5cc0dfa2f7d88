#include "plugins/quilvane-wechat/src/lib.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> wechat_plugin_init() { return shell::make_plugin("quilvane-wechat"); }

}  // namespace quilvane
