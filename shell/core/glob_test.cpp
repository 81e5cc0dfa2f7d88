/*
 * Runs glob_match over a table of window labels, then compares its two readings of '?' and checks
 * that url_in_scope uses the literal one.
 */
#include "shell/core/glob.hpp"

#include <gtest/gtest.h>

#include "shell/core/url_scope.hpp"

namespace shell {
namespace {

TEST(GlobMatch, WindowLabelPatterns) {
  // Some rows let '*' match nothing; "a*b*c" fails on "axxbyy" because no 'c' follows the 'b'.
  struct Case {
    const char* pattern;
    const char* label;
    bool match;
  } cases[] = {
      {"note-window-*", "note-window-abc", true},
      {"note-window-*", "note-window-", true},
      {"note-window-*", "note-windo", false},
      {"main", "main", true},
      {"main", "main2", false},
      {"main", "mai", false},
      {"*", "", true},
      {"*-memo", "quick-memo", true},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
      {"*window-*", "note-window-window-1", true},
  };
  // The message names pattern and label, since one loop covers all rows.
  for (const auto& c : cases) EXPECT_EQ(glob_match(c.pattern, c.label), c.match) << c.pattern << " ~ " << c.label;
}

// The one difference: a window-label glob reads '?' as any one character, a URL scope as the
// question mark itself (it begins an address's query).
TEST(GlobMatch, AQuestionMarkIsAnyOneCharacterInLabelsAndItselfInUrlScopes) {
  EXPECT_TRUE(glob_match("note-window-?", "note-window-1"));
  EXPECT_FALSE(glob_match("note-window-?", "note-window-1", QuestionMark::Literal));
  EXPECT_TRUE(glob_match("note-window-?", "note-window-?", QuestionMark::Literal));

  const std::vector<nlohmann::json> allow = {{{"url", "mailto:help?subject=*"}}};
  EXPECT_TRUE(url_in_scope("mailto:help?subject=crash", allow, {}));
  // Here '-' stands where the pattern has '?'. Under AnyOne this address would match too, so the
  // refusal shows which reading is in use.
  EXPECT_FALSE(url_in_scope("mailto:help-subject=crash", allow, {}));
}

}  // namespace
}  // namespace shell
