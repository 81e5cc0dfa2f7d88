#pragma once
// Minisign signatures, checked with libsodium: Ed25519 over the file ("Ed") or over its BLAKE2b-512
// hash ("ED", the prehashed form), made by the key whose id the signature names, and a global
// signature over the signature and its trusted comment, so the comment cannot be swapped either.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shell/core/answer.hpp"

namespace shell::updater {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = false;
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;  // the text after "trusted comment: "
  std::array<std::uint8_t, 64> global_signature{};
};

// A public-key file: an untrusted-comment line, then the key line.
// "signature: invalid public key"
Result<PublicKey> parse_public_key(std::string_view file_text);

// A signature file: untrusted comment, signature line, trusted comment, global signature.
// "signature: malformed signature file"
Result<Signature> parse_signature(std::string_view file_text);

// "signature verification failed: <what>" for a key id of another key, a file that does not match,
// or a trusted comment that does not match.
Result<void> verify(const PublicKey& key, const Signature& signature, std::span<const std::uint8_t> data);

}  // namespace shell::updater
