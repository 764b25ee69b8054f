#pragma once
// Sends file contents to a connected socket inside the kernel (sendfile), so
// an upload does not copy every byte through user space. Some files refuse
// it (a file system without the support); the caller then reads and sends
// the bytes itself.
#include <cstddef>
#include <cstdint>

namespace platform {

class FileHandle;
class Socket;

enum class FileSendStatus {
  Done,        // `count` bytes went out (0: the file ends at the offset)
  WouldBlock,  // the socket takes nothing right now; wait until it is writable
  Refused,     // this file cannot be sent this way; nothing was sent
  Failed,      // a socket or file error; `error` holds its errno
};

struct FileSendResult {
  FileSendStatus status;
  size_t count = 0;
  int error = 0;
};

// Sends up to `count` bytes of `file`, starting at `offset`, to `socket`. The
// file's own position does not move. A peer that has gone away is a Failed
// result (EPIPE), never SIGPIPE.
FileSendResult SendFileBytes(const FileHandle& file, int64_t offset, size_t count,
                             const Socket& socket);

// For tests: while set, every SendFileBytes is Refused, as on a file system
// that cannot send from its files.
void RefuseFileSendForTesting(bool refuse);

// Gives this file's code the descriptors of FileHandle and Socket, which keep
// them to themselves otherwise.
struct FileSendAccess;

}  // namespace platform
