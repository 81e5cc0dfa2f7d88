/*
 * Runs a WebDriver server and the program under test as two child process groups and talks to the
 * server over HTTP with JSON. start() forks the server and polls it until it is ready;
 * new_session() then reads the bus address the server's shell left in the home folder, forks the
 * program and opens a session, whose id goes into session_. The page commands pass through
 * session_request(), which needs that id, and on to request(), which turns transport errors, bad
 * JSON and non-200 answers into error strings. The destructor undoes this in order: windows,
 * session, program, server.
 */
#include "webdriver.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <curl/curl.h>

#include "tests/e2e/child_process.hpp"

namespace e2e {

// Binding to port 0 makes the kernel pick a free port, which getsockname() reads back. The socket
// is closed again, so nothing reserves the port and a second call may get the same number;
// `besides` makes it ask again in that case.
int free_port(const std::string& host, int besides) {
  for (;;) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    inet_pton(AF_INET, host.c_str(), &addr.sin_addr);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    if (const int port = ntohs(addr.sin_port); port != besides) return port;
  }
}

// Spreads the low 24 bits of the process id over the last three parts of the address: pid 70000 is
// 1 * 65536 + 17 * 256 + 112 and gives 127.1.17.112. Processes running at the same time have
// different ids, hence different addresses.
std::string own_loopback_address() {
  const auto pid = static_cast<unsigned>(getpid());
  return "127." + std::to_string((pid >> 16) & 255) + "." + std::to_string((pid >> 8) & 255) + "." +
         std::to_string(pid & 255);
}

