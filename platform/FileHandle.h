#pragma once
// An open file with 64-bit offsets, for the code that reads and writes file
// contents (transfers, local copies, the job file). Failures are reported by
// the return values and error(); nothing throws. Closes itself when destroyed.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class FileHandle {
 public:
  enum class Mode {
    Read,    // an existing file, from its start
    Write,   // created, or emptied when it exists
    Append,  // created, or kept as it is; positioned at its end
    Update,  // read and write; created, or kept as it is; positioned at its start
  };

  FileHandle() = default;
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Opens a device path; false when it cannot be opened. Only regular files
  // open (not folders, FIFOs or devices), and a file whose read-only
  // attribute is set cannot be written.
  bool Open(std::string_view devicePath, Mode mode);
  bool IsOpen() const { return fd_ >= 0; }

  // Up to `size` bytes from the current position: the count read, 0 at the
  // end of the file, -1 on an error.
  int64_t Read(void* buffer, size_t size);
  // All of `size` bytes at the current position, or false.
  bool Write(const void* data, size_t size);

  bool Seek(int64_t offset);  // from the start of the file
  bool SeekToEnd();
  int64_t Position() const;  // -1 on an error
  int64_t Size() const;      // -1 on an error
  bool Truncate(int64_t size);

  // Closes the file; false when the system reports a failure at closing
  // (the last data may not have been written).
  bool Close();

  // errno of this handle's last failure (0 when none).
  int error() const { return error_; }

 private:
  bool Fail(int error);
  bool FailAndClose(int error);

  int fd_ = -1;
  int error_ = 0;
};

}  // namespace platform
