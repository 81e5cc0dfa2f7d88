#include "shell/plugins/http/http_plugin.hpp"

#include <map>
#include <mutex>

#include "shell/core/app_handle.hpp"
#include "shell/core/base64.hpp"
#include "shell/core/http_client.hpp"
#include "shell/core/url_scope.hpp"
#include "shell/core/window.hpp"
#include "shell/plugins/http/fetch_args.hpp"

namespace shell::http {

struct Fetch {
  enum class Phase { created, sending, head, body };
  std::string webview;
  Phase phase = Phase::created;
  HttpRequest request;  // until sent
  HttpClient::TransferId transfer = 0;
  Responder head_answer;  // the waiting fetch_send
  std::string event;      // "channel:<id>" once the body is read
};

class FetchTable {
 public:
  std::mutex mu;
  std::map<std::uint64_t, Fetch> items;
  std::uint64_t next = 1;

  // The request `rid` of `webview`, or null (the caller holds `mu`).
  Fetch* find(std::uint64_t rid, const std::string& webview) {
    auto it = items.find(rid);
    return it == items.end() || it->second.webview != webview ? nullptr : &it->second;
  }
};

namespace {

using nlohmann::json;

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
            std::string webview, event;
            {
              std::lock_guard lock(table->mu);
              auto it = table->items.find(rid);
              if (it == table->items.end()) return;
              webview = it->second.webview, event = it->second.event;
            }
            app.emit_to(webview, event, {{"data", to_base64(bytes)}});
          },
      .on_end =
          [table, &app, rid](Result<void> outcome) {
            std::string webview, event;
            {
              std::lock_guard lock(table->mu);
              auto it = table->items.find(rid);
              if (it == table->items.end()) return;
              webview = it->second.webview, event = it->second.event;
              table->items.erase(it);
            }
            app.emit_to(webview, event, outcome ? json{{"end", true}} : json{{"error", outcome.error().text}});
          },
  };
}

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
  if (f->phase != Fetch::Phase::created) return done.reject("request already sent");
  f->phase = Fetch::Phase::sending;
  f->head_answer = std::move(done);
  // Under the lock, so the head cannot be reported before the transfer is recorded.
  f->transfer = client->start(std::move(f->request), stream_to_page(table, app, *rid));
}

void read_body(FetchTable& table, AppHandle& app, const Call& call, Responder& done) {
  Args args("fetch_read_body", call);
  auto rid = args.required<std::uint64_t>("rid");
  if (!rid) return done.answer(std::unexpected(rid.error()));
  auto channel = args.required<std::string>("channel");
  if (!channel) return done.answer(std::unexpected(channel.error()));
  HttpClient::TransferId transfer = 0;
  {
    std::lock_guard lock(table.mu);
    Fetch* f = table.find(*rid, call.webview);
    if (!f) return done.reject("unknown request");
    if (f->phase != Fetch::Phase::head) return done.reject("response body not available");
    f->phase = Fetch::Phase::body;
    f->event = "channel:" + *channel;
    transfer = f->transfer;
  }
  app_http_client(app)->stream(transfer);
  done.resolve(nullptr);
}

// Ends the requests that `pick` selects: their transfers stop, a waiting fetch_send is refused.
template <class Pick>
void drop(FetchTable& table, AppHandle& app, Pick pick) {
  std::vector<std::pair<HttpClient::TransferId, Responder>> dropped;
  {
    std::lock_guard lock(table.mu);
    for (auto it = table.items.begin(); it != table.items.end();) {
      if (!pick(it->first, it->second)) {
        ++it;
        continue;
      }
      const bool started = it->second.phase != Fetch::Phase::created;
      dropped.emplace_back(started ? it->second.transfer : 0, std::move(it->second.head_answer));
      it = table.items.erase(it);
    }
  }
  for (auto& [transfer, waiting] : dropped) {
    if (transfer) app_http_client(app)->cancel(transfer);
    if (waiting) waiting.reject("request cancelled");
  }
}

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
  auto table = table_;
  ctx.task("fetch", [table](Call call, AppHandle&, Responder done) { fetch(*table, call, done); });
  ctx.task("fetch_send", [table](Call call, AppHandle& app, Responder done) { send(table, app, call, done); });
  ctx.task("fetch_read_body",
           [table](Call call, AppHandle& app, Responder done) { read_body(*table, app, call, done); });
  for (const char* name : {"fetch_cancel", "fetch_cancel_body"})
    ctx.task(name, [table, name](Call call, AppHandle& app, Responder done) {
      cancel(*table, app, name, call, done);
    });
  // A view that goes away, or loads another page, takes its requests with it.
  AppHandle& app = ctx.app();
  app.windows().on_event([table, &app](const WindowEvent& e) {
    if (e.kind == WindowEventKind::Destroyed || e.kind == WindowEventKind::Navigated)
      drop(*table, app, [&](std::uint64_t, const Fetch& f) { return f.webview == e.label; });
    return false;
  });
}

}  // namespace shell::http
