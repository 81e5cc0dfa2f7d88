// The real program's editor adding a picture while the service refuses attachments: the memo's text
// is saved with the picture's marker under its local name and the picture kept in the mirror as a
// staged row with its file; once the service takes
// attachments again, a sync cycle uploads it, moves the memo's marker to the service's name and
// links the attachment to the memo on the service.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "signed_in_test_base.hpp"
#include "tests/e2e/child_process.hpp"

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMemo = "rarid/pictured";
constexpr const char* kCreateAttachment = "/lumbrel.api.v1.AttachmentService/CreateAttachment";
// A picture of one pixel.
constexpr const char* kPictureBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// A text column of a row ("" when it is NULL or missing).
std::string text_of(const nlohmann::json& row, const char* column) {
  const auto found = row.find(column);
  return found != row.end() && found->is_string() ? found->get<std::string>() : "";
}

class AttachmentSyncQuilvane : public SignedInTest {
 protected:
  AttachmentSyncQuilvane() : SignedInTest(QUILVANE_PATH) {}

  // The memo's one attachment row (an empty object while it has none).
  nlohmann::json attachment_row() {
    const auto rows = select(
        "SELECT name, filename, type, size, local_path, remote_name, prev_local_name, sync_status FROM attachment "
        "WHERE memo_name = ?",
        {kMemo});
    return rows.is_array() && rows.size() == 1 ? rows[0] : nlohmann::json::object();
  }

  std::string memo_status() {
    const auto rows = select("SELECT sync_status FROM memo WHERE name = ?", {kMemo});
    return rows.is_array() && rows.size() == 1 ? rows[0].value("sync_status", "") : "";
  }

  std::string content_on_service() {
    auto listed = service_->control("rarid");
    if (!listed) return "";
    for (const auto& memo : (*listed)["rarid"])
      if (memo["name"] == kMemo) return memo["content"];
    return "";
  }

  // A service call made by the page with its own access token; answers the JSON body.
  nlohmann::json service_call(const std::string& method, const nlohmann::json& body) {
    const nlohmann::json call = {service_->url() + "/lumbrel.api.v1." + method, body};
    return run("const [url, body] = " + call.dump() + R"(;
      fetch(url, {
        method: "POST",
        headers: {"content-type": "application/json", authorization: "Bearer " + localStorage.getItem("lumbrel_access_token")},
        body: JSON.stringify(body),
      }).then((r) => r.json()).then(done, (e) => done({rejected: String(e)}));)");
  }

  // The folder of the mirror's database file, where the staged files are kept too.
  std::filesystem::path mirror_folder() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_ / "data"))
      if (entry.path().filename() == "quilvane-local.db") return entry.path().parent_path();
    return {};
  }
};

