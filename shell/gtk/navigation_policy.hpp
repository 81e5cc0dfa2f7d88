#pragma once
// The navigation hook of a view, asked from its "decide-policy" signal.
#include <functional>
#include <string>

#include <webkit2/webkit2.h>

namespace shell::gtk {

// For a navigation decision, asks `admit` with the address about to load and ignores the navigation
// when it answers false; TRUE when the decision was taken here. Other decisions are left alone.
gboolean decide_navigation(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                           const std::function<bool(const std::string&)>& admit);

}  // namespace shell::gtk
