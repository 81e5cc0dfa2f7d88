// The updater end to end: the service double's update server serves a release signed with the
// build's test key, and the plugin checks, downloads and installs it over a copy of a program in a
// temporary folder. Every failing step leaves that copy exactly as it was.
#include "shell/plugins/updater/updater_plugin.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "shell/core/app_context.hpp"
#include "shell/core/base64.hpp"
#include "shell/core/http_client.hpp"
#include "shell/core/testing/loopback_http.hpp"
#include "shell/fake/fake_app.hpp"
#include "shell/plugins/updater/replace.hpp"

namespace shell::updater {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads in binary mode because the results are compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string b64(const std::string& s) { return to_base64(std::vector<std::uint8_t>(s.begin(), s.end())); }

// The service double on free ports, signing releases with the build's test key.
class Double {
 public:
  // Starts the double as a child process and learns its addresses from the first line it prints, a
  // JSON object. When the key is missing or that line cannot be parsed, update_ stays empty and
  // the tests are skipped.
  Double() {
    if (!fs::exists(UPDATE_SECRET_KEY)) return;
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The child's standard output becomes the write end of the pipe, after which neither
      // original descriptor is needed.
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      // Port 0 lets the system pick free ports, so the real addresses are known only from the line
      // the child prints.
      execlp("node", "node", SERVICE_DOUBLE_PATH, "--port", "0", "--update-port", "0", "--control-token",
             "updater-test", "--update-key", UPDATE_SECRET_KEY, static_cast<char*>(nullptr));
      // Reached only if node could not be started. _exit leaves without running the exit handlers
      // inherited from the test process.
      _exit(127);
    }
    // The parent must give up its own write end, or the read below would never see the end of the
    // pipe when the child dies without printing.
    close(out[1]);
    std::string line;
    // Reads byte by byte up to the newline, so that nothing printed after the first line is
    // consumed here.
    for (char c; read(out[0], &c, 1) == 1 && c != '\n';) line.push_back(c);
    // The read end stays open until the destructor; closing it now would leave the child writing
    // into a broken pipe.
    out_ = out[0];
    // The false turns exceptions off: an empty or unreadable line gives a discarded value, which
    // the next line tests for.
    auto first = json::parse(line, nullptr, false);
    if (first.is_discarded()) return;
    service_ = first["serviceUrl"];
    update_ = first["updateUrl"];
  }
  ~Double() {
    // The guard matters because pid_ is -1 when no child was started, and kill with -1 signals
    // every process the user may signal. waitpid then collects the child so that no zombie stays
    // behind.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      close(out_);
    }
  }
  bool running() const { return !update_.empty(); }
  const std::string& update_url() const { return update_; }
  // Sends an action to the double's control interface and answers its JSON. The token must equal
  // the one given on the child's command line.
  json control(const std::string& action, const json& body) {
    HttpClient http;
    const std::string text = body.dump();
    auto r = http.fetch({.method = "POST",
                         .url = service_ + "/__control/" + action,
                         .headers = {{"Content-Type", "application/json"}, {"X-Control-Token", "updater-test"}},
                         .body = std::vector<std::uint8_t>(text.begin(), text.end())});
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // that answers one.
    EXPECT_TRUE(r && r->head.status == 200) << action;
    return r ? json::parse(r->body.begin(), r->body.end(), nullptr, false) : json();
  }
  // The bytes the update server answers at `path`.
  std::vector<std::uint8_t> get(const std::string& path) {
    HttpClient http;
    auto r = http.fetch({.url = update_ + path});
    return r ? r->body : std::vector<std::uint8_t>{};
  }

 private:
  int pid_ = -1;
  int out_ = -1;
  std::string service_;
  std::string update_;
};

