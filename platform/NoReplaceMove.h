#pragma once
// Renaming POSIX paths without ever replacing an existing destination.
namespace platform {

// 0 on success, otherwise the errno (EEXIST when the destination exists).
// Uses renameat2(RENAME_NOREPLACE); on a file system that lacks it, falls back
// to MoveByLinkNoReplace.
int MoveNoReplace(const char* from, const char* to);

// The fallback: a hard link and an unlink for anything but a folder (link()
// never replaces either); a folder, or a file system without hard links, gets
// an existence check followed by rename().
int MoveByLinkNoReplace(const char* from, const char* to);

}  // namespace platform
