#pragma once
// Small path and text helpers that many parts of the program share. Local
// paths are device paths ("\" separators); remote paths use "/".
#include <span>
#include <string>
#include <string_view>

namespace tallow {

struct RemotePathParts {
  std::string folder;
  std::string name;
};

// Splits at the last "\" or, when there is none, at the last "/". A path
// without a separator is all name; a separator in front gives an empty
// folder: "/pub/a.txt" -> "/pub" + "a.txt", "/a.txt" -> "" + "a.txt",
// "a\b/c" -> "a" + "b/c".
RemotePathParts SplitRemotePath(std::string_view path);

// Deletes the local folder tree: every file that can be deleted (read-only
// files stay), every subfolder the same way, then the folder itself. True
// when the folder was removed. The device root and paths that are not
// folders (a symbolic link to one included) are refused untouched.
bool DeleteLocalTree(std::string_view folder);

// Copies the contents of a local file to a destination that is created or
// emptied. False when either cannot be opened, on any read or write error,
// and when both paths name the same file (which would otherwise be emptied).
bool CopyLocalFile(std::string_view source, std::string_view destination);

// Upper-cases a to z (C locale) in place, up to the terminating zero.
char* UpperAscii(char* text);
// Upper-cases a to z in place over a counted buffer, zero bytes included.
void UpperAscii(std::span<char> bytes);

}  // namespace tallow
