/*
 * Gives the application one shared HTTP client, made on first use and kept in the managed state.
 */
#include <mutex>

#include "shell/core/app_handle.hpp"
#include "shell/core/http_client.hpp"

namespace shell {

std::shared_ptr<HttpClient> app_http_client(AppHandle& app) {
  static std::mutex mu;
  // Covers both lookup and creation, so two threads cannot each make a client.
  std::lock_guard lock(mu);
  if (auto client = app.state_of<HttpClient>()) return client;
  HttpClient::Options options;
  // Without the folder, the client is still made, with cookie_jar left at its default.
  if (auto dir = Folders::ensure(app.folders().local_data)) options.cookie_jar = *dir / ".cookies";
  auto client = std::make_shared<HttpClient>(std::move(options));
  app.state().manage(client);
  return client;
}

}  // namespace shell