// The plugin in the fake application, replacing `program`; `manifest` is the one endpoint.
struct Updater {
  FakeApp app;
  explicit Updater(const std::string& manifest, const fs::path& program,
                   const std::string& pubkey_file = UPDATE_PUBLIC_KEY)
      : app(context(manifest, pubkey_file)) {
    for (const char* c : {"check", "download", "install"}) app.allow(std::string("plugin:updater|") + c, {"main"});
    // The program is set explicitly; otherwise the plugin would take the running program, which
    // here is the test binary, and install over it.
    EXPECT_TRUE(app.add_plugin(std::make_unique<UpdaterPlugin>(UpdaterPlugin::Options{.program = program})));
    app.open({.label = "main"});
  }
  // Static because it supplies the argument that constructs app, before the object is complete.
  static AppContext context(const std::string& manifest, const std::string& pubkey_file) {
    AppContext c;
    c.package.version = "1.7.6";
    // The pubkey setting is the base64 of the whole key file, comment line included, as
    // read_settings expects it.
    c.config.plugins = {{"updater", {{"endpoints", {manifest}}, {"pubkey", b64(read_file(pubkey_file))}}}};
    return c;
  }
  Answer call(const std::string& command, json args = json::object()) {
    return app.call("plugin:updater|" + command, std::move(args));
  }
  // Collects the payloads sent on one channel to the main view, in the order in which the app
  // recorded them.
  std::vector<json> channel(const std::string& id) {
    std::vector<json> out;
    for (const auto& m : app.events("main"))
      if (m["event"] == "channel:" + id) out.push_back(m["payload"]);
    return out;
  }
};

class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!double_.running()) GTEST_SKIP() << "no test key in the build folder, or node could not start the double";
    // The process id and the test's name keep parallel runs out of each other's folders.
    dir_ = fs::temp_directory_path() / ("updater-test-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // The file name matters: install looks for a package entry of the same name.
    program_ = dir_ / "quilvane";
    fs::copy_file("/bin/true", program_);
    // A fixed mode gives the installing test a known value to compare with afterwards.
    fs::permissions(program_, fs::perms(0755));
    installed_ = read_file(program_);
  }
  // Also runs after a skipped SetUp, when dir_ is still empty; the error-code form does not throw
  // if the removal fails.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string manifest() const { return double_.update_url() + "/updates/latest.json"; }
  // Publishes a release whose program is /bin/echo, which differs from the installed /bin/true in
  // bytes and in what it prints.
  json release(const std::string& version, bool prehashed = true) {
    return double_.control("release", {{"version", version},
                                       {"notes", "Faster sync"},
                                       {"pub_date", "2026-03-01T08:00:00Z"},
                                       {"base64", b64(read_file("/bin/echo"))},
                                       {"prehashed", prehashed}});
  }
  // Checks the program's bytes and also that no staging file is left beside it.
  void expect_untouched() {
    EXPECT_EQ(read_file(program_), installed_);
    EXPECT_FALSE(fs::exists(staging_path_for(program_)));
  }

  // One double serves the whole suite, so a release published by one test is still there for the
  // next; a test that needs a certain release has to publish it itself.
  static inline Double double_;
  fs::path dir_;
  fs::path program_;
  std::string installed_;
};

// Covers an older version and an equal one. The first check reads the default manifest, so it has
// to come before a release is published on the shared double.
TEST_F(UpdaterTest, NoReleaseNewerThanTheInstalledVersionOffersNothing) {
  Updater u(manifest(), program_);
  EXPECT_EQ(u.call("check").value(), json(nullptr));  // the double's default manifest is 1.7.6
  release("1.7.5");
  EXPECT_EQ(u.call("check").value(), json(nullptr));
  release("1.7.6");
  EXPECT_EQ(u.call("check").value(), json(nullptr));
}

