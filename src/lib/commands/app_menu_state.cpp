/*
 * Turns the JSON form of the menu model into AppMenuState. The reader at the end opens the outer
 * record and hands its list to read_nodes, which calls read_node for each item; read_node in turn
 * calls read_nodes one level deeper for the item's own list. The field readers take a pointer that
 * is null for a missing field and then leave the output at its default. A wrong JSON type gives a
 * cause as text, which is passed up unchanged and ends the decoding.
 */
#include "src/lib/commands/app_menu_state.hpp"

#include <fmt/format.h>
#include <array>

namespace quilvane {
namespace {

using nlohmann::json;
using Cause = std::string;

// The fields of one record, by name from an object or by position from an array.
class Fields {
 public:
  static std::expected<Fields, Cause> of(const json& v, std::string_view record, std::size_t count) {
    // Only a surplus is refused. A shorter array passes and its tail counts as missing, so three
    // values do for a nine-field MenuNode while ten reject.
    if (v.is_array() && v.size() > count)
      return std::unexpected(fmt::format("invalid length {}, expected fewer elements in array", v.size()));
    if (!v.is_object() && !v.is_array()) return std::unexpected(shell::mismatch(v, fmt::format("struct {}", record)));
    return Fields(v);
  }
  // Null when the field is missing.
  const json* get(std::size_t index, const char* name) const {
    if (v_->is_array()) return index < v_->size() ? &(*v_)[index] : nullptr;
    const auto it = v_->find(name);
    return it == v_->end() ? nullptr : &*it;
  }

 private:
  explicit Fields(const json& v) : v_(&v) {}
  // Borrowed, so the JSON value must outlive this object.
  const json* v_;
};

std::expected<void, Cause> read_text(const json* v, std::string& out) {
  if (!v) return {};
  if (!v->is_string()) return std::unexpected(shell::mismatch(*v, "a string"));
  out = v->get<std::string>();
  return {};
}

// Null reads the same as missing here, whereas read_text and read_flag refuse it.
std::expected<void, Cause> read_optional_text(const json* v, std::optional<std::string>& out) {
  if (!v || v->is_null()) return {};
  if (!v->is_string()) return std::unexpected(shell::mismatch(*v, "a string"));
  out = v->get<std::string>();
  return {};
}

std::expected<void, Cause> read_flag(const json* v, bool& out) {
  if (!v) return {};
  if (!v->is_boolean()) return std::unexpected(shell::mismatch(*v, "a boolean"));
  out = v->get<bool>();
  return {};
}

std::expected<void, Cause> read_optional_flag(const json* v, std::optional<bool>& out) {
  if (!v || v->is_null()) return {};
  bool b = false;
  if (auto r = read_flag(v, b); !r) return r;
  out = b;
  return {};
}

// Menus nest a few levels; the bound keeps a hostile model from exhausting the stack.
constexpr std::size_t kMenuNestingLimit = 32;

// Declared ahead because read_nodes and read_node call each other.
std::expected<MenuNode, Cause> read_node(const json& v, std::size_t level);

// The menus at `level` (1 for the menu bar's own).
std::expected<void, Cause> read_nodes(const json* v, std::vector<MenuNode>& out, std::size_t level) {
  if (!v) return {};
  if (!v->is_array()) return std::unexpected(shell::mismatch(*v, "a sequence"));
  // An empty list one level past the bound still passes: an item at level 32 may carry an empty
  // `sub`, which is read as level 33, but a single entry in it rejects.
  if (level > kMenuNestingLimit && !v->empty())
    return std::unexpected(fmt::format("menus nest deeper than {} levels", kMenuNestingLimit));
  for (const auto& item : *v) {
    auto node = read_node(item, level);
    if (!node) return std::unexpected(node.error());
    out.push_back(std::move(*node));
  }
  return {};
}

std::expected<MenuNode, Cause> read_node(const json& v, std::size_t level) {
  auto fields = Fields::of(v, "MenuNode", 9);
  if (!fields) return std::unexpected(fields.error());
  MenuNode n;
  // All nine readers run in this order, even after one has failed, and the loop below then reports
  // the earliest failure. The indexes define the array form, so a new field needs its own index
  // here and a higher count in the call to Fields::of.
  const std::array<std::expected<void, Cause>, 9> steps = {
      read_text(fields->get(0, "id"), n.id),
      read_text(fields->get(1, "label"), n.label),
      read_optional_text(fields->get(2, "role"), n.role),
      read_optional_text(fields->get(3, "action"), n.action),
      read_optional_text(fields->get(4, "scope"), n.scope),
      read_optional_text(fields->get(5, "accelerator"), n.accelerator),
      read_optional_flag(fields->get(6, "enabled"), n.enabled),
      read_flag(fields->get(7, "checked"), n.checked),
      read_nodes(fields->get(8, "sub"), n.sub, level + 1),
  };
  for (const auto& s : steps) {
    if (!s) return std::unexpected(s.error());
  }
  return n;
}

}  // namespace
}  // namespace quilvane

std::expected<quilvane::AppMenuState, std::string> shell::ArgKind<quilvane::AppMenuState>::read(
    const nlohmann::json& v) {
  auto fields = quilvane::Fields::of(v, "AppMenuState", 1);
  if (!fields) return std::unexpected(fields.error());
  quilvane::AppMenuState state;
  if (auto r = quilvane::read_nodes(fields->get(0, "menus"), state.menus, 1); !r) return std::unexpected(r.error());
  return state;
}
