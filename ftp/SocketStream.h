#pragma once
// The byte stream over the control socket, shared by the reply reader and the
// command writer.
#include <string_view>

#include "ftp/ByteSource.h"
#include "ftp/CFixedSocket.h"

namespace tallow {

class SocketStream : public ByteSource {
 public:
  explicit SocketStream(CFixedSocket& socket) : socket_(socket) {}

  ReadResult Read(char* buffer, size_t capacity) override;
  // Sends every byte; false on a socket failure.
  bool WriteAll(std::string_view bytes);

 private:
  CFixedSocket& socket_;
};

}  // namespace tallow
