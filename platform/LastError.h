#pragma once
// The reason for the last failed file call of this thread, kept so that a
// caller can show the system's text for it after the call has returned.
#include <string>

namespace platform {

// errno of the last failed file operation of this thread (0 when none failed).
int LastError();
// The system's text for LastError(), e.g. "Permission denied"; empty when 0.
std::string LastErrorText();

// Records `error` for LastError(); file operations call it on failure.
void SetLastError(int error);

}  // namespace platform
