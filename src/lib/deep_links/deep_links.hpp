#pragma once
// Links of the scheme `quilvane` and the second-launch hand-over. A list of links leads to at
// most one action on `main`, chosen in this order: open a memo (the first memo link's id), the
// voice overlay (quick-voice, then voice links), the in-page quick-memo editor, the to-do view.
// Links are untrusted text: the memo id is passed on as written, for the page to encode.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/core/app_handle.hpp"

namespace quilvane {

std::optional<std::string> memo_link_name(const std::vector<std::string>& urls);
bool is_quick_voice_link(const std::vector<std::string>& urls);
bool is_voice_link(const std::vector<std::string>& urls);
bool is_quick_memo_link(const std::vector<std::string>& urls);
bool is_todo_link(const std::vector<std::string>& urls);

void dispatch_deep_links(shell::AppHandle& app, const std::vector<std::string>& urls);
// The payload of "deep-link://new-url": anything but an array of texts is dropped.
void handle_deep_links(shell::AppHandle& app, const nlohmann::json& payload);
// Listens for later links, then dispatches the launch link (when the plugin is there).
void register_deep_links(shell::AppHandle& app);

// A lone argument goes to the deep-link plugin; no argument brings `main` forward; anything else
// does nothing. `args` begins with the program path; the working directory is not used.
void on_second_instance(shell::AppHandle& app, const std::vector<std::string>& args, const std::string& cwd);

}  // namespace quilvane
