#include "ftp/FileTransfer.h"

#include <optional>

#include "app/BusyScope.h"
#include "app/OperationScope.h"
#include "app/StringTable.h"
#include "platform/FileOps.h"
#include "platform/FileTimes.h"

namespace tallow {
namespace {

// The last write time of a device file; nothing when it does not exist.
std::optional<int64_t> LocalWriteTime(const std::string& localPath) {
  std::optional<platform::FileTimes> times = platform::GetFileTimes(localPath);
  if (!times) return std::nullopt;
  return times->lastWrite;
}

}  // namespace

TransferResult FileTransfer::Download(const std::string& remotePath, const std::string& localPath,
                                      bool resume, bool onlyIfNewer) {
  return Move(Direction::Download, remotePath, localPath, resume, onlyIfNewer);
}

TransferResult FileTransfer::Upload(const std::string& remotePath, const std::string& localPath,
                                    bool resume, bool onlyIfNewer) {
  return Move(Direction::Upload, remotePath, localPath, resume, onlyIfNewer);
}

TransferResult FileTransfer::Move(Direction direction, const std::string& remotePath,
                                  const std::string& localPath, bool resume, bool onlyIfNewer) {
  const bool download = direction == Direction::Download;
  if (onlyIfNewer) {
    // The destination wins only when it is strictly newer; a device file that
    // does not exist never blocks a transfer.
    std::optional<int64_t> localTime = LocalWriteTime(localPath);
    if (localTime) {
      const int64_t remoteTime = session_.remoteDirectory.GetRemoteFileInfo(remotePath);
      if (download ? *localTime > remoteTime : remoteTime > *localTime) {
        return TransferResult::DestinationNewer;
      }
    }
  }
  int64_t offset = 0;
  if (resume) {
    // The source's size first: a remote SIZE declares the binary type.
    const int64_t sourceSize = session_.FileSize(download ? remotePath : localPath, download);
    const int64_t destinationSize = session_.FileSize(download ? localPath : remotePath, !download);
    if (destinationSize > 0 && sourceSize > destinationSize) offset = destinationSize;
  }
  return TransferFile(remotePath, localPath, download, offset) ? TransferResult::Moved
                                                               : TransferResult::Failed;
}

bool FileTransfer::TransferFile(const std::string& remotePath, const std::string& localPath,
                                bool download, int64_t offset) {
  OperationScope operation(session_.app());
  BusyScope busy(session_.app());
  const Direction direction = download ? Direction::Download : Direction::Upload;

  // A download opens its file without emptying it: an existing file is only
  // cut back once the first bytes of the new one arrive (ReceiveBlocks).
  const bool existed = download && platform::PathExists(localPath);
  platform::FileHandle file;
  using Mode = platform::FileHandle::Mode;
  if (!file.Open(localPath, download ? Mode::Update : Mode::Read)) {
    session_.lastMessage = LoadResString(IDS_UNABLE_TO_OPEN_FILE_TO_LOCAL_MASCHINE);
    return false;
  }
  progress_.StartFile(localPath);

  DataChannel channel(session_);
  if (!channel.Open((download ? "RETR " : "STOR ") + remotePath, offset)) {
    file.Close();
    if (!existed && download) platform::DeleteFile(localPath);  // nothing came: leave no trace
    return false;
  }
  if (offset > 0 && channel.restartAccepted()) {
    // The part already there does not move: the job's total shrinks by it.
    (download ? session_.downloadTotal : session_.uploadTotal) -= offset;
  } else {
    offset = 0;
  }

  DataOutcome outcome =
      file.Seek(offset) ? MoveData(channel, file, direction) : DataOutcome::FileError;
  progress_.Refresh();  // the display shows the file's last blocks too
  // A download's last bytes may only fail to reach the disk at closing.
  if (!file.Close() && download && outcome == DataOutcome::Completed) {
    outcome = DataOutcome::FileError;
  }

  // The completion reply (or the server's word on the aborted transfer) is
  // read in every case, so that the next command does not take it for its own.
  if (outcome == DataOutcome::Cancelled) session_.lastMessage = LoadResString(IDS_USER_BREAK);
  const bool abandoned = outcome == DataOutcome::Cancelled || outcome == DataOutcome::FileError;
  const bool confirmed = channel.Finish(abandoned);
  switch (outcome) {
    case DataOutcome::Completed:
      return confirmed;
    case DataOutcome::FileError:
      session_.lastMessage = LoadResString(IDS_FILE_ERROR);
      return false;
    case DataOutcome::ConnectionLost:
      // Bytes were lost on the way even if the server believes it is done.
      if (confirmed) session_.lastMessage = LoadResString(IDS_SOCKET_ERROR);
      return false;
    case DataOutcome::Cancelled:
      return false;
  }
  return false;
}

FileTransfer::DataOutcome FileTransfer::MoveData(DataChannel& channel, platform::FileHandle& file,
                                                 Direction direction) {
  block_.resize(kBlockSize);
  if (direction == Direction::Download) return ReceiveBlocks(channel, file);
  return SendBlocks(channel, file);
}

FileTransfer::DataOutcome FileTransfer::SendBlocks(DataChannel& channel,
                                                   platform::FileHandle& file) {
  for (;;) {
    if (channel.Cancelled()) return DataOutcome::Cancelled;
    const int64_t count = file.Read(block_.data(), block_.size());
    if (count == 0) return DataOutcome::Completed;
    if (count < 0) return DataOutcome::FileError;
    if (!channel.Send(block_.data(), static_cast<size_t>(count))) {
      return channel.Cancelled() ? DataOutcome::Cancelled : DataOutcome::ConnectionLost;
    }
    progress_.Moved(count, Direction::Upload);
  }
}

FileTransfer::DataOutcome FileTransfer::ReceiveBlocks(DataChannel& channel,
                                                      platform::FileHandle& file) {
  // The old content from the starting position on goes only when the new
  // content is certain: at its first bytes, or at the end of an empty file.
  // A server that agreed to send but never did leaves the file as it was.
  bool cutBack = false;
  const auto cutBackOnce = [&] {
    if (cutBack) return true;
    cutBack = true;
    const int64_t start = file.Position();
    return start >= 0 && file.Truncate(start);
  };
  size_t filled = 0;
  for (;;) {
    const std::ptrdiff_t got = channel.Receive(block_.data() + filled, block_.size() - filled);
    if (got > 0) {
      // Counted as it arrives: the display and its cancel button keep their
      // pace on a slow link, where a block takes long to fill.
      filled += static_cast<size_t>(got);
      progress_.Moved(got, Direction::Download);
      if (filled < block_.size() && !channel.Cancelled()) continue;
    }
    // A whole block, or the last bytes before the data ended, failed or was
    // stopped: what arrived is written before anything else happens.
    if (filled > 0 && !(cutBackOnce() && file.Write(block_.data(), filled))) {
      return DataOutcome::FileError;
    }
    filled = 0;
    if (got == 0) return cutBackOnce() ? DataOutcome::Completed : DataOutcome::FileError;
    if (got < 0) {
      return channel.Cancelled() ? DataOutcome::Cancelled : DataOutcome::ConnectionLost;
    }
  }
}

}  // namespace tallow
