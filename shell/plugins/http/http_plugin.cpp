/*
 * Carries a page's HTTP request through separate commands: fetch checks and records it, fetch_send
 * starts it and answers with the head, fetch_read_body streams the body through a pipe, and the
 * cancel commands end it. The commands and the HTTP client's callbacks meet in one FetchTable,
 * guarded by its mutex. Callbacks look a request up again by its id, as it may have been dropped
 * in the meantime. The table is held by shared_ptr, so it lasts as long as any callback that uses
 * it.
 */
#include "shell/plugins/http/http_plugin.hpp"

#include <map>
#include <mutex>

#include "shell/core/app_handle.hpp"
#include "shell/core/body_pipes.hpp"
#include "shell/core/http_client.hpp"
#include "shell/core/url_scope.hpp"
#include "shell/core/window.hpp"
#include "shell/plugins/http/fetch_args.hpp"

namespace shell::http {

// One request of a page. The phase only moves forward, and commands check it: fetch_send needs
// created, fetch_read_body needs head, so neither can run twice for the same request.
struct Fetch {
  enum class Phase { created, sending, head, body };
  std::string webview;
  Phase phase = Phase::created;
  HttpRequest request;  // until sent
  HttpClient::TransferId transfer = 0;
  Responder head_answer;             // the waiting fetch_send
  std::string channel;               // the page's id of the body, once it is read
  Responder body_answer;             // the waiting fetch_read_body: answers at the body's end
  std::shared_ptr<BodyWriter> body;  // once the page's scheme request has claimed the body
};

// The requests of all views together, which is why lookups on behalf of a page also compare the
// view's label.
class FetchTable {
 public:
  std::mutex mu;
  std::map<std::uint64_t, Fetch> items;
  std::uint64_t next = 1;