TEST_F(UpdaterTest, InstallsASignedReleaseOverTheProgram) {
  for (bool prehashed : {true, false}) {
    // The first pass leaves /bin/echo in place, so the second must start again from the old
    // program to prove anything.
    fs::copy_file("/bin/true", program_, fs::copy_options::overwrite_existing);
    release("1.8.0", prehashed);
    Updater u(manifest(), program_);
    auto update = u.call("check");
    ASSERT_TRUE(update) << update.error().value;
    EXPECT_EQ((*update)["currentVersion"], "1.7.6");
    EXPECT_EQ((*update)["version"], "1.8.0");
    EXPECT_EQ((*update)["date"], "2026-03-01T08:00:00Z");
    EXPECT_EQ((*update)["body"], "Faster sync");
    EXPECT_EQ((*update)["rawJson"]["version"], "1.8.0");

    auto bytes = u.call("download", {{"rid", (*update)["rid"]}, {"onEvent", "dl"}});
    ASSERT_TRUE(bytes) << bytes.error().value;
    // Lets the app finish its pending work, so that the events are complete before they are read.
    u.app.run_until_idle();
    auto events = u.channel("dl");
    // At least three: Started, one or more Progress and Finished. How many pieces the transfer
    // arrives in is not fixed.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front()["event"], "Started");
    std::uint64_t total = 0;
    for (const auto& e : events)
      if (e["event"] == "Progress") total += e["data"]["chunkLength"].get<std::uint64_t>();
    // The piece lengths must add up to the announced length, however the body was split.
    EXPECT_EQ(events.front()["data"]["contentLength"], total);
    EXPECT_EQ(events.back(), json({{"event", "Finished"}}));

    auto installed = u.call("install", {{"updateRid", (*update)["rid"]}, {"bytesRid", *bytes}});
    ASSERT_TRUE(installed) << installed.error().value;
    EXPECT_EQ(read_file(program_), read_file("/bin/echo"));
    EXPECT_EQ(fs::status(program_).permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_FALSE(fs::exists(staging_path_for(program_)));
    // The new program runs.
    FILE* run = popen((program_.string() + " updated").c_str(), "r");
    char out[32] = {};
    // /bin/true prints nothing, so a line of output shows that the new program is the one that
    // ran.
    ASSERT_NE(std::fgets(out, sizeof out, run), nullptr);
    pclose(run);
    EXPECT_STREQ(out, "updated\n");
    // Both resources are gone once installed.
    EXPECT_FALSE(u.call("install", {{"updateRid", (*update)["rid"]}, {"bytesRid", *bytes}}));
  }
}

TEST_F(UpdaterTest, APackageWithOneFlippedByteIsRefused) {
  auto served = release("1.8.0");
  // Takes the first package entry without having to know its key.
  const std::string url = served["package"].begin().value()["url"];
  // Cutting off the server's base URL leaves the path under which the double stores the file.
  const std::string path = url.substr(double_.update_url().size());
  auto pkg = double_.get(path);
  ASSERT_FALSE(pkg.empty());
  // The size stays the same, so the length comparison passes and the signature check has to catch
  // the change.
  pkg[pkg.size() / 2] ^= 0x01;
  double_.control("update", {{"files", {{path, {{"base64", to_base64(pkg)}}}}}});
  Updater u(manifest(), program_);
  auto update = u.call("check");
  ASSERT_TRUE(update);
  auto bytes = u.call("download", {{"rid", (*update)["rid"]}, {"onEvent", "dl"}});
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().value, "signature verification failed: the package does not match its signature");
  expect_untouched();
}

TEST_F(UpdaterTest, AReleaseSignedByAnotherKeyIsRefused) {
  release("1.8.0");
  // The plugin is given the fixture's public key while the double signs with the build's key. The
  // check still succeeds, because signatures are verified only in download.
  Updater u(manifest(), program_, std::string(UPDATER_FIXTURES) + "/minisign.pub");
  auto update = u.call("check");
  ASSERT_TRUE(update);
  auto bytes = u.call("download", {{"rid", (*update)["rid"]}, {"onEvent", "dl"}});
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().value, "signature verification failed: the signature was made by another key");
  expect_untouched();
}

