// begin, chunk and abort through the application's dispatcher, on real files.
#include <regex>

#include <unistd.h>

#include "shell/core/base64.hpp"
#include "src/upload/staging_files.hpp"
#include "src/upload/testing/upload_test_app.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::file_text;
using testing::rejected;
using UploadSessionsTest = testing::UploadApp;

// The characters are viewed as bytes without a copy, so the text has to outlive the call; a
// temporary from substr does, until the end of the full expression.
std::string b64(std::string_view text) {
  return shell::to_base64(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST_F(UploadSessionsTest, BeginOpensDistinctEmptyStagingFiles) {
  const std::string a = begin(), b = begin();
  EXPECT_NE(a, b);
  // The id is the process id, a dash and digits, for example 4711-1. regex_match has to cover the
  // whole id, so a slash or a suffix would fail too.
  EXPECT_TRUE(std::regex_match(a, std::regex(std::to_string(::getpid()) + "-[0-9]+"))) << a;
  for (const auto& id : {a, b}) {
    ASSERT_TRUE(fs::is_regular_file(staging(id)));
    EXPECT_EQ(fs::file_size(staging(id)), 0u);
  }
  // Counting the directory entries shows that begin leaves nothing in the folder beyond the two
  // staging files.
  EXPECT_EQ(std::distance(fs::directory_iterator(pending()), fs::directory_iterator()), 2);
}

TEST_F(UploadSessionsTest, BeginNamesTheCauseWhenTheFolderCannotBeMade) {
  // Only the parent is created, so that a regular file can take the upload folder's own name.
  // Making the folder then fails with ENOTDIR, and the answer carries the step and the system's
  // text.
  fs::create_directories(app->folders().cache);
  std::ofstream(pending()) << "a file in the way";
  EXPECT_EQ(call("attachment_upload_begin"), rejected("create upload dir: Not a directory (os error 20)"));
}

TEST_F(UploadSessionsTest, StagingFilesAreNeverReused) {
  fs::create_directories(pending());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // next call looks.
  std::ofstream(pending() / "7-1.bin") << "someone else's bytes";
  // The id "7-1" leads to the name 7-1.bin, which exists. Creation has to be exclusive: opening
  // with truncation would succeed and wipe the bytes checked below.
  const auto again = create_staging_file(pending(), "7-1");
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().text, "File exists (os error 17)");
  EXPECT_EQ(file_text(pending() / "7-1.bin"), "someone else's bytes");
}

// "QUJD" decodes to ABC and "RA==" to D, so ABCD at the end shows that neither refused chunk left
// a byte between them.
TEST_F(UploadSessionsTest, ChunksAppendInOrderAndARejectedChunkChangesNothing) {
  const std::string id = begin();
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", "QUJD"}}), nullptr);
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", "RA"}}),
            rejected("bad chunk: Invalid padding"));
  // The four symbols before the newline are valid by themselves, yet ABC must not be written a
  // second time: a chunk is decoded whole before anything is appended.
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", "QUJD\n"}}),
            rejected("bad chunk: Invalid symbol 10, offset 4."));
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", "RA=="}}), nullptr);
  // Empty data is a valid chunk of no bytes, not an error.
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", ""}}), nullptr);
  EXPECT_EQ(file_text(staging(id)), "ABCD");
}

TEST_F(UploadSessionsTest, FullSlicesAndAShortLastOneRebuildTheFile) {
  // The size gives two full slices of 1048576 bytes and a last one of 1234. A full slice is not a
  // multiple of three bytes, so its base64 ends in padding and every chunk has to be decoded on
  // its own.
  std::string file(2 * 1048576 + 1234, '\0');
  // Each run of 256 bytes holds every byte value, zero and newline included, and the second term
  // shifts the pattern every 4096 bytes: byte 0 is 0, byte 4096 is 1.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i * 7 + i / 4096);
  const std::string id = begin();
  for (std::size_t at = 0; at < file.size(); at += 1048576)
    ASSERT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", b64(file.substr(at, 1048576))}}), nullptr);
  EXPECT_EQ(file_text(staging(id)), file);
}