  // The request `rid` of `webview`, or null (the caller holds `mu`).
  Fetch* find(std::uint64_t rid, const std::string& webview) {
    auto it = items.find(rid);
    // Another view's request looks the same as a missing one, so the caller answers "unknown
    // request" for both.
    return it == items.end() || it->second.webview != webview ? nullptr : &it->second;
  }
};

namespace {

using nlohmann::json;

// Ends the requests that `pick` selects: their transfers stop, their bodies' readers see the end,
// a waiting fetch_send or fetch_read_body is refused.
template <class Pick>
void drop(FetchTable& table, AppHandle& app, Pick pick) {
  // Holds what is taken out of an entry under the lock, so that cancelling and answering can
  // happen after the lock is released.
  struct Dropped {
    HttpClient::TransferId transfer;
    std::string webview, channel;
    std::shared_ptr<BodyWriter> body;
    Responder head, rest;
  };
  std::vector<Dropped> dropped;
  {
    std::lock_guard lock(table.mu);
    for (auto it = table.items.begin(); it != table.items.end();) {
      if (!pick(it->first, it->second)) {
        ++it;
        continue;
      }
      Fetch& f = it->second;
      const bool started = f.phase != Fetch::Phase::created;
      dropped.push_back({started ? f.transfer : 0, f.webview, f.channel, std::move(f.body), std::move(f.head_answer),
                         std::move(f.body_answer)});
      // Once erased, a callback that arrives late finds no entry and returns without touching
      // anything.
      it = table.items.erase(it);
    }
  }
  for (auto& d : dropped) {
    if (d.transfer) app_http_client(app)->cancel(d.transfer);
    if (!d.channel.empty()) app_body_pipes(app)->withdraw(d.webview, d.channel);
    if (d.body) d.body->abandon();
    // A request may have no waiting call at all, for example between its head and fetch_read_body;
    // empty responders are skipped.
    for (Responder* waiting : {&d.head, &d.rest})
      if (*waiting) waiting->reject("request cancelled");
  }
}

// Builds the callbacks for one transfer. They capture the id and not a pointer to the entry, which
// could be erased between two calls.
HttpStream stream_to_page(std::shared_ptr<FetchTable> table, AppHandle& app, std::uint64_t rid) {
  return HttpStream{
      .on_head =
          [table, rid](Result<HttpHead> head) {
            Responder answer;
            {
              std::lock_guard lock(table->mu);
              auto it = table->items.find(rid);
              if (it == table->items.end()) return;
              answer = std::move(it->second.head_answer);
              // Reaching head is what allows fetch_read_body. After a failed head there is no body
              // to read, so the entry goes at once.
              if (head) it->second.phase = Fetch::Phase::head;
              else table->items.erase(it);
            }
            if (!head) return answer.reject(head.error().text);
            answer.resolve({{"status", head->status},
                            {"statusText", head->status_text},
                            {"url", head->url},
                            {"redirected", head->redirected},
                            {"headers", header_pairs(head->headers)}});
          },
      .on_data =
          [table, &app, rid](std::span<const std::uint8_t> bytes) {
            // A copy of the pointer keeps the writer alive and lets the write run without the
            // lock. The write can wait for a slow page, and holding the mutex meanwhile would
            // block the other requests and the very cancel that could end the wait.
            std::shared_ptr<BodyWriter> body;
            {
              std::lock_guard lock(table->mu);
              auto it = table->items.find(rid);
              if (it == table->items.end()) return;
              body = it->second.body;
            }
            // Waits while the page is behind; fails once its reader has gone.
            if (body && body->write(bytes)) return;
            // Reached when no writer is set or the write failed: the transfer is stopped, and a
            // waiting fetch_read_body is rejected with "request cancelled".
            drop(*table, app, [rid](std::uint64_t id, const Fetch&) { return id == rid; });
          },
      .on_end =
          [table, rid](Result<void> outcome) {
            Responder answer;
            {
              // Declared before the lock and so destroyed after it: the writer is let go with the
              // mutex already free, yet still before the answer below.
              std::shared_ptr<BodyWriter> body;
              std::lock_guard lock(table->mu);
              auto it = table->items.find(rid);
              if (it == table->items.end()) return;
              answer = std::move(it->second.body_answer);
              body = std::move(it->second.body);
              table->items.erase(it);
            }  // the reader has seen the end before the answer says how it ended
            if (outcome) answer.resolve(nullptr);
            else answer.reject(outcome.error().text);
          },
  };
}

// Sends nothing: scope and headers are checked first, so an entry in the table has passed both,
// and the page gets back the id it uses in the later commands.
void fetch(FetchTable& table, const Call& call, Responder& done) {
  Args args("fetch", call);
  auto request = read_fetch_request(args);
  if (!request) return done.answer(std::unexpected(request.error()));
  if (!url_in_scope(request->url, call.scope_allow, call.scope_deny))
    return done.reject(url_scope_refusal(request->url));
  for (const auto& h : request->headers)
    if (auto ok = check_header(h.name, h.value); !ok) return done.reject(ok.error().text);
  std::uint64_t rid = 0;
  {
    std::lock_guard lock(table.mu);
    // Counted up under the lock, so two calls at the same time get different ids; the first is 1.
    rid = table.next++;
    table.items.emplace(rid, Fetch{.webview = call.webview, .request = std::move(*request)});
  }
  done.resolve(rid);
}

void send(const std::shared_ptr<FetchTable>& table, AppHandle& app, const Call& call, Responder& done) {
  auto rid = Args("fetch_send", call).required<std::uint64_t>("rid");
  if (!rid) return done.answer(std::unexpected(rid.error()));
  auto client = app_http_client(app);
  std::lock_guard lock(table->mu);
  Fetch* f = table->find(*rid, call.webview);
  if (!f) return done.reject("unknown request");
  // Checked before the responder is stored, so a repeated fetch_send is refused without replacing
  // the answer the first one waits for.
  if (f->phase != Fetch::Phase::created) return done.reject("request already sent");
  f->phase = Fetch::Phase::sending;
  f->head_answer = std::move(done);
  // Under the lock, so the head cannot be reported before the transfer is recorded.
  f->transfer = client->start(std::move(f->request), stream_to_page(table, app, *rid));
}

// The body goes to the page's scheme request for the channel; the answer comes at its end.
void read_body(const std::shared_ptr<FetchTable>& table, AppHandle& app, const Call& call, Responder& done) {
  Args args("fetch_read_body", call);
  auto rid = args.required<std::uint64_t>("rid");
  if (!rid) return done.answer(std::unexpected(rid.error()));
  auto channel = args.required<std::string>("channel");
  if (!channel) return done.answer(std::unexpected(channel.error()));
  if (!valid_body_channel(*channel)) return done.reject("read body: invalid channel");
  {
    std::lock_guard lock(table->mu);
    Fetch* f = table->find(*rid, call.webview);
    if (!f) return done.reject("unknown request");
    // Too early, with the head still outstanding, and too late, with the body already being read,
    // get the same refusal.
    if (f->phase != Fetch::Phase::head) return done.reject("response body not available");
    f->phase = Fetch::Phase::body;
    // Stored before the offer is made, because the page may claim the channel right away, and a
    // cancel in between must find both the channel and the waiting answer.
    f->channel = *channel;
    f->body_answer = std::move(done);
  }
  auto offered = app_body_pipes(app)->offer(call.webview, *channel, [table, &app, rid = *rid](auto writer) {
    HttpClient::TransferId transfer = 0;
    {
      std::lock_guard lock(table->mu);
      auto it = table->items.find(rid);
      // The request may have been cancelled between the offer and the claim; the transfer is then
      // not streamed.
      if (it == table->items.end()) return;
      it->second.body = std::move(writer);
      transfer = it->second.transfer;
    }
    // Started after the writer is stored, since on_data without a writer drops the request, and
    // outside the lock, since on_data takes the same mutex.
    app_http_client(app)->stream(transfer);
  });
  if (offered) return;
  Responder refused;
  {
    std::lock_guard lock(table->mu);
    Fetch* f = table->find(*rid, call.webview);
    // Whoever removed the entry also took its waiting answer, so there is nothing left to refuse
    // here.
    if (!f) return;
    // Taken out before the drop, which would otherwise reject it with "request cancelled" and hide
    // the reason the offer failed.
    refused = std::move(f->body_answer);
    // The offer was refused, so this request has nothing under that channel name; with the name
    // cleared, drop withdraws nothing.
    f->channel.clear();
  }
  drop(*table, app, [&](std::uint64_t id, const Fetch&) { return id == *rid; });
  refused.reject(offered.error().text);
}

// Succeeds even when no request matches, so cancelling twice or after the end is no error. The
// view's label is part of the match, which keeps one view from ending another's request.
void cancel(FetchTable& table, AppHandle& app, std::string_view command, const Call& call, Responder& done) {
  auto rid = Args(command, call).required<std::uint64_t>("rid");
  if (!rid) return done.answer(std::unexpected(rid.error()));
  drop(table, app, [&](std::uint64_t id, const Fetch& f) { return id == *rid && f.webview == call.webview; });
  done.resolve(nullptr);
}

}  // namespace

HttpPlugin::HttpPlugin() : table_(std::make_shared<FetchTable>()) {}
HttpPlugin::~HttpPlugin() = default;

void HttpPlugin::init(PluginContext& ctx) {
  // The tasks capture this pointer and not the plugin object, so they keep the table alive
  // themselves.
  auto table = table_;
  ctx.task("fetch", [table](Call call, AppHandle&, Responder done) { fetch(*table, call, done); });
  ctx.task("fetch_send", [table](Call call, AppHandle& app, Responder done) { send(table, app, call, done); });
  ctx.task("fetch_read_body",
           [table](Call call, AppHandle& app, Responder done) { read_body(table, app, call, done); });
  // Both names run the same code; the name is passed on for reading the arguments. Capturing the
  // bare pointer works because string literals last for the whole program.
  for (const char* name : {"fetch_cancel", "fetch_cancel_body"})
    ctx.task(name, [table, name](Call call, AppHandle& app, Responder done) { cancel(*table, app, name, call, done); });
  // A view that goes away, or loads another page, takes its requests with it.
  AppHandle& app = ctx.app();
  window_events_ = app.windows().on_event([table, &app](const WindowEvent& e) {
    if (e.kind == WindowEventKind::Destroyed || e.kind == WindowEventKind::Navigated) {
      // Selects by label alone, whatever the phase, so requests recorded but never sent are
      // removed too.
      drop(*table, app, [&](std::uint64_t, const Fetch& f) { return f.webview == e.label; });
      app_body_pipes(app)->forget(e.label);
    }
    return false;
  });
}

}  // namespace shell::http
