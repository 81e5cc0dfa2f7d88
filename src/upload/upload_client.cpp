/*
 * Turns the callback-driven HTTP client into one blocking call. The callbacks collect the answer
 * in a shared record and settle two promises, one for the head and one for the end of the body.
 * The calling thread waits for them in that order and asks for the body in between.
 */
#include "src/upload/upload_client.hpp"

#include <future>

namespace quilvane {

shell::HttpClient& upload_client() {
  // A function-local static is built once, even when several threads make the first call together.
  static shell::HttpClient client({.cookies = false, .compressed = false});
  return client;
}

shell::Result<shell::HttpResponse> send_upload(shell::HttpClient& client, shell::HttpRequest request) {
  struct Pending {
    shell::HttpResponse response;
    std::promise<shell::Result<void>> head, end;
  };
  // Shared with the callbacks, so the record outlives an early return after a failed head.
  auto pending = std::make_shared<Pending>();
  auto head = pending->head.get_future();
  auto end = pending->end.get_future();
  const auto id =
      client.start(std::move(request),
                   shell::HttpStream{
                       .on_head =
                           [pending](shell::Result<shell::HttpHead> h) {
                             if (!h) return pending->head.set_value(std::unexpected(h.error()));
                             pending->response.head = std::move(*h);
                             pending->head.set_value({});
                           },
                       .on_data =
                           [pending](std::span<const std::uint8_t> bytes) {
                             pending->response.body.insert(pending->response.body.end(), bytes.begin(), bytes.end());
                           },
                       .on_end = [pending](shell::Result<void> outcome) { pending->end.set_value(std::move(outcome)); },
                   });
  if (auto h = head.get(); !h) return shell::fail("upload request failed", h.error().text);
  client.stream(id);
  if (auto e = end.get(); !e) return shell::fail("read upload response", e.error().text);
  // The response is moved out only after the end has been reported, when the body is complete.
  return std::move(pending->response);
}

}  // namespace quilvane
