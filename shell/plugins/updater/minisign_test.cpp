/*
 * Checks the signature parser and verifier against fixtures made by the minisign tool. A table of
 * cases goes through the same parsing and verifying calls, with one input changed per failing case
 * so that a refusal has a single cause. Separate tests cover the prehashed flag and the texts that
 * must already fail in parsing. Damaged inputs are derived from the good fixtures in memory.
 */
#include "shell/plugins/updater/minisign.hpp"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "shell/core/base64.hpp"

namespace shell::updater {
namespace {

// Made once with the minisign tool (0.11); only its public key is kept.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(UPDATER_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Replaces line `index` (0-based) of a text file.
std::string with_line(const std::string& text, std::size_t index, const std::string& line) {
  std::istringstream in(text);
  std::string out, l;
  // Lines are written back with a newline each, so the result ends in one even if the text did
  // not; an index past the last line replaces nothing.
  for (std::size_t i = 0; std::getline(in, l); ++i) out += (i == index ? line : l) + "\n";
  return out;
}

struct Case {
  const char* name;
  std::string pub;
  std::string sig;
  std::string data;
  const char* error;  // nullptr: verifies
};

std::vector<Case> cases() {
  const std::string pub = fixture("minisign.pub");
  const std::string plain = fixture("package.bin.minisig");
  const std::string prehashed = fixture("package.bin.prehashed.minisig");
  const std::string data = fixture("package.bin");
  std::string flipped = data;
  // One bit changes and the size does not, so only the signature can give the change away.
  flipped[3] ^= 0x01;
  // The same key under another key id.
  auto key_line = from_base64("RWTY0VTQYzlkEbVHA7zgQgHFVDBhJ4vsuWEufp75wkD8PsUsCyKROwta").value();
  // A minisign key starts with two algorithm bytes, so index 2 is the first byte of the key id.
  // The key itself stays the same, which leaves the comparison of ids as the only reason to
  // refuse.
  key_line[2] ^= 0xff;
  const std::string other_id = with_line(pub, 1, to_base64(key_line));
  return {
      {"plain", pub, plain, data, nullptr},
      {"prehashed", pub, prehashed, data, nullptr},
      {"plain, one flipped byte", pub, plain, flipped,
       "signature verification failed: the package does not match its signature"},
      {"prehashed, one flipped byte", pub, prehashed, flipped,
       "signature verification failed: the package does not match its signature"},
      {"wrong key id", other_id, plain, data, "signature verification failed: the signature was made by another key"},
      {"tampered trusted comment", pub, with_line(plain, 2, "trusted comment: timestamp:2 file:package.bin"), data,
       "signature verification failed: the trusted comment does not match its signature"},
      {"prehashed, tampered trusted comment", pub, with_line(prehashed, 2, "trusted comment: other"), data,
       "signature verification failed: the trusted comment does not match its signature"},
  };
}

TEST(Minisign, SignatureTable) {
  for (const auto& c : cases()) {
    auto key = parse_public_key(c.pub);
    auto sig = parse_signature(c.sig);
    // Both files must parse even in the tampered cases: the refusal under test belongs to verify.
    ASSERT_TRUE(key && sig) << c.name;
    auto verified = verify(*key, *sig, bytes(c.data));
    if (!c.error) {
      EXPECT_TRUE(verified) << c.name << ": " << verified.error().text;
    } else {
      ASSERT_FALSE(verified) << c.name;
      EXPECT_EQ(verified.error().text, c.error) << c.name;
    }
  }
}

TEST(Minisign, PrehashedFormIsRecognised) {
  EXPECT_TRUE(parse_signature(fixture("package.bin.prehashed.minisig"))->prehashed);
  EXPECT_FALSE(parse_signature(fixture("package.bin.minisig"))->prehashed);
}

TEST(Minisign, MalformedFilesAreRefused) {
  const std::string plain = fixture("package.bin.minisig");
  // The 74 bytes of the last text have the right length, 2 + 8 + 64, so there it is the unknown
  // algorithm that must be refused.
  for (const std::string& text : {std::string(), std::string("untrusted comment: x\n"), with_line(plain, 1, "!!"),
                                  with_line(plain, 2, "comment: x"), with_line(plain, 3, "AAAA"),
                                  with_line(plain, 1, to_base64(std::vector<std::uint8_t>(74, 'X')))}) {
    auto sig = parse_signature(text);
    ASSERT_FALSE(sig) << text;
    EXPECT_EQ(sig.error().text, "signature: malformed signature file");
  }
  // The first text lacks the comment line; the second has it, but AAAA decodes to 3 bytes, too few
  // for a key id and a key.
  for (const std::string& text : {std::string("RWTY0VTQ"), std::string("untrusted comment: x\nAAAA\n")}) {
    auto key = parse_public_key(text);
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().text, "signature: invalid public key");
  }
}

}  // namespace
}  // namespace shell::updater
