#pragma once
// What the remote directory model needs of the FTP session, which lives in a
// layer above it: commands on the control connection, the listing of the
// server's working folder over a data connection, the listing parser with its
// session-long state, and the application flags every exchange shares.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tallow {

class CBrindleApp;
class ListingParser;

// Receives the bytes of a listing as they arrive.
class ListingSink {
 public:
  virtual ~ListingSink() = default;
  // False when the bytes cannot be stored; the listing then fails.
  virtual bool Append(const char* bytes, size_t count) = 0;
};

class RemoteServer {
 public:
  virtual ~RemoteServer() = default;
  // Sends `text` (nothing when empty) and reads the reply; true on a class 2 reply.
  virtual bool Command(const std::string& text) = 0;
  // The last reply line, or the text of the last error.
  virtual const std::string& LastMessage() const = 0;
  // The code of the last reply; 0 when the last exchange brought none (an
  // error text never starts with a digit).
  virtual int LastReplyCode() const {
    const std::string& text = LastMessage();
    int code = 0;
    for (size_t i = 0; i < text.size() && i < 3 && text[i] >= '0' && text[i] <= '9'; ++i) {
      code = code * 10 + (text[i] - '0');
    }
    return code;
  }
  // Lists the server's working folder into `sink`: the number of bytes
  // appended, or -1 on failure.
  virtual int64_t ListWorkingFolder(ListingSink& sink) = 0;
  // The parser that reads times out of this server's listing lines.
  virtual ListingParser& listingParser() = 0;
  // The application whose `ftpBusy` flag and cancel token the exchanges use.
  virtual CBrindleApp& app() = 0;
};

}  // namespace tallow