namespace {

// Whether the program under test or one of WebKit's helper processes still runs in a process group.
bool program_running(int group, const std::string& binary) {
  return group_has(group, [&](const std::string& exe) {
    // WebKit's helpers are executables of their own, so they are known by their install folder,
    // while the program must match the full path.
    return exe == binary || exe.find("/webkit2gtk-4.1/") != std::string::npos;
  });
}

// curl may deliver an answer in several pieces, so each one is appended. Returning any other count
// than the bytes received would make curl abort the transfer.
size_t collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// HOME and the XDG folders of `home`, then `env`: the driver's and the program's environment.
void set_home_env(const std::filesystem::path& home, const std::map<std::string, std::string>& env) {
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  // Comes last and overwrites, so an entry of `env` wins over the values set above.
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace

Outcome<WebDriver> WebDriver::start(const std::filesystem::path& home, const std::map<std::string, std::string>& env) {
  for (const char* dir : {"data", "state", "config", "cache", "runtime"}) {
    std::filesystem::create_directories(home / dir);
    // The runtime folder has to be private to its user; chmod sets the mode whatever the umask is
    // and also on folders that existed before.
    chmod((home / dir).c_str(), 0700);
  }
  // The driver drives the program whose inspector listens on an address of this test process: left
  // to itself it would have the program listen on a port of 127.0.0.1 it picked, which another test's
  // driver sometimes picked at the same moment, and the two drivers then shared one program.
  const std::string host = own_loopback_address();
  const int port = free_port(host);
  const int inspector_port = free_port(host, port);
  const std::filesystem::path bus_file = home / "bus-address";
  // A file left by an earlier driver on the same home would hand new_session the address of a bus
  // that is gone.
  std::filesystem::remove(bus_file);
  const pid_t pid = fork();
  if (pid < 0) return std::unexpected("fork: failed");
  if (pid == 0) {
    // The child leads a new process group whose id is its pid, so pid_ names the whole group: the
    // bus, the shell and the driver.
    setsid();
    set_home_env(home, env);
    const std::string port_arg = "--port=" + std::to_string(port);
    const std::string host_arg = "--host=" + host;
    // In the shell line below, $0 is the bus file and "$@" the three options. The address is
    // written to a side file and renamed, so a reader finds it whole or not at all, and this
    // happens before the driver starts: once /status answers, the file is there.
    const std::string target_arg = "--target=" + host + ":" + std::to_string(inspector_port);
    // The session bus's address is kept for the program, which new_session starts inside it.
    execlp("dbus-run-session", "dbus-run-session", "--", "sh", "-c",
           R"(printf '%s\n' "$DBUS_SESSION_BUS_ADDRESS" > "$0.part" && mv "$0.part" "$0" && exec WebKitWebDriver "$@")",
           bus_file.c_str(), port_arg.c_str(), host_arg.c_str(), target_arg.c_str(), nullptr);
    // Reached only when exec fails. _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  // From here the object owns the child, so giving up below stops it through the destructor.
  WebDriver driver(pid, host, port);
  driver.home_ = home;
  driver.env_ = env;
  driver.inspector_ = host + ":" + std::to_string(inspector_port);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    // A refused connection is an error from request() and counts as not ready yet, like an answer
    // whose "ready" is false.
    if (auto status = driver.request("GET", "/status", nullptr); status && status->value("ready", false)) return driver;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::unexpected("WebKitWebDriver did not start on port " + std::to_string(port));
}

// The source's process ids become -1, which makes its destructor return at once instead of
// stopping the processes the new object now owns.
WebDriver::WebDriver(WebDriver&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      program_(std::exchange(other.program_, -1)),
      host_(std::move(other.host_)),
      port_(other.port_),
      home_(std::move(other.home_)),
      env_(std::move(other.env_)),
      inspector_(std::move(other.inspector_)),
      binary_(std::move(other.binary_)),
      session_(std::move(other.session_)) {}

// Nothing of the program outlives the driver: a copy still quitting would keep its hold on the
// display's global hotkeys and its files from the next copy started on the same display and home.
// The program quits by itself once its windows are closed (as a launched browser's do when its
// session ends); the driver answers the session's end only once the program is gone.
WebDriver::~WebDriver() {
  // True for a driver that was moved from and for one made by running_on().
  if (pid_ < 0) return;
  // Closing acts on the current window, hence the switch before it. Without a session the list is
  // an error and the loop is skipped.
  if (auto handles = window_handles())
    for (const auto& handle : *handles)
      if (switch_to_window(handle)) (void)close_window();
  // The session's end may block as long as the program runs, so it waits on a thread of its own
  // while this one limits the wait and then stops both groups, program first. The join comes after
  // that, since stopping them is what releases a request still hanging. Meanwhile this thread
  // leaves session_ alone, which end_session clears.
  std::thread closing([this] { (void)end_session(); });
  wait_for_program_exit();
  for (const pid_t group : {program_, pid_}) stop(group);
  closing.join();
}

// The exit protocol lets the page flush its editors first, which takes its time on a busy machine.
void WebDriver::wait_for_program_exit() const {
  // Watches the whole group, as helpers can outlast the program's main process. It returns without
  // an error when the time runs out.
  if (program_ > 0) wait_until([&] { return !program_running(program_, binary_); }, std::chrono::seconds(60));
}

Outcome<nlohmann::json> WebDriver::request(const char* method, const std::string& path, const nlohmann::json* body) {
  CURL* curl = curl_easy_init();
  std::string answer;
  const std::string url = "http://" + host_ + ":" + std::to_string(port_) + path;
  // curl keeps only a pointer to the posted text, so the string has to live until the transfer is
  // done.
  const std::string text = body ? body->dump() : std::string();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // Keeps a proxy set in the environment from catching requests to the loopback address.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  // 120000 / 1000 + 30 gives 150 seconds, so the driver's own script timeout is reported before
  // curl gives up.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(kScriptTimeoutMs / 1000 + 30));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, text.c_str());
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) return std::unexpected(std::string(method) + " " + path + ": " + curl_easy_strerror(rc));
  // With exceptions turned off, bad input yields a discarded value, tested next.
  auto doc = nlohmann::json::parse(answer, nullptr, false);
  if (doc.is_discarded()) return std::unexpected(std::string(method) + " " + path + ": not JSON: " + answer);
  auto value = doc.value("value", nlohmann::json());
  // On failure the driver describes the error under "value" too, so that goes into the message.
  if (status != 200) return std::unexpected(std::string(method) + " " + path + ": " + value.dump());
  return value;
}

Outcome<nlohmann::json> WebDriver::session_request(const char* method, const std::string& path,
                                                   const nlohmann::json* body) {
  // `path` is what follows the session id: "/url" becomes "/session/ID/url", and an empty one
  // addresses the session itself.
  if (session_.empty()) return std::unexpected("no session");
  return request(method, "/session/" + session_ + path, body);
}

Outcome<void> WebDriver::new_session(const std::string& binary, const std::vector<std::string>& args) {
  // The full path without symlinks is needed both for execv and for the comparison in
  // program_running(). The file must exist, or canonical throws.
  binary_ = std::filesystem::canonical(binary).string();
  const std::string bus = read_file(home_ / "bus-address");
  if (bus.empty()) return std::unexpected("new session: the driver's session bus has no address");
  const pid_t program = fork();
  if (program < 0) return std::unexpected("fork: failed");
  if (program == 0) {
    setsid();  // the program and WebKit's processes form a group of their own
    set_home_env(home_, env_);
    // Cuts the newline printf wrote after the address. Set after set_home_env, so `env` cannot
    // replace it or the inspector address.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.substr(0, bus.find('\n')).c_str(), 1);
    setenv("WEBKIT_INSPECTOR_SERVER", inspector_.c_str(), 1);
    std::vector<std::string> argv = {binary_, "--automation"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers refer into argv's strings, so they are taken only once argv is complete; execv
    // needs the closing null.
    std::vector<char*> c;
    for (auto& a : argv) c.push_back(a.data());
    c.push_back(nullptr);
    execv(c[0], c.data());
    _exit(127);
  }
  // Stored before the session is tried, so the destructor also ends a program whose session never
  // opened.
  program_ = program;
  // The driver answers at once while the program's inspector does not listen yet.
  // Scripts that wait in the page give up by themselves first (kPageWaitMs).
  const nlohmann::json capabilities = {{"alwaysMatch", {{"timeouts", {{"script", kScriptTimeoutMs}}}}}};
  Outcome<void> opened = std::unexpected("new session: not tried");
  // Tries again until a session opens or the program has ended: waitpid gives 0 while it runs and
  // its pid once it is gone. The error returned is that of the last try.
  wait_until(
      [&] { return (opened = open_session(capabilities)).has_value() || waitpid(program, nullptr, WNOHANG) != 0; },
      std::chrono::seconds(90));
  if (!opened) return std::unexpected("new session: " + opened.error());
  return {};
}

// Asks for no capabilities, so the driver's default script timeout applies here, not
// kScriptTimeoutMs.
Outcome<void> WebDriver::new_target_session() { return open_session({{"alwaysMatch", nlohmann::json::object()}}); }

Outcome<void> WebDriver::open_session(const nlohmann::json& capabilities) {
  const nlohmann::json body = {{"capabilities", capabilities}};
  auto answer = request("POST", "/session", &body);
  if (!answer) return std::unexpected(answer.error());
  // Replaces an earlier id without ending that session. A failed request has returned above and
  // leaves the old id in place.
  session_ = answer->value("sessionId", "");
  if (session_.empty()) return std::unexpected("new session: no id in " + answer->dump());
  return {};
}

Outcome<void> WebDriver::end_session() {
  if (session_.empty()) return {};
  auto r = session_request("DELETE", "", nullptr);
  // Forgotten even when the request failed, so later commands report "no session" and a second
  // call does nothing.
  session_.clear();
  if (!r) return std::unexpected(r.error());
  return {};
}

Outcome<nlohmann::json> WebDriver::execute(const std::string& body, nlohmann::json args) {
  const nlohmann::json doc = {{"script", body}, {"args", std::move(args)}};
  return session_request("POST", "/execute/sync", &doc);
}

Outcome<nlohmann::json> WebDriver::execute_async(const std::string& body, nlohmann::json args) {
  const nlohmann::json doc = {{"script", body}, {"args", std::move(args)}};
  return session_request("POST", "/execute/async", &doc);
}

Outcome<void> WebDriver::navigate(const std::string& url) {
  const nlohmann::json doc = {{"url", url}};
  auto r = session_request("POST", "/url", &doc);
  if (!r) return std::unexpected(r.error());
  return {};
}

Outcome<std::string> WebDriver::current_url() {
  auto r = session_request("GET", "/url", nullptr);
  if (!r) return std::unexpected(r.error());
  return r->get<std::string>();
}

Outcome<std::string> WebDriver::screenshot_png_base64() {
  auto r = session_request("GET", "/screenshot", nullptr);
  if (!r) return std::unexpected(r.error());
  return r->get<std::string>();
}

Outcome<std::string> WebDriver::window_handle() {
  auto r = session_request("GET", "/window", nullptr);
  if (!r) return std::unexpected(r.error());
  return r->get<std::string>();
}

Outcome<std::vector<std::string>> WebDriver::window_handles() {
  auto r = session_request("GET", "/window/handles", nullptr);
  if (!r) return std::unexpected(r.error());
  return r->get<std::vector<std::string>>();
}

Outcome<void> WebDriver::close_window() {
  auto r = session_request("DELETE", "/window", nullptr);
  if (!r) return std::unexpected(r.error());
  return {};
}

namespace {
// The W3C name under which a script's answer or a command's argument carries an element.
constexpr const char* kElementKey = "element-6066-11e4-a52e-4f735466cecf";
}  // namespace

Outcome<std::string> WebDriver::element(const std::string& body, nlohmann::json args) {
  auto r = execute(body, std::move(args));
  if (!r) return std::unexpected(r.error());
  // A script that finds nothing returns null, which ends here as "no element: null".
  if (!r->is_object() || !r->contains(kElementKey)) return std::unexpected("no element: " + r->dump());
  return (*r)[kElementKey].get<std::string>();
}

Outcome<void> WebDriver::click(const std::string& element) {
  // The command takes no parameters, but a POST still has to carry a JSON object.
  const nlohmann::json doc = nlohmann::json::object();
  auto r = session_request("POST", "/element/" + element + "/click", &doc);
  if (!r) return std::unexpected(r.error());
  return {};
}

Outcome<void> WebDriver::type(const std::string& element, const std::string& text) {
  const nlohmann::json doc = {{"text", text}};
  auto r = session_request("POST", "/element/" + element + "/value", &doc);
  if (!r) return std::unexpected(r.error());
  return {};
}

// Keys "a" and "b" with a modifier M become: M down, a down, a up, b down, b up, M up. The driver
// remembers pressed keys between requests, so without the last step M would stay held for later
// commands.
Outcome<void> WebDriver::press(const std::vector<std::string>& keys, const std::string& modifier) {
  nlohmann::json steps = nlohmann::json::array();
  if (!modifier.empty()) steps.push_back({{"type", "keyDown"}, {"value", modifier}});
  for (const auto& key : keys) {
    steps.push_back({{"type", "keyDown"}, {"value", key}});
    steps.push_back({{"type", "keyUp"}, {"value", key}});
  }
  if (!modifier.empty()) steps.push_back({{"type", "keyUp"}, {"value", modifier}});
  // The extra braces make a list of one input source, the keyboard, whose steps run in order.
  const nlohmann::json doc = {{"actions", {{{"type", "key"}, {"id", "keyboard"}, {"actions", steps}}}}};
  auto r = session_request("POST", "/actions", &doc);
  if (!r) return std::unexpected(r.error());
  return {};
}

// waitpid gives 0 only while the child runs. The call that finds it ended also reaps it, and later
// calls get -1, so the answer stays false.
bool WebDriver::program_alive() const { return program_ > 0 && waitpid(program_, nullptr, WNOHANG) == 0; }

Outcome<void> WebDriver::switch_to_window(const std::string& handle) {
  const nlohmann::json doc = {{"handle", handle}};
  auto r = session_request("POST", "/window", &doc);
  if (!r) return std::unexpected(r.error());
  return {};
}

}  // namespace e2e
