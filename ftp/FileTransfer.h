#pragma once
// One file's trip between the device and the server: a download (RETR) or an
// upload (STOR), binary, over a data connection (DataChannel), with
// resumption (REST) and the "Only If Newer" test. Both directions are one
// routine: the source is read block by block and written to the destination.
// The Transfer window runs a job's files through one FileTransfer and shows
// the TransferProgress it counts into; "Stop" (the application's cancel
// token) ends a transfer within a moment, keeping what a download wrote.
//
// Remote paths are absolute with "/" separators, as the remote directory model
// gives them; local paths are device paths. None of these operations shows a
// message: a failure leaves its reason in the session's lastMessage.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ftp/DataChannel.h"
#include "ftp/FtpSession.h"
#include "ftp/TransferProgress.h"
#include "platform/FileHandle.h"

namespace tallow {

enum class TransferResult {
  Failed = 0,
  Moved = 1,
  DestinationNewer = -2,  // not moved: "Only If Newer" and the destination is newer
};

class FileTransfer {
 public:
  // Data moves in blocks of this size: few system calls per megabyte.
  static constexpr size_t kBlockSize = size_t{1} << 20;

  FileTransfer(FtpSession& session, TransferProgress& progress)
      : session_(session), progress_(progress) {}

  // onlyIfNewer: nothing moves when the device file exists and was last
  // written later than the time the server lists for the remote file.
  // resume: when the device file is shorter than the remote file, only the
  // rest is fetched and appended, and the session's downloadTotal shrinks by
  // the part already there.
  TransferResult Download(const std::string& remotePath, const std::string& localPath, bool resume,
                          bool onlyIfNewer);

  // onlyIfNewer: nothing moves when the device file was last written earlier
  // than the time the server lists for the remote file (equal times upload).
  // resume: when the remote file is shorter than the device file, only the
  // rest is sent, and the session's uploadTotal shrinks by the part already there.
  TransferResult Upload(const std::string& remotePath, const std::string& localPath, bool resume,
                        bool onlyIfNewer);

  // Moves one file. An `offset` above 0 asks the server to start there (REST,
  // sent right before RETR or STOR): a download then keeps the first `offset`
  // bytes of the device file and appends the rest, an upload reads the device
  // file from `offset`. When the server refuses, the whole file moves. True
  // when every byte moved and the server confirmed the transfer. A download
  // that breaks off or is cancelled keeps what it wrote, so it can be resumed.
  bool TransferFile(const std::string& remotePath, const std::string& localPath, bool download,
                    int64_t offset);

 private:
  using Direction = TransferProgress::Direction;
  enum class DataOutcome { Completed, Cancelled, FileError, ConnectionLost };

  // Download and Upload: the destination is the device file for a download
  // and the remote file for an upload.
  TransferResult Move(Direction direction, const std::string& remotePath,
                      const std::string& localPath, bool resume, bool onlyIfNewer);
  // Block by block until the end of the data, a failure or Stop. Progress
  // and the Stop check come at least once per block.
  DataOutcome MoveData(DataChannel& channel, platform::FileHandle& file, Direction direction);
  // An upload read into the block and sent from there.
  DataOutcome SendBlocks(DataChannel& channel, platform::FileHandle& file);
  // A download: what arrives is gathered into whole blocks, each written to
  // the file with one call.
  DataOutcome ReceiveBlocks(DataChannel& channel, platform::FileHandle& file);

  FtpSession& session_;
  TransferProgress& progress_;
  std::vector<char> block_;
};

}  // namespace tallow
