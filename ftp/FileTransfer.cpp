#include "ftp/FileTransfer.h"

#include <optional>

#include "app/BusyScope.h"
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
  if (onlyIfNewer) {
    // A device file that does not exist never blocks the download.
    std::optional<int64_t> localTime = LocalWriteTime(localPath);
    if (localTime && *localTime > session_.remoteDirectory.GetRemoteFileInfo(remotePath)) {
      return TransferResult::DestinationNewer;
    }
  }
  int64_t offset = 0;
  if (resume) {
    const int64_t localSize = session_.FileSize(localPath, false);
    const int64_t remoteSize = session_.FileSize(remotePath, true);
    if (localSize > 0 && remoteSize > localSize) offset = localSize;
  }
  return TransferFile(remotePath, localPath, true, offset) ? TransferResult::Moved
                                                           : TransferResult::Failed;
}

TransferResult FileTransfer::Upload(const std::string& remotePath, const std::string& localPath,
                                    bool resume, bool onlyIfNewer) {
  if (onlyIfNewer) {
    std::optional<int64_t> localTime = LocalWriteTime(localPath);
    if (localTime && *localTime < session_.remoteDirectory.GetRemoteFileInfo(remotePath)) {
      return TransferResult::DestinationNewer;
    }
  }
  int64_t offset = 0;
  if (resume) {
    const int64_t remoteSize = session_.FileSize(remotePath, true);
    const int64_t localSize = session_.FileSize(localPath, false);
    if (remoteSize > 0 && localSize > remoteSize) offset = remoteSize;
  }
  return TransferFile(remotePath, localPath, false, offset) ? TransferResult::Moved
                                                            : TransferResult::Failed;
}

bool FileTransfer::TransferFile(const std::string& remotePath, const std::string& localPath,
                                bool download, int64_t offset) {
  BusyScope busy(session_.app());

  // A download opens its file without emptying it: an existing file is only
  // emptied once the server has agreed to send the new one.
  const bool existed = download && platform::PathExists(localPath);
  platform::FileHandle file;
  using Mode = platform::FileHandle::Mode;
  if (!file.Open(localPath, download ? Mode::Update : Mode::Read)) {
    session_.lastMessage = LoadResString(IDS_UNABLE_TO_OPEN_FILE_TO_LOCAL_MASCHINE);
    return false;
  }
  progress_.StartFile(localPath);

  CFixedSocket data(session_.waits());
  if (!OpenDataConnection(remotePath, download, offset, data)) {
    file.Close();
    if (!existed && download) platform::DeleteFile(localPath);  // nothing came: leave no trace
    return false;
  }

  const bool positioned = download ? file.Truncate(offset) && file.Seek(offset) : file.Seek(offset);
  DataOutcome outcome = positioned ? MoveData(data, file, download) : DataOutcome::FileError;
  progress_.Refresh();  // the display shows the file's last blocks too
  data.Close();
  // A download's last bytes may only fail to reach the disk at closing.
  if (!file.Close() && download && outcome == DataOutcome::Completed) {
    outcome = DataOutcome::FileError;
  }

  // The completion reply (or the server's word on the aborted transfer) is
  // read in every case, so that the next command does not take it for its own.
  const bool confirmed = session_.Command("");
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

bool FileTransfer::OpenDataConnection(const std::string& remotePath, bool download, int64_t& offset,
                                      CFixedSocket& data) {
  if (!session_.UseBinaryType()) return false;
  session_.lastMessage = LoadResString(IDS_NETWORK_ERROR);
  CFixedSocket listener(session_.waits());
  if (!session_.OpenDataPort(listener)) return false;
  // The restart request goes right before the transfer command: a server may
  // forget the offset at any other command.
  if (offset > 0 && !RestartAt(offset, download)) offset = 0;
  if (!session_.SendCommand((download ? "RETR " : "STOR ") + remotePath)) return false;
  // 150, or 125 from servers that connected at PORT already.
  if (!session_.ReadReply() || session_.replyClass != 1) return false;
  if (listener.Accept(data)) return true;
  // The server gives up on the connection too; its reply is taken now so
  // that the next command does not read it.
  session_.Command("");
  return false;
}

bool FileTransfer::RestartAt(int64_t offset, bool download) {
  session_.Command("REST " + std::to_string(offset));
  if (!session_.lastMessage.starts_with("350")) return false;
  (download ? session_.downloadTotal : session_.uploadTotal) -= offset;
  return true;
}

FileTransfer::DataOutcome FileTransfer::MoveData(CFixedSocket& data, platform::FileHandle& file,
                                                 bool download) {
  block_.resize(kBlockSize);
  const auto direction =
      download ? TransferProgress::Direction::Download : TransferProgress::Direction::Upload;
  while (!progress_.cancelRequested) {
    int64_t count;
    if (download) {
      count = data.Receive(block_.data(), block_.size());
      if (count == 0) return DataOutcome::Completed;
      if (count < 0) return DataOutcome::ConnectionLost;
      if (!file.Write(block_.data(), static_cast<size_t>(count))) return DataOutcome::FileError;
    } else {
      count = file.Read(block_.data(), block_.size());
      if (count == 0) return DataOutcome::Completed;
      if (count < 0) return DataOutcome::FileError;
      if (data.Send(block_.data(), static_cast<size_t>(count)) < 0) {
        return DataOutcome::ConnectionLost;
      }
    }
    progress_.Moved(count, direction);
  }
  return DataOutcome::Cancelled;
}

}  // namespace tallow
