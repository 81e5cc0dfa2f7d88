/*
 * Turns the updater's configuration into settings and carries out the check, download and install
 * steps with the HTTP, signature, zip and file-replacement helpers. Settings come first; check
 * yields a release whose URL and signature download uses, and install takes the bytes that
 * download answers. Nothing is kept here between the calls. During a download the HTTP callbacks
 * and the waiting thread share one heap block, with two promises to signal the head and the end
 * and a mutex around the bytes.
 */
#include "shell/plugins/updater/updater.hpp"

#include <future>
#include <mutex>

#include "shell/core/base64.hpp"
#include "shell/core/json_text.hpp"
#include "shell/plugins/updater/package.hpp"
#include "shell/plugins/updater/replace.hpp"

namespace shell::updater {
namespace {

constexpr std::chrono::seconds kConnectTimeout{30};

std::optional<std::uint64_t> content_length(const HttpHead& head) {
  for (const auto& h : head.headers) {
    // content-length has 14 characters, so names of another length are skipped without being
    // lowercased.
    if (h.name.size() != 14) continue;
    std::string lower;
    for (char c : h.name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower != "content-length") continue;
    try {
      return std::stoull(h.value);
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

Result<std::optional<Release>> ask(HttpClient& http, const Settings& settings, const std::string& endpoint) {
  if (auto ok = check_transport(endpoint); !ok) return std::unexpected(ok.error());
  HttpRequest request{.url = endpoint, .headers = {{"Accept", "application/json"}}, .connect_timeout = kConnectTimeout};
  auto response = http.fetch(std::move(request));
  if (!response) return std::unexpected(response.error());
  // 204 is a successful answer with nothing to offer, so it gives an empty optional and not an
  // error.
  if (response->head.status == 204) return std::optional<Release>{};
  if (response->head.status != 200)
    return fail("check", "the update server answered HTTP " + std::to_string(response->head.status));
  const auto& body = response->body;
  auto json = read_json(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  if (!json) return fail("manifest", json.error());
  auto release = parse_manifest(*json, platform_key(), settings.current);
  if (!release || !*release) return release;
  // The package URL comes out of the manifest, so it has to pass the same check as the endpoint
  // did.
  if (auto ok = check_transport((*release)->url); !ok) return std::unexpected(ok.error());
  return release;
}

}  // namespace

Result<Settings> read_settings(const nlohmann::json& section, std::string_view current_version,
                               std::filesystem::path program) {
  Settings s;
  if (section.is_object() && section.contains("endpoints") && section["endpoints"].is_array())
    for (const auto& e : section["endpoints"])
      if (e.is_string()) s.endpoints.push_back(e.get<std::string>());
  if (s.endpoints.empty()) return fail("updater: no endpoints configured");
  // A non-empty endpoint list proves that the section is an object; value() would throw on another
  // type.
  const auto pubkey = section.value("pubkey", std::string());
  auto file = from_base64(pubkey);
  if (!file) return fail("updater: invalid pubkey", file.error().text);
  auto key = parse_public_key(std::string(file->begin(), file->end()));
  if (!key) return fail("updater: invalid pubkey", key.error().text);
  s.key = *key;
  auto current = parse_version(current_version);
  if (!current) return fail("updater: invalid current version", current.error().text);
  s.current = *current;
  s.current_text = std::string(current_version);
  s.program = std::move(program);
  return s;
}

Result<std::optional<Release>> check(HttpClient& http, const Settings& settings) {
  Result<std::optional<Release>> last = fail("updater: no endpoints configured");
  for (const auto& endpoint : settings.endpoints) {
    last = ask(http, settings, endpoint);
    // An empty optional counts as an answer too: if the first endpoint offers no release, the
    // second is not asked. Only an error moves on to the next one.
    if (last) return last;
  }
  return last;
}

Result<std::vector<std::uint8_t>> download(HttpClient& http, const Settings& settings, const Release& release,
                                           const DownloadEvents& events) {
  // Parsed before the transfer starts, so a malformed signature costs no download.
  auto signature = parse_signature(release.signature);
  if (!signature) return std::unexpected(signature.error());
  // Shared with the callbacks, which may outlive this call when the transfer is cancelled.
  struct Transfer {
    std::promise<Result<HttpHead>> head;
    std::promise<Result<void>> end;
    std::mutex mu;
    std::vector<std::uint8_t> bytes;
  };
  auto t = std::make_shared<Transfer>();
  HttpStream stream{
      .on_head = [t](Result<HttpHead> head) { t->head.set_value(std::move(head)); },
      .on_data =
          [t, events](std::span<const std::uint8_t> piece) {
            {
              std::lock_guard lock(t->mu);
              t->bytes.insert(t->bytes.end(), piece.begin(), piece.end());
            }
            // Sent after the lock is released, so a slow listener does not hold up access to the
            // bytes. The length is that of this piece, not the running total.
            events({{"event", "Progress"}, {"data", {{"chunkLength", piece.size()}}}});
          },
      .on_end = [t](Result<void> end) { t->end.set_value(std::move(end)); },
  };
  auto head_future = t->head.get_future();
  auto end_future = t->end.get_future();
  const auto id = http.start(HttpRequest{.url = release.url, .connect_timeout = kConnectTimeout}, std::move(stream));
  auto head = head_future.get();
  if (!head) return fail("download", head.error().text);
  if (head->status != 200) {
    http.cancel(id);
    return fail("download", "the update server answered HTTP " + std::to_string(head->status));
  }
  const auto length = content_length(*head);
  events({{"event", "Started"},
          {"data", {{"contentLength", length ? nlohmann::json(*length) : nlohmann::json(nullptr)}}}});
  http.stream(id);
  if (auto end = end_future.get(); !end) return fail("download", end.error().text);
  std::vector<std::uint8_t> bytes;
  {
    std::lock_guard lock(t->mu);
    bytes = std::move(t->bytes);
  }
  // With 100000 bytes declared and 50000 received the package is refused here; without a declared
  // length this comparison is skipped and the signature has to reveal the loss.
  if (length && bytes.size() != *length) return fail("download", "the package ended early");
  events({{"event", "Finished"}});
  // Finished reports the end of the transfer only: the package can still be refused at this point.
  if (auto verified = verify(settings.key, *signature, bytes); !verified) return std::unexpected(verified.error());
  return bytes;
}

// Checks no signature of its own, so callers must pass bytes that download has answered. The
// installed program's file name selects the archive entry: a path ending in /quilvane looks for
// the entry quilvane.
Result<void> install(const Settings& settings, std::span<const std::uint8_t> package) {
  auto program = extract_program(package, settings.program.filename().string());
  if (!program) return std::unexpected(program.error());
  return replace_program(settings.program, *program);
}

}  // namespace shell::updater
