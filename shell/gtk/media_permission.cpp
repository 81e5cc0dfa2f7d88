/*
 * Answers the permission requests of web views and switches their media streams. One handler
 * denies everything; the other reads the requested devices and the view's current address and
 * leaves the choice to allows_media_request. Both settle the request at once and return TRUE,
 * which stops WebKit's default handling.
 */
#include "shell/gtk/media_permission.hpp"

#include "shell/gtk/bridge_message.hpp"

namespace shell::gtk {

bool allows_media_request(std::string_view view_uri, const MediaRequest& request) {
  return origin_of(view_uri) == kOwnOrigin && request.audio && !request.video && !request.display;
}

void enable_media_streams(WebKitWebView* view) {
  webkit_settings_set_enable_media_stream(webkit_web_view_get_settings(view), TRUE);
}

void disable_media_streams(WebKitWebView* view) {
  webkit_settings_set_enable_media_stream(webkit_web_view_get_settings(view), FALSE);
}

gboolean on_refused_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}

gboolean on_media_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  // Stays false for a request of another kind, such as geolocation, which is then denied below.
  bool allow = false;
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    const char* uri = webkit_web_view_get_uri(view);
    // The address can be null before a load, and a string_view must not be built from null.
    allow = allows_media_request(uri ? uri : "", {webkit_user_media_permission_is_for_audio_device(media) != FALSE,
                                                  webkit_user_media_permission_is_for_video_device(media) != FALSE,
                                                  webkit_user_media_permission_is_for_display_device(media) != FALSE});
  }
  if (allow) webkit_permission_request_allow(request);
  else webkit_permission_request_deny(request);
  return TRUE;
}

}  // namespace shell::gtk
