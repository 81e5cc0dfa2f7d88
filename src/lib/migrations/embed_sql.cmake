# cmake -DOUT=<header> -DFILES=<a|b|...> -P embed_sql.cmake
# Writes a header holding each NNNN_<name>.sql file's bytes, exactly, with its version number.
string(REPLACE "|" ";" FILES "${FILES}")
set(_body "")
set(_table "")
set(_i 0)
foreach(_f IN LISTS FILES)
  get_filename_component(_name "${_f}" NAME)
  if(NOT _name MATCHES "^([0-9]+)_.*\\.sql$")
    message(FATAL_ERROR "migration file without a version prefix: ${_name}")
  endif()
  string(REGEX REPLACE "^0+" "" _version "${CMAKE_MATCH_1}")
  file(READ "${_f}" _hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(APPEND _body "inline constexpr char kSql${_i}[] = {${_bytes}0};\n")
  string(APPEND _table "    {${_version}, std::string_view(kSql${_i}, sizeof kSql${_i} - 1)},\n")
  math(EXPR _i "${_i} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated at build from src/lib/migrations/*.sql; do not edit.
#pragma once
#include <cstdint>
#include <string_view>

namespace quilvane::migrations_sql {

struct File {
  std::int64_t version;
  std::string_view sql;
};

${_body}
inline constexpr File kFiles[] = {
${_table}};

}  // namespace quilvane::migrations_sql
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
