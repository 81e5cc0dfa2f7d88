// The least GTK + WebKitGTK program that shows a static page from a custom scheme: the floor of
// this stack, against which the program's own start-up, memory and message round trips are
// measured. With "--automation" it lets WebKitWebDriver drive its one view. With "--bundle DIR" it
// serves the files of DIR (a built web interface) as app://main/ instead of its one tiny page.
// When QUILVANE_STARTUP_MARKS names a file, it appends the start-up phases the program marks too.
#include <gtk/gtk.h>
#include <time.h>
#include <webkit2/webkit2.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char kPage[] =
    "<!doctype html><html><head><meta charset=utf-8><title>reference</title></head>"
    "<body style='font-family:sans-serif;padding:24px;background:#f6f7fb'><h1>reference</h1>"
    "<p>a static page from a custom scheme</p></body></html>";

// Both options are set in `main` before the application runs, and are only read from then on.
static gboolean automation = FALSE;
static const char* bundle = nullptr;
// Set in `activate`; `on_create_web_view` hands this same view to the automation session.
static WebKitWebView* main_view = nullptr;

// Each phase once: "<phase>\t<CLOCK_MONOTONIC nanoseconds>".
static void mark(const char* phase) {
  static const char* path = getenv("QUILVANE_STARTUP_MARKS");
  static GHashTable* marked = g_hash_table_new(g_str_hash, g_str_equal);
  // With no file named, nothing is recorded. `g_hash_table_add` answers FALSE for a phase already
  // present, so "page request" is written for the first request alone. The table keeps the pointer
  // without copying the text, so callers must pass strings that live as long as the process, such
  // as literals.
  if (!path || !*path || !g_hash_table_add(marked, (gpointer)phase)) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Opened for appending and closed at each mark, so earlier lines stay and each phase is on file
  // as soon as it is reached.
  if (FILE* out = fopen(path, "a")) {
    // Seconds are widened before the multiplication: 12 s and 5 ns give 12000000005.
    fprintf(out, "%s\t%lld\n", phase, (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(out);
  }
}

static const char* mime_of(const char* path) {
  static const char* const kTypes[][2] = {
      {".html", "text/html"}, {".js", "text/javascript"},    {".css", "text/css"},          {".svg", "image/svg+xml"},
      {".png", "image/png"},  {".wasm", "application/wasm"}, {".json", "application/json"}, {".woff2", "font/woff2"}};
  // The order of the table does not matter, as no suffix in it is the end of another: "/a.json"
  // does not end in ".js".
  for (const auto& t : kTypes)
    if (g_str_has_suffix(path, t[0])) return t[1];
  return "application/octet-stream";
}

static void serve_file(WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (!path || strcmp(path, "/") == 0 || !*path) path = "/index.html";
  g_autofree char* file = g_build_filename(bundle, path, nullptr);
  char* bytes = nullptr;
  gsize size = 0;
  // The test for ".." comes first, so such a path is refused without touching the disk. It matches
  // anywhere, so a file named "a..b.js" is refused too. A missing or unreadable file gets the same
  // "not found" answer.
  if (strstr(path, "..") || !g_file_get_contents(file, &bytes, &size, nullptr)) {
    g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    return;
  }
  // The stream takes over `bytes` and releases them with `g_free`. The request holds its own
  // reference to the stream, so ours is dropped below.
  GInputStream* stream = g_memory_input_stream_new_from_data(bytes, (gssize)size, g_free);
  webkit_uri_scheme_request_finish(request, stream, (gint64)size, mime_of(path));
  g_object_unref(stream);
}

static void serve(WebKitURISchemeRequest* request, gpointer) {
  mark("page request");
  if (bundle) return serve_file(request);
  // The page is static storage, so no release function is given. The -1 leaves out the string's
  // closing zero byte.
  GInputStream* stream = g_memory_input_stream_new_from_data(kPage, sizeof kPage - 1, nullptr);
  webkit_uri_scheme_request_finish(request, stream, sizeof kPage - 1, "text/html");
  g_object_unref(stream);
}

static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  // A bare round trip: the message comes straight back.
  g_autofree char* text = jsc_value_to_string(value);
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), text);
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  // TRUE tells WebKit that the reply has been dealt with.
  return TRUE;
}

static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer) { return main_view; }

static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "reference");
  webkit_application_info_set_version(info, 1, 0, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The session asks for a view through this signal, and the handler gives it the existing one
  // instead of opening another.
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), nullptr);
}

static void on_view_close(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

static void activate(GtkApplication* app, gpointer) {
  mark("GTK ready");
  WebKitWebContext* context = webkit_web_context_new();
  // The scheme and its rules are set on the context before the view exists, so they are in force
  // when the first page loads.
  webkit_web_context_register_uri_scheme(context, "app", serve, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Treated as secure, pages of this scheme can use web features that are limited to secure
  // contexts.
  webkit_security_manager_register_uri_scheme_as_secure(security, "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
  mark("web context made");
  if (automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), nullptr);
  }
  WebKitUserContentManager* ucm = webkit_user_content_manager_new();
  // The name "bare" must match the signal detail on the next line; pages reach the handler as
  // `window.webkit.messageHandlers.bare`.
  webkit_user_content_manager_register_script_message_handler_with_reply(ucm, "bare", nullptr);
  g_signal_connect(ucm, "script-message-with-reply-received::bare", G_CALLBACK(on_message), nullptr);
  // Built with `g_object_new` because the context and the automation flag can be set only while
  // the view is constructed.
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", ucm,
                                            "is-controlled-by-automation", automation, nullptr));
  main_view = WEBKIT_WEB_VIEW(view);
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_title(GTK_WINDOW(window), "reference");
  gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
  gtk_container_add(GTK_CONTAINER(window), view);
  // Lets a driver that closes the view also end the program, since the application quits once its
  // last window is gone.
  if (automation) g_signal_connect(view, "close", G_CALLBACK(on_view_close), window);
  mark("views made");
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "app://main/index.html");
  mark("reveal");
  gtk_widget_show_all(window);
}

int main(int argc, char** argv) {
  mark("process start");
  // "--automation" and "--bundle" are ours; GApplication would refuse them as unknown options.
  int kept = 1;
  // Removes our options in place and keeps `argv[0]`: "prog --bundle dist --x" becomes "prog --x"
  // with `kept` = 2. A "--bundle" with no folder after it is passed on to GApplication like any
  // other argument.
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--automation") == 0) automation = TRUE;
    else if (strcmp(argv[i], "--bundle") == 0 && i + 1 < argc) bundle = argv[++i];
    else argv[kept++] = argv[i];
  }
  argv[kept] = nullptr;
  // Non-unique, so every run starts up in full instead of activating an instance that is already
  // running.
  GtkApplication* app = gtk_application_new("com.quilvane.reference", G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(activate), nullptr);
  const int status = g_application_run(G_APPLICATION(app), kept, argv);
  g_object_unref(app);
  return status;
}
