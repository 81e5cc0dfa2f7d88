#include "shell/plugins/global-shortcut/accelerator.hpp"

#include <algorithm>
#include <map>
#include <optional>

namespace shell {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<std::string_view> modifier(const std::string& part) {
  static const std::map<std::string, std::string_view> names = {
      {"commandorcontrol", "<Control>"}, {"cmdorctrl", "<Control>"}, {"control", "<Control>"},
      {"ctrl", "<Control>"},             {"shift", "<Shift>"},       {"alt", "<Alt>"},
      {"option", "<Alt>"},               {"super", "<Super>"},       {"meta", "<Super>"},
      {"command", "<Super>"},            {"cmd", "<Super>"}};
  auto it = names.find(part);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> key(std::string_view part) {
  static const std::map<std::string, std::string> names = {
      {"enter", "Return"},   {"return", "Return"},   {"escape", "Escape"},  {"esc", "Escape"},
      {"backspace", "BackSpace"}, {"delete", "Delete"}, {"tab", "Tab"},     {"space", "space"},
      {"up", "Up"},          {"down", "Down"},       {"left", "Left"},      {"right", "Right"},
      {"home", "Home"},      {"end", "End"},         {"pageup", "Page_Up"}, {"pagedown", "Page_Down"},
      {"insert", "Insert"},  {"comma", "comma"},     {"period", "period"},  {"plus", "plus"},
      {"minus", "minus"},    {"equal", "equal"},     {"=", "equal"},        {"-", "minus"},
      {",", "comma"},        {".", "period"},        {"/", "slash"},        {";", "semicolon"},
      {"'", "apostrophe"},   {"[", "bracketleft"},   {"]", "bracketright"}, {"\\", "backslash"},
      {"`", "grave"}};
  const std::string l = lower(part);
  if (auto it = names.find(l); it != names.end()) return it->second;
  if (part.size() == 1 && std::isalnum(static_cast<unsigned char>(part[0])))
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(part[0]))));
  if (l.size() >= 2 && l.size() <= 3 && l[0] == 'f' && std::all_of(l.begin() + 1, l.end(), ::isdigit)) {
    const int n = std::stoi(l.substr(1));
    if (n >= 1 && n <= 24) return "F" + std::to_string(n);
  }
  return std::nullopt;
}

}  // namespace

Result<std::string> x_key_string(std::string_view accelerator) {
  const auto invalid = [&](std::string why) {
    return fail("invalid accelerator \"" + std::string(accelerator) + "\": " + why);
  };
  std::string modifiers;
  std::optional<std::string> the_key;
  std::size_t start = 0;
  while (start <= accelerator.size()) {
    const std::size_t plus = std::min(accelerator.find('+', start), accelerator.size());
    const std::string_view part = accelerator.substr(start, plus - start);
    start = plus + 1;
    if (part.empty()) return invalid("empty key name");
    if (auto m = modifier(lower(part))) {
      if (modifiers.find(*m) == std::string::npos) modifiers += *m;
      continue;
    }
    if (the_key) return invalid("more than one key");
    the_key = key(part);
    if (!the_key) return invalid("unknown key \"" + std::string(part) + "\"");
  }
  if (!the_key) return invalid("no key");
  return modifiers + *the_key;
}

}  // namespace shell
