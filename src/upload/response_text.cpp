/*
 * Turns a response body into UTF-8 text. The encoding is the charset of the Content-Type when the
 * table knows its label, else UTF-8, and a byte-order mark at the start of the body overrides
 * either. iconv then converts the bytes piece by piece; malformed input is replaced instead of
 * failing the call, so callers get a string and no error.
 */
#include "src/upload/response_text.hpp"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <optional>
#include <string_view>

#include "src/upload/media_type.hpp"

namespace quilvane {
namespace {

// U+FFFD already encoded as UTF-8, the output encoding, so it can be appended between converted
// pieces.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Labels are compared with lower-cased text, so they must be written in lower case here. An
// initializer_list doesn't own its elements; these stay valid because they are written inside the
// static table's own initializer.
struct Encoding {
  const char* iconv_name;
  std::initializer_list<std::string_view> labels;
};

// The encodings of the Encoding Standard that decode text, by their labels.
const std::array<Encoding, 36>& encodings() {
  // Several labels lead to a wider encoding than they name: "latin1" and "ascii" to CP1252,
  // "gb2312" and "gbk" to GB18030. The array size must follow the number of entries: too many
  // don't compile, and too few leave entries without a name or labels.
  static const std::array<Encoding, 36> table = {{
      {"UTF-8", {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8"}},
      {"IBM866", {"866", "cp866", "csibm866", "ibm866"}},
      {"ISO-8859-2",
       {"csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2", "l2", "latin2"}},
      {"ISO-8859-3",
       {"csisolatin3", "iso-8859-3", "iso-ir-109", "iso8859-3", "iso88593", "iso_8859-3", "l3", "latin3"}},
      {"ISO-8859-4",
       {"csisolatin4", "iso-8859-4", "iso-ir-110", "iso8859-4", "iso88594", "iso_8859-4", "l4", "latin4"}},
      {"ISO-8859-5",
       {"csisolatincyrillic", "cyrillic", "iso-8859-5", "iso-ir-144", "iso8859-5", "iso88595", "iso_8859-5"}},
      {"ISO-8859-6",
       {"arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic", "ecma-114", "iso-8859-6",
        "iso-8859-6-e", "iso-8859-6-i", "iso-ir-127", "iso8859-6", "iso88596", "iso_8859-6"}},
      {"ISO-8859-7",
       {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-8859-7", "iso-ir-126", "iso8859-7",
        "iso88597", "iso_8859-7", "sun_eu_greek"}},
      {"ISO-8859-8",
       {"csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8", "iso-8859-8-e", "iso-ir-138", "iso8859-8",
        "iso88598", "iso_8859-8", "visual", "csiso88598i", "iso-8859-8-i", "logical"}},
      {"ISO-8859-10", {"csisolatin6", "iso-8859-10", "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6"}},
      {"ISO-8859-13", {"iso-8859-13", "iso8859-13", "iso885913"}},
      {"ISO-8859-14", {"iso-8859-14", "iso8859-14", "iso885914"}},
      {"ISO-8859-15", {"csisolatin9", "iso-8859-15", "iso8859-15", "iso885915", "iso_8859-15", "l9"}},
      {"ISO-8859-16", {"iso-8859-16"}},
      {"KOI8-R", {"cskoi8r", "koi", "koi8", "koi8-r", "koi8_r"}},
      {"KOI8-U", {"koi8-ru", "koi8-u"}},
      {"MACINTOSH", {"csmacintosh", "mac", "macintosh", "x-mac-roman"}},
      {"CP874", {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620", "windows-874"}},
      {"CP1250", {"cp1250", "windows-1250", "x-cp1250"}},
      {"CP1251", {"cp1251", "windows-1251", "x-cp1251"}},
      {"CP1252",
       {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1", "iso-ir-100", "iso8859-1",
        "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1", "us-ascii", "windows-1252", "x-cp1252"}},
      {"CP1253", {"cp1253", "windows-1253", "x-cp1253"}},
      {"CP1254",
       {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9", "iso88599", "iso_8859-9", "l5", "latin5",
        "windows-1254", "x-cp1254"}},
      {"CP1255", {"cp1255", "windows-1255", "x-cp1255"}},
      {"CP1256", {"cp1256", "windows-1256", "x-cp1256"}},
      {"CP1257", {"cp1257", "windows-1257", "x-cp1257"}},
      {"CP1258", {"cp1258", "windows-1258", "x-cp1258"}},
      {"MAC-CYRILLIC", {"x-mac-cyrillic", "x-mac-ukrainian"}},
      {"GB18030",
       {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk", "iso-ir-58", "x-gbk",
        "gb18030"}},
      {"BIG5-HKSCS", {"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5"}},
      {"EUC-JP", {"cseucpkdfmtjapanese", "euc-jp", "x-euc-jp"}},
      {"ISO-2022-JP", {"csiso2022jp", "iso-2022-jp"}},
      {"SHIFT_JIS", {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "shift_jis", "sjis", "windows-31j", "x-sjis"}},
      {"CP949",
       {"cseuckr", "csksc56011987", "euc-kr", "iso-ir-149", "korean", "ks_c_5601-1987", "ks_c_5601-1989", "ksc5601",
        "ksc_5601", "windows-949"}},
      {"UTF-16BE", {"unicodefffe", "utf-16be"}},
      {"UTF-16LE", {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le"}},
  }};
  return table;
}

// Lower-cases as well as trims, so " GBK " becomes "gbk"; the label lookup and the header name
// test both rely on that. The casts to unsigned char matter because isspace is undefined for
// negative values.
std::string trim_ascii(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The result points to a string literal in the table, so nobody frees it. An unknown label gives
// nullptr, which leads to UTF-8 in response_text.
const char* encoding_of_label(std::string_view label) {
  const std::string key = trim_ascii(label);
  for (const auto& e : encodings())
    if (std::find(e.labels.begin(), e.labels.end(), key) != e.labels.end()) return e.iconv_name;
  return nullptr;
}

// The charset the Content-Type names, when the header is printable ASCII and parses.
const char* declared_encoding(const shell::HttpHeaders& headers) {
  // Only the first Content-Type header counts, even when it turns out to be unusable and another
  // follows.
  const auto it = std::find_if(headers.begin(), headers.end(),
                               [](const shell::HttpHeader& h) { return trim_ascii(h.name) == "content-type"; });
  if (it == headers.end()) return nullptr;
  // One control or non-ASCII byte anywhere discards the whole header: "text/plain; charset=gbk"
  // followed by the byte 0x01 counts as no charset at all.
  if (!std::all_of(it->value.begin(), it->value.end(),
                   [](unsigned char c) { return c == '\t' || (c >= 32 && c < 127); }))
    return nullptr;
  const auto type = parse_media_type(it->value);
  if (!type) return nullptr;
  const auto charset = type->param("charset");
  return charset ? encoding_of_label(*charset) : nullptr;
}

// Decodes with iconv; an invalid sequence becomes one U+FFFD and decoding goes on after its first
// byte; a sequence cut off at the end becomes one U+FFFD.
std::string decode(const char* encoding, std::span<const std::uint8_t> bytes) {
  iconv_t cd = iconv_open("UTF-8", encoding);
  // When iconv doesn't offer the encoding, the bytes come back unconverted, so the result may not
  // be valid UTF-8.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes.begin(), bytes.end());
  std::string out;
  std::array<char, 4096> buffer{};
  // iconv's signature wants a non-const pointer although it only reads the input.
  char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
  std::size_t in_left = bytes.size();
  // iconv moves the input pointer and count past what it has converted, so each round goes on
  // where the last one stopped, with the output buffer empty again.
  while (in_left > 0) {
    char* o = buffer.data();
    std::size_t o_left = buffer.size();
    const std::size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    // Appended before the result is looked at, because the text converted ahead of a bad sequence
    // must come before its replacement.
    out.append(buffer.data(), o);
    // E2BIG only means that the output buffer is full; the next round carries on with the
    // remaining input.
    if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    out += kReplacement;
    if (errno == EINVAL) break;  // cut off at the end: one replacement for the rest
    // Stepping over one byte keeps the loop moving. In "a", 0xFF, "z" the 0xFF is replaced and
    // decoding resumes at "z".
    ++in, --in_left;
    // Returns the converter to its initial state, so that a shift state from before the bad byte
    // doesn't affect what follows.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* o = buffer.data();
  std::size_t o_left = buffer.size();
  // Null input asks iconv to write out anything it still holds; some decoders keep a character
  // back until they have seen the next one.
  iconv(cd, nullptr, nullptr, &o, &o_left);
  out.append(buffer.data(), o);
  iconv_close(cd);
  return out;
}

}  // namespace

std::string response_text(const shell::HttpHeaders& headers, std::span<const std::uint8_t> body) {
  const char* encoding = declared_encoding(headers);
  if (!encoding) encoding = "UTF-8";
  // The size is compared first, so a body shorter than the mark is never read past its end.
  auto starts = [&](std::initializer_list<std::uint8_t> bom) {
    return body.size() >= bom.size() && std::equal(bom.begin(), bom.end(), body.begin());
  };
  // Cutting the mark off keeps it from appearing as U+FEFF at the start of the text. The three
  // marks begin with different bytes, so at most one can match.
  if (starts({0xEF, 0xBB, 0xBF})) encoding = "UTF-8", body = body.subspan(3);
  else if (starts({0xFF, 0xFE})) encoding = "UTF-16LE", body = body.subspan(2);
  else if (starts({0xFE, 0xFF})) encoding = "UTF-16BE", body = body.subspan(2);
  return decode(encoding, body);
}

}  // namespace quilvane
