/*
 * Turns an accelerator text into a list of modifiers and one X key name. The parser cuts the text
 * at each plus sign and offers every part to the modifier table first, then to the key lookup.
 * Both lookups report an unknown name as an empty optional, and only the parser words errors,
 * quoting the whole text in them. Nothing but the constant tables is kept between calls.
 */
#include "shell/core/accelerator.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace shell {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative char values, which
// non-ASCII bytes can be.
std::string lower(std::string_view s) {
  std::string out(s);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Expects a part already in lower case. Several spellings give the same Modifier, so the caller
// has to drop repeats.
std::optional<Modifier> modifier(const std::string& part) {
  static const std::map<std::string, Modifier> names = {{"commandorcontrol", Modifier::Control},
                                                        {"cmdorctrl", Modifier::Control},
                                                        {"control", Modifier::Control},
                                                        {"ctrl", Modifier::Control},
                                                        {"shift", Modifier::Shift},
                                                        {"alt", Modifier::Alt},
                                                        {"option", Modifier::Alt},
                                                        {"super", Modifier::Super},
                                                        {"meta", Modifier::Super},
                                                        {"command", Modifier::Super},
                                                        {"cmd", Modifier::Super}};
  auto it = names.find(part);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Tries the name table, then a single letter or digit, then the function keys. The lookup ignores
// case but the result has the exact X spelling: "PAGEUP" gives "Page_Up" and "n" gives "N".
std::optional<std::string> key(std::string_view part) {
  static const std::map<std::string, std::string> names = {{"enter", "Return"},
                                                           {"return", "Return"},
                                                           {"escape", "Escape"},
                                                           {"esc", "Escape"},
                                                           {"backspace", "BackSpace"},
                                                           {"delete", "Delete"},
                                                           {"tab", "Tab"},
                                                           {"space", "space"},
                                                           {"up", "Up"},
                                                           {"down", "Down"},
                                                           {"left", "Left"},
                                                           {"right", "Right"},
                                                           {"home", "Home"},
                                                           {"end", "End"},
                                                           {"pageup", "Page_Up"},
                                                           {"pagedown", "Page_Down"},
                                                           {"insert", "Insert"},
                                                           {"comma", "comma"},
                                                           {"period", "period"},
                                                           {"plus", "plus"},
                                                           {"minus", "minus"},
                                                           {"equal", "equal"},
                                                           {"=", "equal"},
                                                           {"-", "minus"},
                                                           {",", "comma"},
                                                           {".", "period"},
                                                           {"/", "slash"},
                                                           {";", "semicolon"},
                                                           {"'", "apostrophe"},
                                                           {"[", "bracketleft"},
                                                           {"]", "bracketright"},
                                                           {"\\", "backslash"},
                                                           {"`", "grave"}};
  const std::string l = lower(part);
  if (auto it = names.find(l); it != names.end()) return it->second;
  // A lone "f" ends here as the letter "F", before the function-key test.
  if (part.size() == 1 && std::isalnum(static_cast<unsigned char>(part[0])))
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(part[0]))));
  // The length limit leaves one or two digits, so std::stoi has a number to read and cannot
  // overflow. "f12" gives 12 and then "F12"; "f05" gives "F5"; "f0" and "f25" fall through as
  // unknown.
  if (l.size() >= 2 && l.size() <= 3 && l[0] == 'f' && std::all_of(l.begin() + 1, l.end(), ::isdigit)) {
    const int n = std::stoi(l.substr(1));
    if (n >= 1 && n <= 24) return "F" + std::to_string(n);
  }
  return std::nullopt;
}

}  // namespace

Result<Accelerator> parse_accelerator(std::string_view text) {
  const auto invalid = [&](std::string why) {
    return fail("invalid accelerator \"" + std::string(text) + "\": " + why);
  };
  Accelerator out;
  std::optional<std::string> the_key;
  std::size_t start = 0;
  // The comparison is <= so that a trailing plus still yields a last, empty part: in "Ctrl+" start
  // becomes 5, equal to the size, and the text is refused. An empty text is refused the same way.
  // After the last part start is size + 1, which ends the loop.
  while (start <= text.size()) {
    // With no further plus, find returns npos and min cuts it to the text's end. Since "+" is
    // always a separator, the plus key has to be written "plus"; "Ctrl++" fails on an empty part.
    const std::size_t plus = std::min(text.find('+', start), text.size());
    const std::string_view part = text.substr(start, plus - start);
    start = plus + 1;
    if (part.empty()) return invalid("empty key name");
    if (auto m = modifier(lower(part))) {
      if (std::ranges::find(out.modifiers, *m) == out.modifiers.end()) out.modifiers.push_back(*m);
      continue;
    }
    // The key may stand anywhere, so "N+Shift" parses. This test comes before the lookup, so any
    // second non-modifier part is reported here, even an unknown one.
    if (the_key) return invalid("more than one key");
    the_key = key(part);
    if (!the_key) return invalid("unknown key \"" + std::string(part) + "\"");
  }
  if (!the_key) return invalid("no key");
  out.key = std::move(*the_key);
  return out;
}

}  // namespace shell
