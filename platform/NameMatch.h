#pragma once
// File-name wild cards: "*" matches any run of characters (also none), "?"
// exactly one character; "*.*" matches every name, with or without a dot.
// Letters A-Z compare without regard to case, as the program's users expect
// of a file-name search; other characters compare exactly. A character is one
// UTF-8 sequence; a byte that is not valid UTF-8 counts as one character.
#include <string_view>

namespace platform {

bool HasWildcards(std::string_view pattern);
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace platform
