/*
 * Takes string messages from one view's pages and sends back answers. A message goes from
 * on_message to receive, which keeps its reply in a PendingReply, works out the sender, decodes
 * the text and calls dispatch_ with a Responder. The answer may come later; responder_for brings
 * it to the main thread, where it is sent and the PendingReply freed.
 */
#include "shell/gtk/view_bridge.hpp"

#include "shell/gtk/bridge_message.hpp"
#include "shell/gtk/main_thread.hpp"

namespace shell::gtk {
namespace {

constexpr const char* kChannel = "shellInvoke";

// A reply kept until the answer arrives; answered and freed on the main thread.
struct PendingReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;

  // Both are only lent for the length of the signal, so each gets a reference that lasts until the
  // answer.
  PendingReply(WebKitScriptMessageReply* r, JSCContext* c)
      : reply(webkit_script_message_reply_ref(r)), context(JSC_CONTEXT(g_object_ref(c))) {}
  ~PendingReply() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }
  void send(const Answer& answer) {
    // Invalid UTF-8 is written as U+FFFD; with the default handler dump would throw on it.
    const auto text = reply_of(answer).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    JSCValue* value = jsc_value_new_string(context, text.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
  }
};

// Ownership of pending passes to the responder: the first answer deletes it, so there must be no
// second one.
Responder responder_for(PendingReply* pending) {
  return Responder([pending](Answer answer) {
    run_on_main([pending, answer = std::move(answer)] {
      pending->send(answer);
      delete pending;
    });
  });
}

}  // namespace

ViewBridge::ViewBridge(std::string invoke_key, Labels labels, const std::vector<std::string>& scripts,
                       Dispatch dispatch)
    : key_(std::move(invoke_key)), labels_(std::move(labels)), dispatch_(std::move(dispatch)) {
  manager_ = webkit_user_content_manager_new();
  static const char* const own_pages[] = {"app://main/*", nullptr};
  for (const auto& source : scripts) {
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, own_pages, nullptr);
    webkit_user_content_manager_add_script(manager_, script);
    webkit_user_script_unref(script);
  }
  webkit_user_content_manager_register_script_message_handler_with_reply(manager_, kChannel, nullptr);
  const std::string signal = std::string("script-message-with-reply-received::") + kChannel;
  handler_ = g_signal_connect(manager_, signal.c_str(), G_CALLBACK(on_message), this);
}

ViewBridge::~ViewBridge() {
  // The manager is reference-counted and may outlive the bridge, so the handler that carries a
  // pointer to this object goes first.
  g_signal_handler_disconnect(manager_, handler_);
  webkit_user_content_manager_unregister_script_message_handler(manager_, kChannel);
  // Otherwise the view, when finalised later, would write null into a member that no longer
  // exists.
  if (view_) g_object_remove_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
  g_object_unref(manager_);
}

void ViewBridge::attach(WebKitWebView* view) {
  view_ = view;
  g_object_add_weak_pointer(G_OBJECT(view_), reinterpret_cast<gpointer*>(&view_));
}

gboolean ViewBridge::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                gpointer self) {
  static_cast<ViewBridge*>(self)->receive(message, reply);
  return TRUE;
}

void ViewBridge::receive(JSCValue* message, WebKitScriptMessageReply* reply) {
  // Made before decoding, so that a message that fails to decode still gets its error as the
  // answer.
  auto* pending = new PendingReply(reply, jsc_value_get_context(message));
  Responder responder = responder_for(pending);
  Call call;
  call.window = labels_.window;
  call.webview = labels_.webview;
  call.from_window_view = labels_.window == labels_.webview;
  // Once the view is gone, view_ is null and the origin stays empty.
  call.origin = view_ ? origin_of(webkit_web_view_get_uri(view_) ? webkit_web_view_get_uri(view_) : "") : "";
  std::string text;
  if (jsc_value_is_string(message)) {
    char* raw = jsc_value_to_string(message);
    text = raw;
    g_free(raw);
  }
  if (auto decoded = decode_message(text, key_, call); !decoded) {
    responder.answer(std::unexpected(decoded.error()));
    return;
  }
  dispatch_(std::move(call), std::move(responder));
}

}  // namespace shell::gtk