TEST_F(AttachmentSyncQuilvane, APictureTheServiceRefusedIsStagedThenUploadedAndRelinkedByTheNextCycle) {
  ASSERT_TRUE(
      service_->control("seed", {{"rarid", {{{"id", "pictured"}, {"creator", "alice"}, {"content", "a walk"}}}}}));
  ASSERT_NO_FATAL_FAILURE(sign_in_page("alice", "alice-test-password"));
  ASSERT_TRUE(wait_until([&] { return memo_status() == "synced"; }, 20s)) << "the seeded memo never reached the mirror";
  // Refused until withdrawn.
  ASSERT_TRUE(service_->control("fail", {{"path", kCreateAttachment}, {"code", "unavailable"}, {"times", 1'000'000}}));

  // The card's menu opens the editor; the text gets a line more and the picture is added.
  const std::string card = std::string(".memo-view[data-memo=\"") + kMemo + "\"]";
  ASSERT_EQ(wait_for("!!document.querySelector('" + card + " .kit-menu-trigger')"), true);
  run("document.querySelector('" + card + " .kit-menu-trigger').click(); done(null);");
  ASSERT_EQ(wait_for("[...document.querySelectorAll('[role=menuitem]')].some((e) => e.textContent === 'Edit')"), true);
  run("[...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent === 'Edit').click(); done(null);");
  const std::string composer = card + " [data-testid=\"memo-composer\"]";
  ASSERT_EQ(wait_for("!!document.querySelector('" + composer + " [contenteditable=\"true\"]')"), true);
  const nlohmann::json picture = {composer, kPictureBase64};
  ASSERT_EQ(run("const [composer, base64] = " + picture.dump() + R"(;
    const editor = document.querySelector(composer + ' [contenteditable="true"]');
    editor.focus();
    const end = document.createRange();
    end.selectNodeContents(editor);
    end.collapse(false);
    getSelection().removeAllRanges();
    getSelection().addRange(end);
    document.execCommand("insertText", false, " by the river");
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const files = new DataTransfer();
    files.items.add(new File([bytes], "river.png", {type: "image/png"}));
    const input = document.querySelector(composer + ' input[type="file"]');
    input.files = files.files;
    input.dispatchEvent(new Event("change", {bubbles: true}));
    done("added");)"),
            "added");
  ASSERT_EQ(wait_for("document.querySelector('" + composer + "')?.innerText.includes('river.png')"), true);
  run("document.querySelector('" + composer + " .memo-composer-save').click(); done(null);");
  // The save is over when the editor closes.
  ASSERT_EQ(wait_for("!document.querySelector('" + composer + "')"), true) << "the editor stayed open";

  // Staged: the row under a local name, its file beside the mirror, nothing on the service.
  const auto staged = attachment_row();
  ASSERT_EQ(text_of(staged, "sync_status"), "pending_create") << staged.dump();
  EXPECT_EQ(text_of(staged, "filename"), "river.png");
  EXPECT_EQ(text_of(staged, "type"), "image/png");
  const std::string local_name = text_of(staged, "name");
  EXPECT_TRUE(std::regex_match(local_name, std::regex("attachments/[0-9A-Za-z]{22}"))) << local_name;
  const auto file = mirror_folder() / text_of(staged, "local_path");
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(static_cast<long long>(bytes.str().size()), staged.value("size", -1LL)) << file;
  EXPECT_GT(bytes.str().size(), 0u) << "no staged file at " << file;
  // The composer placed the picture in the text under its local name.
  const auto text = select("SELECT content FROM memo WHERE name = ?", {kMemo});
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].value("content", ""), "a walk by the river\n\n<!--img:" + local_name + "-->");
  EXPECT_EQ(service_call("AttachmentService/ListAttachments", nlohmann::json::object())
                .value("attachments", nlohmann::json::array()),
            nlohmann::json::array());

  ASSERT_TRUE(service_->control("fail", {{"path", kCreateAttachment}, {"times", 0}}));
  // A ring reaches the page once its doorbell is open; a cycle then runs (or follows the running one).
  ASSERT_TRUE(wait_until(
      [&] {
        auto rang = service_->control("ping", {{"user", "users/1"}});
        return rang && rang->value("rang", 0) >= 1;
      },
      20s))
      << "no doorbell stream of the page was open";

  std::string remote_name;
  ASSERT_TRUE(wait_until(
      [&] {
        const auto row = attachment_row();
        remote_name = text_of(row, "remote_name");
        return text_of(row, "sync_status") == "synced" && text_of(row, "prev_local_name") == local_name &&
               remote_name != "" && text_of(row, "name") == remote_name &&
               content_on_service() == "a walk by the river\n\n<!--img:" + remote_name + "-->";
      },
      30s))
      << "mirror row " << attachment_row().dump() << ", service content \"" << content_on_service() << "\"";
  EXPECT_NE(remote_name, local_name);
  const auto linked = service_call("MemoService/ListMemoAttachments", {{"name", kMemo}});
  ASSERT_EQ(linked.value("attachments", nlohmann::json::array()).size(), 1u) << linked.dump();
  EXPECT_EQ(linked["attachments"][0].value("name", ""), remote_name);
  EXPECT_EQ(linked["attachments"][0].value("filename", ""), "river.png");
  const auto local_text = select("SELECT content FROM memo WHERE name = ?", {kMemo});
  EXPECT_EQ(local_text[0].value("content", ""), "a walk by the river\n\n<!--img:" + remote_name + "-->");
}

}  // namespace
}  // namespace e2e
