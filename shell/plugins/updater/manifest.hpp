#pragma once
// The release manifest of the update server: {version, notes, pub_date} and either `platforms`
// (platform key -> {url, signature}) or one `url` and `signature`. The signature is the base64
// text of a minisign signature file.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/core/answer.hpp"
#include "shell/plugins/updater/version.hpp"

namespace shell::updater {

struct Release {
  std::string version;  // as the manifest writes it
  Version parsed;
  std::string notes;
  std::optional<std::string> pub_date;
  std::string url;
  std::string signature;  // the signature file's text
  nlohmann::json raw;
};

// This build's key in `platforms`, "linux-x86_64" on a 64-bit PC.
std::string_view platform_key();

// The release when it is newer than `installed`, else none (its package is then not looked at).
// "manifest: <what>" for a manifest that lacks a field, has one of a wrong type, names no package
// for `platform`, or carries a signature that is no base64 text.
Result<std::optional<Release>> parse_manifest(const nlohmann::json& manifest, std::string_view platform,
                                              const Version& installed);

// https anywhere; plain http only to a loopback host (127.0.0.1, [::1], localhost).
// "update: plain http is refused for a host other than loopback: <url>", "update: unsupported URL: <url>"
Result<void> check_transport(std::string_view url);

}  // namespace shell::updater
