/*
 * Serves the app scheme to the web views of one context and lets an automation driver reach a
 * view. Each request goes from on_asset_request to serve, which answers it from a claimed response
 * body or from the application's assets, or ends it with not_found. With automation on, a started
 * session is kept in session_, and its request for a view is answered by automation_view_. Context
 * and session call back through a bare pointer to the WebHost, so the destructor disconnects their
 * signals before it drops its references.
 */
#include "shell/gtk/web_host.hpp"

#include <gio/gunixinputstream.h>

#include <cstdio>
#include <memory>

#include "shell/core/body_pipes.hpp"
#include "shell/gtk/asset_response.hpp"
#include "shell/gtk/startup_marks.hpp"

namespace shell::gtk {
namespace {

void not_found(WebKitURISchemeRequest* request) {
  g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
  webkit_uri_scheme_request_finish_error(request, error);
}

// The bytes of a response body as the transfer writes them; the reader closing ends the transfer.
void serve_body(WebKitURISchemeRequest* request, const std::string& channel, const ClaimBody& claim) {
  auto fd = claim(webkit_uri_scheme_request_get_web_view(request), channel);
  if (!fd) return not_found(request);
  // TRUE hands the descriptor to the stream, which closes it when the stream itself is closed or
  // freed.
  g_autoptr(GInputStream) stream = g_unix_input_stream_new(*fd, TRUE);
  // The length of -1 stands for one not known in advance, as the transfer may still be writing.
  g_autoptr(WebKitURISchemeResponse) response = webkit_uri_scheme_response_new(stream, -1);
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response, "application/octet-stream");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
}

void serve(WebKitURISchemeRequest* request, const AppContext& app, const ClaimBody& claim_body) {
  g_autoptr(GUri) parsed = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_NONE, nullptr);
  const char* host = parsed ? g_uri_get_host(parsed) : nullptr;
  if (!host || std::string_view(host) != "main") return not_found(request);
  const std::string_view path = g_uri_get_path(parsed);
  if (path.starts_with(kBodyPathPrefix)) {
    // A body URI with a query is refused; otherwise the channel is read from the path.
    auto channel = g_uri_get_query(parsed) ? std::nullopt : body_channel_of_path(path);
    return channel ? serve_body(request, *channel, claim_body) : not_found(request);
  }
  // Reached only by requests that are not for response bodies, so a transfer never counts as the
  // page request.
  mark_startup("page request");
  std::optional<AssetResponse> found;
  if (app.assets) found = asset_response(*app.assets, app.config.security, webkit_uri_scheme_request_get_path(request));
  if (!found) return not_found(request);
  // The stream can be read after serve has returned, so the vector moves to the heap, and the
  // GBytes deletes it with its last reference. Only body is moved out, which leaves the mime and
  // headers of found usable below.
  auto* body = new std::vector<std::uint8_t>(std::move(found->body));
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer b) { delete static_cast<std::vector<std::uint8_t>*>(b); }, body);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response, found->mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : found->headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
}

}  // namespace

WebHost::WebHost(const AppContext& app, Options options, std::function<WebKitWebView*()> automation_view)
    : app_(app),
      claim_body_(std::move(options.claim_body)),
      automation_(options.automation),
      automation_view_(std::move(automation_view)) {
  g_autoptr(WebKitWebsiteDataManager) data = webkit_website_data_manager_new(
      "base-data-directory", options.data_dir.c_str(), "base-cache-directory", options.cache_dir.c_str(), nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  webkit_web_context_register_uri_scheme(context_, "app", on_asset_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  // As a secure scheme app raises no mixed-content warnings, and as a CORS-enabled one it can be
  // the target of cross-origin requests.
  webkit_security_manager_register_uri_scheme_as_secure(security, "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
  if (automation_) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    automation_handler_ = g_signal_connect(context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }
}

WebHost::~WebHost() {
  if (session_) {
    // Others may still hold the session, so its handler must not keep a pointer to this object.
    g_signal_handler_disconnect(session_, session_handler_);
    g_object_unref(session_);
  }
  if (automation_handler_) g_signal_handler_disconnect(context_, automation_handler_);
  g_object_unref(context_);
}

void WebHost::on_asset_request(WebKitURISchemeRequest* request, gpointer self) {
  auto* host = static_cast<WebHost*>(self);
  serve(request, host->app_, host->claim_body_);
}

void WebHost::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* host = static_cast<WebHost*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, host->app_.config.product_name.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  // Parts that do not parse keep their 0: "2.5" gives 2, 5, 0, and "1.4.2-beta" gives 1, 4, 2.
  std::sscanf(host->app_.package.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // One session is kept at a time; the earlier one is let go before its handler id is overwritten.
  if (host->session_) {
    g_signal_handler_disconnect(host->session_, host->session_handler_);
    g_object_unref(host->session_);
  }
  host->session_ = WEBKIT_AUTOMATION_SESSION(g_object_ref(session));
  host->session_handler_ = g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
}

WebKitWebView* WebHost::on_create_web_view(WebKitAutomationSession*, gpointer self) {
  // The session drives whatever view automation_view_ returns.
  return static_cast<WebHost*>(self)->automation_view_();
}

}  // namespace shell::gtk
