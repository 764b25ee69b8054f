#pragma once
// Folder expansion for transfers: a pasted folder becomes the matching
// folder tree on the other side, created now, plus one job record per file,
// transferred later by the Transfer window.
//   - Upload: a local folder becomes a server folder tree (MKD) and one
//     upload record (0x12) per file. Hidden and system files are left out.
//   - Download: a server folder becomes a local folder tree and one download
//     record (0x21) per file.
// Both end early when the user chooses Stop (the application's cancel token); the folders
// and records made so far stay.
//
// Names from a server listing are untrusted: ".", "..", empty names and names
// holding "/" or "\" are passed over, never turned into local or server paths.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CBrindleApp.h"

namespace tallow {

class FtpSession;
class TransactionFile;

// What the expansions need of the server.
class RemoteFolders {
 public:
  virtual ~RemoteFolders() = default;
  // The listing text of a server folder ("/" separators; "" is the root): the
  // number of bytes placed in `listing`, 0 on failure or for an empty folder.
  virtual int64_t GetListing(std::string_view folder, std::string& listing) = 0;
  // Creates `name` in the server folder `parent`.
  virtual bool MakeFolder(const std::string& parent, const std::string& name) = 0;
  // The application whose cancel token ends an expansion.
  virtual CBrindleApp& app() = 0;
};

// The session's server: listings through its remote directory model (cached
// or fetched), folders through its MKD (SessionRemoteFolders.cpp).
std::unique_ptr<RemoteFolders> SessionRemoteFolders(FtpSession& session);

class FolderExpansion {
 public:
  // Records go into `jobFile`, with the remove-source flag for a cut and the
  // only-if-newer flag as asked.
  FolderExpansion(FtpSession& session, TransactionFile& jobFile, bool cut, bool onlyIfNewer);
  FolderExpansion(RemoteFolders& server, TransactionFile& jobFile, bool cut, bool onlyIfNewer);
  ~FolderExpansion();
  FolderExpansion(const FolderExpansion&) = delete;
  FolderExpansion& operator=(const FolderExpansion&) = delete;

  // Fills remoteFolderNames and remoteFileNames from the listing of the
  // server folder ("\" counts as "/"); both stay empty when it cannot be listed.
  void ListRemoteNames(std::string_view folder);

  // Uploads the local folder `localFolder` as `name` into the server folder
  // `remoteParent`. A server folder of that name that cannot be created is
  // used when it exists already; otherwise the entry is given up. A
  // subfolder that cannot be created is left out with its tree. False only
  // when the job file refused a record.
  bool UploadFolder(std::string_view localFolder, std::string_view remoteParent,
                    std::string_view name);

  // Downloads the server folder `remoteFolder` as `name` into the local
  // folder `localParent`. Local folders that cannot be created are not
  // reported here: their files' transfers fail later. False only when the
  // job file refused a record.
  bool DownloadFolder(std::string_view remoteFolder, std::string_view localParent,
                      std::string_view name);

  // Writes one transfer record: first path the FTP path (a leading "//"
  // loses one "/"), second path the local path, flags from the cut and
  // only-if-newer options and `scheme`. False when the job file refused it.
  bool AddTransferRecord(std::string_view ftpPath, std::string_view localPath, bool download,
                         bool scheme);

  // Working lists, emptied by each expansion: the folders of the tree being
  // expanded (the top folder first, then depth first), and the subfolder and
  // file names of the last server folder listed.
  std::vector<std::string> folderList;
  std::vector<std::string> remoteFolderNames;
  std::vector<std::string> remoteFileNames;

 private:
  bool Stopped() const { return app_.cancel.Requested(); }
  bool IsRemoteFolderName(std::string_view name) const;
  void WalkUpload(const std::string& localFolder, const std::string& serverFolder);
  bool AddUploadRecords(const std::string& localFolder, const std::string& serverFolder);
  void CollectServerFolders(const std::string& top);
  bool AddDownloadRecords(const std::string& localFolder, const std::string& serverFolder);

  std::unique_ptr<RemoteFolders> sessionFolders_;  // set by the session constructor
  RemoteFolders& server_;
  CBrindleApp& app_;
  TransactionFile& jobFile_;
  uint8_t flags_ = 0;  // the RecordFlags of every record
};

}  // namespace tallow