TEST_F(UploadSessionsTest, IdsThatAreNotOpenAreUnknown) {
  // The data is invalid base64 as well, so this answer shows that the id is looked up before the
  // chunk is decoded.
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", "1-2"}, {"data", "not base64!"}}),
            rejected("unknown upload"));
  const std::string id = begin();
  EXPECT_EQ(call("attachment_upload_abort", {{"uploadId", id}}), nullptr);
  EXPECT_FALSE(fs::exists(staging(id)));
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", "QQ=="}}), rejected("unknown upload"));
  // Aborting an id that is already gone succeeds quietly, so a caller may repeat an abort.
  EXPECT_EQ(call("attachment_upload_abort", {{"uploadId", id}}), nullptr);
  const std::string taken = begin();
  // Taking removes the id from the map but leaves the file, which is why later chunks and a second
  // take find no upload.
  ASSERT_TRUE(take_upload_session(*sessions, taken));
  EXPECT_TRUE(fs::exists(staging(taken)));  // the taker owns the file now
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", taken}, {"data", "QQ=="}}), rejected("unknown upload"));
  EXPECT_EQ(take_upload_session(*sessions, taken).error().text, "unknown upload");
}

TEST_F(UploadSessionsTest, AChunkForAVanishedFileNamesTheCauseAndTheUploadStaysOpen) {
  const std::string id = begin();
  // The file goes behind the map's back while its entry stays.
  fs::remove(staging(id));
  const auto expected = rejected("open upload file: No such file or directory (os error 2)");
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", "QQ=="}}), expected);
  EXPECT_FALSE(fs::exists(staging(id)));  // never created by a chunk
  // The same cause again, not "unknown upload", shows that the failed chunk did not drop the
  // entry.
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", "QQ=="}}), expected);
}

// Each id here would reach a real file or folder if it were joined to the upload folder as a path:
// by climbing out, by being absolute, or by naming a file no session opened. Abort may only look
// ids up in the map, and a miss answers null.
TEST_F(UploadSessionsTest, AbortDeletesOnlyFilesTheMapNames) {
  const std::string open = begin();
  const fs::path outside = app->folders().cache / "victim.bin";
  std::ofstream(outside) << "keep";
  std::ofstream(pending() / "9-9.bin") << "keep";
  for (const std::string& id :
       std::vector<std::string>{"../victim", "../victim.bin", outside.string(), "9-9", "9-9.bin", "", open + "/.."})
    EXPECT_EQ(call("attachment_upload_abort", {{"uploadId", id}}), nullptr) << id;
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(pending() / "9-9.bin"));
  EXPECT_TRUE(fs::exists(staging(open)));
}

TEST_F(UploadSessionsTest, APoisonedLockAnswersItsText) {
  const std::string id = begin();
  // An exception that leaves the callback reaches the caller and also marks the lock poisoned for
  // every later use.
  EXPECT_THROW((void)sessions->locked([](UploadMap&) { throw std::runtime_error("holder failed"); }),
               std::runtime_error);
  EXPECT_EQ(call("attachment_upload_begin"), rejected("upload sessions poisoned"));
  EXPECT_EQ(call("attachment_upload_chunk", {{"uploadId", id}, {"data", "QQ=="}}),
            rejected("upload sessions poisoned"));
  // Abort answers null even now, but it cannot reach the map, so the staging file checked below
  // stays.
  EXPECT_EQ(call("attachment_upload_abort", {{"uploadId", id}}), nullptr);
  // The arguments are complete, so the poisoned lock is what finish reports, not a missing field
  // or a failed connection.
  EXPECT_EQ(call("attachment_upload_finish", {{"uploadId", id},
                                              {"url", "http://127.0.0.1:9/"},
                                              {"filename", "a"},
                                              {"contentType", "a/b"},
                                              {"headers", json::object()}}),
            rejected("upload sessions poisoned"));
  EXPECT_TRUE(fs::exists(staging(id)));
  EXPECT_EQ(file_text(staging(id)), "");
}

TEST_F(UploadSessionsTest, LeftoversOfAnEarlierRunAreRemoved) {
  // A folder among the leftovers has to go as well, not only files named like uploads.
  fs::create_directories(pending() / "odd-folder");
  std::ofstream(pending() / "1-1.bin") << "x";
  std::ofstream(app->folders().cache / "other") << "x";
  remove_leftover_uploads(app->folders().cache);
  // is_empty throws for a missing path, so this also requires that the upload folder itself is
  // kept.
  EXPECT_TRUE(fs::is_empty(pending()));
  EXPECT_TRUE(fs::exists(app->folders().cache / "other"));
  remove_leftover_uploads(app->folders().cache / "missing");  // no folder: nothing to do
}

}  // namespace
}  // namespace quilvane
