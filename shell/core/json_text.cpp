#include "shell/core/json_text.hpp"

#include <simdjson.h>

namespace shell {
namespace {

std::string too_deep() { return "nesting deeper than " + std::to_string(kJsonNestingLimit) + " levels"; }

// Recursive, but never deeper than the fast reader's own depth limit.
nlohmann::json convert(simdjson::dom::element e) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::OBJECT: {
      auto out = nlohmann::json::object();
      // As with any reader here, a repeated key keeps its last value.
      for (auto [key, value] : simdjson::dom::object(e)) out[std::string(key)] = convert(value);
      return out;
    }
    case element_type::ARRAY: {
      auto out = nlohmann::json::array();
      for (auto item : simdjson::dom::array(e)) out.push_back(convert(item));
      return out;
    }
    case element_type::STRING:
      return std::string(std::string_view(e));
    case element_type::INT64:
      return int64_t(e);
    case element_type::UINT64:
      return uint64_t(e);
    case element_type::DOUBLE:
      return double(e);
    case element_type::BOOL:
      return bool(e);
    case element_type::NULL_VALUE:
      return nullptr;
  }
  return nullptr;
}

// The general reader keeps its own stack on the heap; the callback refuses what nests too deep.
std::expected<nlohmann::json, std::string> read_slowly(std::string_view text) {
  bool deep = false;
  auto guard = [&deep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens =
        event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
    // `depth` counts the arrays and objects around the one that opens.
    if (opens && static_cast<std::size_t>(depth) >= kJsonNestingLimit) deep = true;
    return !deep;
  };
  auto value = nlohmann::json::parse(text, guard, false);
  if (deep) return std::unexpected(too_deep());
  if (value.is_discarded()) return std::unexpected("not JSON");
  return value;
}

}  // namespace

std::expected<nlohmann::json, std::string> read_json(std::string_view text) {
  thread_local simdjson::dom::parser parser;
  // The fast reader counts the document itself as one level.
  constexpr std::size_t kFastDepth = kJsonNestingLimit + 1;
  if (parser.max_depth() != kFastDepth && parser.allocate(simdjson::SIMDJSON_PADDING, kFastDepth) != simdjson::SUCCESS)
    return read_slowly(text);
  simdjson::dom::element root;
  const auto error = parser.parse(simdjson::padded_string(text)).get(root);
  if (error == simdjson::SUCCESS) return convert(root);
  if (error == simdjson::DEPTH_ERROR) return std::unexpected(too_deep());
  // What the fast reader refuses but JSON allows (integers beyond 64 bits) takes the general reader.
  return read_slowly(text);
}

}  // namespace shell
