#pragma once
// The licence agreement shown before setup goes on: the bytes of "EULA.txt"
// in the setup folder, made into text for the agreement box.
#include <optional>
#include <string>
#include <string_view>

namespace setup {

inline constexpr const char* kAgreementFileName = "EULA.txt";

// The whole agreement file of `setupFolder` as display text, however long it
// is; nothing when the file is missing or cannot be read.
std::optional<std::string> LoadAgreementText(const std::string& setupFolder);

// File bytes as UTF-8 display text. Valid UTF-8 is kept; anything else is
// taken as Latin-1, so every byte shows as some character and none is lost.
// Line ends (CR LF, CR) become LF, and zero bytes, which a text box cannot
// hold, are left out.
std::string DecodeAgreementText(std::string_view bytes);

}  // namespace setup
