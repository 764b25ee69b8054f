/*
 * Adapts CFixedSocket to ByteSource: a positive Receive count is data, zero is an orderly close,
 * and a negative one is sorted by the socket's failure() into timeout, cancel or failure; WriteAll
 * succeeds only when Send reports every byte sent.
 */
#include "ftp/SocketStream.h"

namespace tallow {

ReadResult SocketStream::Read(char* buffer, size_t capacity) {
  std::ptrdiff_t got = socket_.Receive(buffer, capacity);
  if (got > 0) return {ReadResult::Status::Data, static_cast<size_t>(got)};
  if (got == 0) return {ReadResult::Status::Closed};
  if (socket_.failure() == CFixedSocket::Failure::TimedOut) return {ReadResult::Status::TimedOut};
  if (socket_.failure() == CFixedSocket::Failure::Cancelled) return {ReadResult::Status::Cancelled};
  return {ReadResult::Status::Failed};
}

bool SocketStream::WriteAll(std::string_view bytes) {
  return socket_.Send(bytes.data(), bytes.size()) == static_cast<std::ptrdiff_t>(bytes.size());
}

}  // namespace tallow
