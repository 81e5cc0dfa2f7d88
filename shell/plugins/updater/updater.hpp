#pragma once
// The updater's three steps, apart from the page: ask the update server for a newer release,
// download its package and check the signature, and put the new program in place of the old.
// Each step runs on the calling thread (the async pool) and waits for its transfer.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"
#include "shell/core/http_client.hpp"
#include "shell/plugins/updater/manifest.hpp"
#include "shell/plugins/updater/minisign.hpp"

namespace shell::updater {

struct Settings {
  std::vector<std::string> endpoints;  // manifest URLs, asked in turn
  PublicKey key;
  Version current;
  std::string current_text;
  std::filesystem::path program;  // the installed program that `install` replaces
};

// From the configuration's `updater` section ({endpoints: [...], pubkey: base64 of a minisign
// public-key file}). "updater: no endpoints configured", "updater: invalid pubkey: <cause>",
// "updater: invalid current version: <cause>"
Result<Settings> read_settings(const nlohmann::json& section, std::string_view current_version,
                               std::filesystem::path program);

// The newer release of the first endpoint that answers, or none. A failure of every endpoint
// answers the last one's text.
Result<std::optional<Release>> check(HttpClient& http, const Settings& settings);

// Download events: {event: "Started", data: {contentLength}}, {event: "Progress", data:
// {chunkLength}}, {event: "Finished"}.
using DownloadEvents = std::function<void(const nlohmann::json& event)>;

// The package's bytes once their signature has been verified against the configured key; a
// package that fails the check is dropped and never answered.
Result<std::vector<std::uint8_t>> download(HttpClient& http, const Settings& settings, const Release& release,
                                           const DownloadEvents& events);

// Takes the program out of a verified package and puts it in place of the installed one.
Result<void> install(const Settings& settings, std::span<const std::uint8_t> package);

}  // namespace shell::updater
