#pragma once
// The microphone for our own pages. A bridge view gets media streams and answers every permission
// request itself: a capture request from our own origin for an audio device alone is allowed;
// anything else (a camera or the screen, another origin, any other kind of request) is denied.
// Views without the bridge turn media streams off (WebKit turns them on by default) and deny every
// permission request, so their pages never reach a device.
#include <string_view>

#include <webkit2/webkit2.h>

namespace shell::gtk {

// What a capture request asks for.
struct MediaRequest {
  bool audio = false;
  bool video = false;
  bool display = false;
};

// True only for an audio-only request whose view shows `view_uri` on our own origin.
bool allows_media_request(std::string_view view_uri, const MediaRequest& request);

// Turns media streams on for the view; connect `on_media_permission_request` to its
// "permission-request" signal.
void enable_media_streams(WebKitWebView* view);

gboolean on_media_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer);

// Turns media streams off for a view without the bridge; connect `on_refused_permission_request`
// to its "permission-request" signal.
void disable_media_streams(WebKitWebView* view);

gboolean on_refused_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer);

}  // namespace shell::gtk
