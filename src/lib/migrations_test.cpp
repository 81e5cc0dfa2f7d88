/*
 * Guards the migration texts without opening a database: each embedded text must equal its file on
 * disk, match a stored SHA-256 and keep a fixed whitespace layout. The helpers supply the two
 * independent sides of that comparison, the digest and the folder contents.
 */
#include "src/lib/migrations.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>


namespace quilvane {
namespace {

using nlohmann::json;
using shell::sql::Migration;
using shell::sql::SqlPlugin;

// Works on raw bytes, so even a difference in whitespace changes the result.
std::string sha256_hex(std::string_view text) {
  unsigned char sum[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(sum, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  // Room for two digits per digest byte and the closing zero that `sodium_bin2hex` writes.
  char hex[2 * sizeof sum + 1];
  sodium_bin2hex(hex, sizeof hex, sum, sizeof sum);
  return hex;
}

// Collects the .sql files by version; the map makes the directory's arbitrary order irrelevant.
std::map<std::int64_t, std::string> files_on_disk() {
  std::map<std::int64_t, std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(QUILVANE_MIGRATIONS_DIR)) {
    if (entry.path().extension() != ".sql") continue;
    // Without binary mode some platforms would translate line endings and the comparison would no
    // longer be byte for byte.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The version is the number at the start of the file name; parsing ends at the first character
    // that is not a digit.
    out[std::stoll(entry.path().filename().string())] = text.str();
  }
  return out;
}

// A database written with these texts opens only with these texts: none may ever change.
TEST(LocalDbMigrations, TextsAreFrozen) {
  // Append a digest for a new version and leave the earlier ones alone: a mismatch means that the
  // migration text changed, not that the digest is out of date.
  const std::map<std::int64_t, std::string> frozen = {
      {1, "eb1946064c2ab2cbc65a799cc52cb8a86406c3c19bdc6f106e9c6776835c8601"},
      {2, "b72fc2a43dbb3d5e0451f3d0fcc5a38b0941059bda21807ddaf61124ac53173d"},
      {3, "9a77512a37bffe2b018308dc8ccf7f0e99a425d77bdad91fd6e1f42215a08ac4"},
      {4, "77dae38bd505813d8ac8d5fa3ddfd9a282650b86eae6887d3fb8ea5525496ac5"},
      {5, "df4362ff86de395c9cf562f5f27a0afb50b87ced93262176df4a87cf0840efdb"},
      {6, "c0a06b638cd7e8b42e1b362529ce395da6c0e765c624691bea7f26a6491e4c7b"},
      {7, "ca45c6c499e5679c6580ca91b753b46d222005444f91d03a758403333a6e3cc0"},
      {8, "908e5e320ee7b372a1652694cbaa9516010551e43bb2eb8a786a6055399c3194"},
      {9, "3775317d69795878daa007e90a3a89f91eb1a9da394aad62806b08fc1a615dbb"},
      {10, "c75d8736ceb161081542bd01c5f8b63a888f56a851b6b8dcaadb9b844c994573"},
      {11, "fe09af9f3e94499b2e3e3828a06ee7c63ed5df515618fb3694399c7a0d122ba8"},
      {12, "e21a3b97b9523ff29c32408a1e5d4ffa2b72dfa577c74516e44a8b0effdfe76a"},
      {13, "7cbf70d3c34b0e12ae6f228fa739c82e2584b2b35e82cbf8984d664d135a337b"},
      {14, "4e491af26ddfad03623954d4564e0025798592f9824fa0b23b8fe32023474b10"},
  };
  const auto list = local_db_migrations();
  ASSERT_EQ(list.size(), 14u);
  const auto disk = files_on_disk();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Migration& m = list[i];
    // Position and version are tied, index 0 being version 1, so a gap, a duplicate or a swap
    // fails here.
    EXPECT_EQ(m.version, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(m.kind, shell::sql::MigrationKind::up);
    EXPECT_FALSE(m.description.empty());
    // Comparing with the file first tells a stale embedded copy apart from an edited file, which
    // only the digest below reveals.
    EXPECT_EQ(m.sql, disk.at(m.version)) << "embedded text of version " << m.version << " differs from its file";
    EXPECT_EQ(sha256_hex(m.sql), frozen.at(m.version)) << "version " << m.version;
  }
}

TEST(LocalDbMigrations, TextsKeepTheirLineLayout) {
  for (const Migration& m : local_db_migrations()) {
    const auto feeds = std::count(m.sql.begin(), m.sql.end(), '\n');
    // Tabs and carriage returns are ruled out for every version.
    EXPECT_EQ(m.sql.find_first_of("\t\r"), std::string::npos) << m.version;
    if (m.version == 1 || m.version == 8) {
      EXPECT_TRUE(m.sql.starts_with("\nCREATE TABLE IF NOT EXISTS ")) << m.version;
      EXPECT_TRUE(m.sql.ends_with("\n);\n")) << m.version;
    } else {
      // Outside the two table-creating versions a text is a single line, except version 6 with its
      // one line feed, and ends directly at the semicolon.
      EXPECT_EQ(feeds, m.version == 6 ? 1 : 0) << m.version;
      EXPECT_TRUE(m.sql.ends_with(";")) << m.version;
    }
  }
}

}  // namespace
}  // namespace quilvane
