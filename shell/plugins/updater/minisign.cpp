/*
 * Reads minisign public key and signature files and verifies a package against them with
 * libsodium. The two parsers only split and decode the text and check its shape; nothing in a
 * `Signature`, the trusted comment included, is proven until `verify` succeeds. `verify` makes two
 * checks with the same key: one over the package, one that ties the comment to the package's
 * signature.
 */
#include "shell/plugins/updater/minisign.hpp"

#include <algorithm>
#include <vector>

#include <sodium.h>

#include "shell/core/base64.hpp"

namespace shell::updater {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

// The file's lines, without their line ends ("\n" or "\r\n").
std::vector<std::string_view> lines_of(std::string_view text) {
  // The lines are views into `text`, which must outlive them. A final line end adds no empty line:
  // "a\r\nb\n" gives "a" and "b".
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// Copies as many bytes as the target holds, without a range check, so callers must first make sure
// that `from` + N lies within `bytes`.
template <std::size_t N>
void copy_to(std::array<std::uint8_t, N>& out, const std::vector<std::uint8_t>& bytes, std::size_t from) {
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), N, out.begin());
}

bool sodium_ready() {
  // sodium_init answers 1 when the library is already initialised, so only a negative result is a
  // failure. The static runs it once, even with several threads.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

Result<PublicKey> parse_public_key(std::string_view file_text) {
  const auto lines = lines_of(file_text);
  if (lines.size() < 2 || !lines[0].starts_with(kUntrusted)) return fail("signature: invalid public key");
  auto bytes = from_base64(lines[1]);
  // 42 bytes are 2 for the algorithm, 8 for the key id and 32 for the Ed25519 key, hence the
  // offsets 2 and 10 below.
  if (!bytes || bytes->size() != 42 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd')
    return fail("signature: invalid public key");
  PublicKey key;
  copy_to(key.key_id, *bytes, 2);
  copy_to(key.key, *bytes, 10);
  return key;
}

Result<Signature> parse_signature(std::string_view file_text) {
  const auto lines = lines_of(file_text);
  if (lines.size() < 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted))
    return fail("signature: malformed signature file");
  auto sig = from_base64(lines[1]);
  auto global = from_base64(lines[3]);
  // 74 bytes are 2 for the algorithm, 8 for the key id and 64 for the signature; the global
  // signature is a bare 64.
  if (!sig || sig->size() != 74 || !global || global->size() != 64) return fail("signature: malformed signature file");
  // `Ed` signs the data itself and `ED` its BLAKE2b digest; the case of the second letter is the
  // whole difference.
  const bool plain = (*sig)[0] == 'E' && (*sig)[1] == 'd';
  const bool prehashed = (*sig)[0] == 'E' && (*sig)[1] == 'D';
  if (!plain && !prehashed) return fail("signature: malformed signature file");
  Signature s;
  s.prehashed = prehashed;
  copy_to(s.key_id, *sig, 2);
  copy_to(s.signature, *sig, 10);
  s.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  copy_to(s.global_signature, *global, 0);
  return s;
}

Result<void> verify(const PublicKey& key, const Signature& signature, std::span<const std::uint8_t> data) {
  if (!sodium_ready()) return fail("signature verification failed: libsodium did not start");
  if (signature.key_id != key.key_id)
    return fail("signature verification failed: the signature was made by another key");
  int checked = -1;
  if (signature.prehashed) {
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    // Unkeyed and 64 bytes long, as minisign hashes it; another digest length would make valid
    // signatures fail.
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    checked = crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(), key.key.data());
  } else {
    checked = crypto_sign_verify_detached(signature.signature.data(), data.data(), data.size(), key.key.data());
  }
  if (checked != 0) return fail("signature verification failed: the package does not match its signature");
  // The global signature covers the 64 raw signature bytes followed by the comment without its
  // prefix, so a 10-byte comment makes 74 bytes. A stray carriage return left in the comment would
  // break this check.
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(), key.key.data()) != 0)
    return fail("signature verification failed: the trusted comment does not match its signature");
  return {};
}

}  // namespace shell::updater
