// The QR view's page script and its background colour, and the size refusal's numbers.
#include "src/lib/sign_in/embed_page_script.hpp"

#include <gtest/gtest.h>

#include "src/lib/sign_in/wechat_embed.hpp"

namespace quilvane::sign_in {
namespace {

// The search resumes one character after each hit, so overlapping matches count too.
std::size_t count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(EmbedBackgroundColor, KeepsWhatCannotLeaveTheStringLiteral) {
  // The filter drops single characters and does not parse colours: "red'; alert(1); '" loses its
  // quotes and semicolons and remains as "red alert(1) ", no colour but still inside the string.
  // Both bytes of the accented letter are dropped, leaving "rd".
  struct Case {
    const char* given;
    const char* kept;
  } cases[] = {
      {"oklch(0.18 0.004 60)", "oklch(0.18 0.004 60)"},
      {"rgba(10, 20, 30, 0.5)", "rgba(10, 20, 30, 0.5)"},
      {"#1A2b3c", "#1A2b3c"},
      {"hsl(120 50% 50% / 80%)", "hsl(120 50% 50% / 80%)"},
      {"var(--bg_1)", "var(--bg_1)"},
      {"", "#ffffff"},
      {"'\";;\"'", "#ffffff"},
      {"red'; alert(1); '", "red alert(1) "},
      {"</script><b>", "/scriptb"},
      {"\\u0027blue\ncolor:green{}", "u0027bluecolorgreen"},
      {"r\xC3\xA9"
       "d",
       "rd"},
  };
  for (const auto& c : cases) EXPECT_EQ(embed_background_color(c.given), c.kept) << c.given;
}

TEST(BuildEmbedPageScript, PutsTheColourInPlaceOfTheOnePlaceholder) {
  EXPECT_EQ(count(kEmbedPageScriptTemplate, "__BG__"), 1u);
  // Checks the quotes around the placeholder as well, because the filter's promise holds only
  // inside such a string.
  EXPECT_EQ(count(kEmbedPageScriptTemplate, "var BG = '__BG__';"), 1u);
  const std::string script = build_embed_page_script("rgb(1, 2, 3)'");
  EXPECT_EQ(count(script, "__BG__"), 0u);
  EXPECT_EQ(count(script, "var BG = 'rgb(1, 2, 3)';"), 1u);
  // "__BG__" has 6 characters and "rgb(1, 2, 3)" has 12; the quote at the end of the given colour
  // was filtered out.
  EXPECT_EQ(script.size(), kEmbedPageScriptTemplate.size() - 6 + 12);
  EXPECT_TRUE(script.starts_with("(function () {")) << script.substr(0, 20);
}

// Sizes are written with the fewest digits that still name the same double and without an
// exponent, so 1e-7 becomes 0.0000001.
TEST(EmbedSizeText, ShortestPlainDecimals) {
  EXPECT_EQ(embed_size_text(7.5, 200), "7.5x200");
  EXPECT_EQ(embed_size_text(0, 0), "0x0");
  EXPECT_EQ(embed_size_text(8, 7.999999999999999), "8x7.999999999999999");
  EXPECT_EQ(embed_size_text(0.1, -3), "0.1x-3");
  EXPECT_EQ(embed_size_text(1e-7, 1e21), "0.0000001x1000000000000000000000");
}

}  // namespace
}  // namespace quilvane::sign_in
