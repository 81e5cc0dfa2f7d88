/*
 * Lets a caller's predicate veto navigations.
 */
#include "shell/gtk/navigation_policy.hpp"

namespace shell::gtk {

gboolean decide_navigation(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                           const std::function<bool(const std::string&)>& admit) {
  // An empty admit means no restriction; calling it would throw.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION || !admit) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // FALSE leaves an admitted navigation undecided, so WebKit's default handling goes on with it.
  if (admit(uri ? uri : "")) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace shell::gtk
