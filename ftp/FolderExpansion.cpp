/*
 * Turns one pasted folder into a matching folder tree on the other side, plus one job record per
 * file. For an upload, the server top folder is made first. WalkUpload then makes the server
 * subfolders and fills folderList with local folder paths, and each folder's files become upload
 * records. For a download, CollectServerFolders fills folderList from server listings, and each
 * folder gets a local folder and download records for its files. Every server listing overwrites
 * remoteFolderNames and remoteFileNames, so their contents are used before the next listing is
 * taken.
 */
#include "ftp/FolderExpansion.h"

#include <algorithm>


#include "app/OperationScope.h"
#include "model/ListingLines.h"
#include "model/ListingNames.h"
#include "model/ListingScan.h"
#include "model/TransactionFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileFind.h"
#include "platform/FileOps.h"

namespace tallow {
namespace {

// Server folders whose path is this long or longer are not walked: they
// could never be made locally, and a hostile server could otherwise nest
// folders for ever.
constexpr std::size_t kLongestServerFolder = 4096;

// A server folder in one spelling: "/" separators, no trailing "/", and the
// root as the empty path.
std::string ServerFolder(std::string_view folder) {
  // For example, "\pub\docs\" becomes "/pub/docs/" here and "/pub/docs" after the loop, and "/"
  // becomes "", the root.
  std::string result(folder);
  std::replace(result.begin(), result.end(), '\\', '/');
  while (result.ends_with('/')) result.pop_back();
  return result;
}

std::string JoinServer(const std::string& folder, std::string_view name) {
  return folder + "/" + std::string(name);
}

std::string WithoutTrailingBackslashes(std::string_view path) {
  while (path.ends_with('\\')) path.remove_suffix(1);
  return std::string(path);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first, so the one-range std::equal never reads past the end of `b`.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// The entries of a local folder; the enumeration is closed when this returns.
std::vector<platform::FindRecord> LocalEntries(const std::string& folder) {
  std::vector<platform::FindRecord> entries;
  platform::FileFinder finder(folder + "\\*.*");
  platform::FindRecord entry;
  while (finder.Next(entry)) {
    // Records with empty names are skipped.
    if (!entry.name.empty()) entries.push_back(entry);
  }
  return entries;
}

bool IsFolder(const platform::FindRecord& entry) {
  return (entry.attributes & platform::kAttributeDirectory) != 0;
}

}  // namespace

// sessionFolders_ is declared before server_, so it is already filled when server_ binds to it.
FolderExpansion::FolderExpansion(FtpSession& session, TransactionFile& jobFile, bool cut,
                                 bool onlyIfNewer)
    : sessionFolders_(SessionRemoteFolders(session)),
      server_(*sessionFolders_),
      app_(server_.app()),
      jobFile_(jobFile) {
  if (cut) flags_ |= kRemoveSource;
  if (onlyIfNewer) flags_ |= kOnlyIfNewer;
}

// The caller keeps `server` alive for this object's lifetime; sessionFolders_ stays null.
FolderExpansion::FolderExpansion(RemoteFolders& server, TransactionFile& jobFile, bool cut,
                                 bool onlyIfNewer)
    : server_(server), app_(server.app()), jobFile_(jobFile) {
  if (cut) flags_ |= kRemoveSource;
  if (onlyIfNewer) flags_ |= kOnlyIfNewer;
}

FolderExpansion::~FolderExpansion() = default;

void FolderExpansion::ListRemoteNames(std::string_view folder) {
  // Cleared first, so a failed listing leaves both lists empty instead of holding the previous
  // folder's names.
  remoteFolderNames.clear();
  remoteFileNames.clear();
  std::string listing;
  // A result of 0 or less covers both a failure and an empty folder.
  if (server_.GetListing(ServerFolder(folder), listing) <= 0) return;
  for (std::string_view line : ListingLines(listing)) {
    if (!IsEntryLine(line)) continue;
    std::string name = GetLineName(line);
    if (!IsUsableListingName(name)) continue;
    (IsFolderLine(line) ? remoteFolderNames : remoteFileNames).push_back(std::move(name));
  }
}

bool FolderExpansion::IsRemoteFolderName(std::string_view name) const {
  return std::any_of(remoteFolderNames.begin(), remoteFolderNames.end(),
                     [&](const std::string& listed) { return EqualsIgnoringCase(listed, name); });
}

bool FolderExpansion::AddTransferRecord(std::string_view ftpPath, std::string_view localPath,
                                        bool download, bool scheme) {
  // "/" + "/pub/a" gives "//pub/a", which is written as "/pub/a".
  if (ftpPath.starts_with("//")) ftpPath.remove_prefix(1);
  const RecordFlags flags = flags_ | (scheme ? kScheme : 0);
  return jobFile_.writeRecord(download ? RecordKind::Download : RecordKind::Upload, ftpPath,
                              localPath, 0, flags);
}

// --- Upload ----------------------------------------------------------------------

bool FolderExpansion::UploadFolder(std::string_view localFolder, std::string_view remoteParent,
                                   std::string_view name) {
  // One operation: a Stop during any of its listings ends the whole expansion.
  OperationScope operation(app_);
  const std::string local = WithoutTrailingBackslashes(localFolder);
  const std::string parent = ServerFolder(remoteParent);
  const std::string top(name);
  // A refusal is not an error here: false is kept for a refused record, so a missing top folder
  // gives up the entry with true.
  if (!server_.MakeFolder(parent, top)) {
    // Refused: fine when the folder is there already.
    ListRemoteNames(parent);
    if (!IsRemoteFolderName(top)) return true;
  }
  const std::string serverTop = JoinServer(parent, top);
  // The top folder goes first, so its files are recorded before those of any subfolder.
  folderList = {local};
  WalkUpload(local, serverTop);

  bool written = true;
  for (const std::string& folder : folderList) {
    // A Stop ends the loop with written still true; records already written stay.
    if (Stopped()) break;
    // With local "C:\a" (4 characters), "C:\a\b\c" yields "b\c" and then "b/c". The top folder
    // itself gives min(5, 4) = 4, so part is "" and serverTop is used.
    std::string part = folder.substr(std::min(local.size() + 1, folder.size()));
    std::replace(part.begin(), part.end(), '\\', '/');
    if (!AddUploadRecords(folder, part.empty() ? serverTop : JoinServer(serverTop, part))) {
      written = false;
      break;
    }
  }
  folderList.clear();
  return written;
}

void FolderExpansion::WalkUpload(const std::string& localFolder, const std::string& serverFolder) {
  if (Stopped()) return;
  for (const platform::FindRecord& entry : LocalEntries(localFolder)) {
    if (Stopped()) return;
    if (!IsFolder(entry)) continue;
    // The parent is listed again for each entry because the recursion into the previous subfolder
    // overwrote the names.
    ListRemoteNames(serverFolder);
    // A folder that is already listed is reused without MKD.
    if (!IsRemoteFolderName(entry.name) && !server_.MakeFolder(serverFolder, entry.name)) {
      continue;  // this subfolder and its tree are left out
    }
    const std::string subfolder = localFolder + "\\" + entry.name;
    // Pushed before recursing, so each folder precedes its subfolders in folderList.
    folderList.push_back(subfolder);
    WalkUpload(subfolder, JoinServer(serverFolder, entry.name));
  }
}

bool FolderExpansion::AddUploadRecords(const std::string& localFolder,
                                       const std::string& serverFolder) {
  // Folders are left out here because each one has its own entry in folderList.
  constexpr uint32_t kLeftOut =
      platform::kAttributeDirectory | platform::kAttributeHidden | platform::kAttributeSystem;
  for (const platform::FindRecord& entry : LocalEntries(localFolder)) {
    if ((entry.attributes & kLeftOut) != 0) continue;
    if (!AddTransferRecord("/" + JoinServer(serverFolder, entry.name),
                           localFolder + "\\" + entry.name, /*download=*/false,
                           /*scheme=*/false)) {
      // The first refused record stops the walk.
      return false;
    }
  }
  return true;
}

// --- Download --------------------------------------------------------------------

bool FolderExpansion::DownloadFolder(std::string_view remoteFolder, std::string_view localParent,
                                     std::string_view name) {
  // The name becomes a local folder: it must be one plain component.
  if (!IsUsableListingName(name)) return true;
  OperationScope operation(app_);  // see UploadFolder
  const std::string remote = ServerFolder(remoteFolder);
  const std::string localTop = WithoutTrailingBackslashes(localParent) + "\\" + std::string(name);
  // The result is ignored.
  platform::CreateFolder(localTop);  // an existing folder is fine; failures show in the transfers

  folderList = {remote};
  CollectServerFolders(remote);

  bool written = true;
  for (const std::string& folder : folderList) {
    if (Stopped()) break;
    // With remote "/pub", "/pub/x/y" yields "x/y" and then "x\y" under localTop.
    std::string part = folder.substr(std::min(remote.size() + 1, folder.size()));
    std::replace(part.begin(), part.end(), '/', '\\');
    const std::string local = part.empty() ? localTop : localTop + "\\" + part;
    platform::CreateFolder(local);
    if (!AddDownloadRecords(local, folder)) {
      written = false;
      break;
    }
  }
  folderList.clear();
  return written;
}

void FolderExpansion::CollectServerFolders(const std::string& top) {
  // Depth first, each folder listed before its subfolders, without recursion:
  // the depth of a server's tree is the server's to choose.
  std::vector<std::string> pending{top};
  bool first = true;
  while (!pending.empty() && !Stopped()) {
    std::string folder = std::move(pending.back());
    pending.pop_back();
    if (!first) folderList.push_back(folder);
    first = false;
    // A folder at the limit stays in folderList, but its subfolders are not queued.
    if (folder.size() >= kLongestServerFolder) continue;
    ListRemoteNames(folder);
    // Names are pushed in reverse, so the first listed name is popped first. For a and b, b is
    // pushed, then a, and a's subtree is walked before b's.
    for (auto name = remoteFolderNames.rbegin(); name != remoteFolderNames.rend(); ++name) {
      pending.push_back(JoinServer(folder, *name));
    }
  }
}

bool FolderExpansion::AddDownloadRecords(const std::string& localFolder,
                                         const std::string& serverFolder) {
  // Listed again because collecting the tree overwrote the names of this folder.
  ListRemoteNames(serverFolder);
  for (const std::string& name : remoteFileNames) {
    // A Stop returns true: only a refused record counts as failure.
    if (Stopped()) return true;
    if (!AddTransferRecord("/" + JoinServer(serverFolder, name), localFolder + "\\" + name,
                           /*download=*/true, /*scheme=*/false)) {
      return false;
    }
  }
  return true;
}

}  // namespace tallow