TEST_F(UpdaterTest, ADownloadCutHalfWayLeavesTheProgramInPlace) {
  // The signature has to be well formed although it fits no package here: download parses it
  // before the transfer, and a malformed one would fail before the cut is reached.
  const std::string sig = b64(read_file(std::string(UPDATER_FIXTURES) + "/package.bin.minisig"));
  testing::LoopbackServer server([&](const testing::ServerRequest& req, testing::ServerConnection& conn) {
    if (req.target == "/updates/latest.json") {
      json m = {{"version", "1.9.0"},
                {"url", "http://127.0.0.1:" + std::to_string(server.port()) + "/pkg.zip"},
                {"signature", sig}};
      conn.respond(200, {{"Content-Type", "application/json"}}, m.dump());
      return;
    }
    // Announces 100000 bytes, of which half are sent.
    conn.write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
    conn.write(std::string(50000, 'x'));  // then the connection closes
  });
  Updater u(server.url("/updates/latest.json"), program_);
  auto update = u.call("check");
  ASSERT_TRUE(update) << update.error().value;
  auto bytes = u.call("download", {{"rid", (*update)["rid"]}, {"onEvent", "dl"}});
  ASSERT_FALSE(bytes);
  // Only the prefix is compared, because the cut may be reported by the transport or by the length
  // comparison in download.
  EXPECT_TRUE(bytes.error().value.get<std::string>().starts_with("download: ")) << bytes.error().value;
  expect_untouched();
}

TEST_F(UpdaterTest, AFailedInstallStepLeavesTheProgramByteForByte) {
  release("1.8.0");
  Updater u(manifest(), program_);
  auto update = u.call("check");
  ASSERT_TRUE(update);
  auto bytes = u.call("download", {{"rid", (*update)["rid"]}, {"onEvent", "dl"}});
  ASSERT_TRUE(bytes);
  // The staging name is taken by a folder that cannot be removed.
  fs::create_directories(staging_path_for(program_) / "held");
  // unlink cannot remove a folder and fails with something other than ENOENT, so the install stops
  // before it creates a file.
  auto installed = u.call("install", {{"updateRid", (*update)["rid"]}, {"bytesRid", *bytes}});
  ASSERT_FALSE(installed);
  EXPECT_TRUE(installed.error().value.get<std::string>().starts_with("install: remove stale staging: "))
      << installed.error().value;
  // expect_untouched does not fit here, since the test itself has put a folder at the staging
  // path.
  EXPECT_EQ(read_file(program_), installed_);
  // Must be cleared for the second half, which ends by checking that nothing is at the staging
  // path.
  fs::remove_all(staging_path_for(program_));
  // A package that holds no program of this name.
  auto other = double_.control("release", {{"version", "1.8.1"}, {"name", "other"}, {"base64", b64("x")}});
  Updater v(manifest(), program_);
  auto next = v.call("check");
  auto pkg = v.call("download", {{"rid", (*next)["rid"]}, {"onEvent", "dl"}});
  // The download succeeds because the package is correctly signed; the missing entry shows up only
  // when install opens the archive.
  ASSERT_TRUE(pkg);
  auto refused = v.call("install", {{"updateRid", (*next)["rid"]}, {"bytesRid", *pkg}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().value, "install: the package holds no quilvane");
  expect_untouched();
}

TEST_F(UpdaterTest, AnUnreachableServerFailsTheCheckWithTheTransportText) {
  Updater u("http://127.0.0.1:1/updates/latest.json", program_);
  auto update = u.call("check");
  ASSERT_FALSE(update);
  // Leaves out the first letter so that both Connect and connect match.
  EXPECT_NE(update.error().value.get<std::string>().find("onnect"), std::string::npos) << update.error().value;
}

TEST_F(UpdaterTest, RidsBelongToTheViewThatReceivedThem) {
  release("1.8.0");
  Updater u(manifest(), program_);
  // Every view may call download here, so the refusal below can come only from the owner of the
  // number and not from a missing permission.
  u.app.allow("plugin:updater|download", {"*"});
  u.app.open({.label = "quick-memo"});
  auto update = u.call("check");
  ASSERT_TRUE(update);
  auto other = u.app.call("plugin:updater|download", {{"rid", (*update)["rid"]}, {"onEvent", "dl"}}, "quick-memo");
  ASSERT_FALSE(other);
  // The text is the same as for a number that was never given out, so the other view does not
  // learn that the release exists.
  EXPECT_EQ(other.error().value, "download: unknown update");
}

}  // namespace
}  // namespace shell::updater
