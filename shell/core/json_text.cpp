#include "shell/core/json_text.hpp"

#include <simdjson.h>

namespace shell {
namespace {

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
    case element_type::STRING: return std::string(std::string_view(e));
    case element_type::INT64: return int64_t(e);
    case element_type::UINT64: return uint64_t(e);
    case element_type::DOUBLE: return double(e);
    case element_type::BOOL: return bool(e);
    case element_type::NULL_VALUE: return nullptr;
  }
  return nullptr;
}

}  // namespace

std::optional<nlohmann::json> parse_json(std::string_view text) {
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(simdjson::padded_string(text)).get(root) == simdjson::SUCCESS) return convert(root);
  // What the fast reader refuses but JSON allows (integers beyond 64 bits) takes the general reader.
  auto slow = nlohmann::json::parse(text, nullptr, false);
  if (slow.is_discarded()) return std::nullopt;
  return slow;
}

}  // namespace shell
