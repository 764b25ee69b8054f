#include <gtest/gtest.h>

#include "platform/NameMatch.h"

namespace {

TEST(NameMatchTest, WildcardsFollowTheFileNameRules) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"readme", "*.*", true},  // "*.*" is every name, with or without a dot
      {"a.txt", "*.*", true},
      {"", "*", true},
      {"a.txt", "*.txt", true},
      {"a.txt.bak", "*.txt", false},
      {"A.TXT", "*.txt", true},  // letters ignore case
      {"a.txt", "A.*", true},
      {"txt", "*.txt", false},
      {".txt", "*.txt", true},
      {"ab", "?", false},
      {"a", "?", true},
      {"", "?", false},
      {"caf\xc3\xa9", "caf?", true},  // "?" is one character, not one byte
      {"caf\xe9", "caf?", true},      // a byte that is not UTF-8 is one character
      {"caf\xc3\xa9", "caf??", false},
      {"\xc3\xa9t\xc3\xa9", "*t*", true},
      {"\xc3\x89T\xc3\x89", "\xc3\xa9t\xc3\xa9", false},  // only A-Z fold
      {"aXbXc", "a*b*c", true},
      {"abcbd", "a*b?", true},  // needs the star to give back characters
      {"abcbd", "a*bc", false},
      {"x", "x**", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::MatchesPattern(c.name, c.pattern), c.matches)
        << "name '" << c.name << "' pattern '" << c.pattern << "'";
  }
}

TEST(NameMatchTest, OnlyStarAndQuestionMarkAreWildcards) {
  EXPECT_TRUE(platform::HasWildcards("*.txt"));
  EXPECT_TRUE(platform::HasWildcards("a?"));
  EXPECT_FALSE(platform::HasWildcards("[a].txt"));
  EXPECT_FALSE(platform::MatchesPattern("a.txt", "[a].txt"));
}

}  // namespace
