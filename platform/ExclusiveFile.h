#pragma once
// A file that one opener at a time may hold: for stores that hold passwords
// and are rewritten in place (the account store). It is created when missing,
// always kept readable and writable by its owner only, and locked for the life
// of the handle, so a second opener (in this process or another) is refused.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class ExclusiveFile {
 public:
  ExclusiveFile() = default;
  ~ExclusiveFile() { Close(); }
  ExclusiveFile(const ExclusiveFile&) = delete;
  ExclusiveFile& operator=(const ExclusiveFile&) = delete;

  // Opens `nativePath` for reading and writing, creating it (mode 0600) when
  // missing; an existing file is never emptied. False when it cannot be
  // opened or another opener holds it.
  bool Open(const std::string& nativePath);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  int64_t Size() const;  // -1 when closed or unreadable
  // Exactly `size` bytes at `offset`; false on an error or a short file.
  bool ReadAt(int64_t offset, void* buffer, size_t size) const;
  bool WriteAt(int64_t offset, const void* data, size_t size);
  bool Truncate(int64_t size);

 private:
  int fd_ = -1;
};

}  // namespace platform
