#pragma once
// Opening a file as the desktop does on a double click: with the default
// application for its type, through GIO. The program does not wait for it.
#include <string>

namespace platform {

// Opens the file at `devicePath`. False, with the desktop's reason in
// `error` when given, when no application could be started for it.
bool OpenWithDefaultApplication(const std::string& devicePath, std::string* error = nullptr);

}  // namespace platform
