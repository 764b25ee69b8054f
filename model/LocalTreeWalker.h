#pragma once
// Walks of local folder trees, read from the file system at the moment they
// are needed (local folders are never cached): the folders of a tree, the
// files of one folder, the size of a tree, and the expansion of a local
// folder copy into job records. Paths are device paths ("\" separators).
//
// Symbolic links are never followed: the file layer reports a link as an
// entry of its own (never as a folder), so a walk stays inside its tree and
// counts a link by its own size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallow {

class TransactionFile;

struct LocalFileEntry {
  std::string name;
  uint64_t size = 0;
};

class LocalTreeWalker {
 public:
  // Appends `path` (given a trailing "\") and then every folder below it,
  // depth first, each before its subfolders, in the order the file system
  // lists them. A folder that cannot be read adds nothing below it.
  void CollectFolders(std::string_view path);

  // The files directly in the folder (everything that is not a folder).
  static std::vector<LocalFileEntry> ListFiles(std::string_view path);

  // Bytes of the files directly in the folder; device-ROM files are left out
  // (Linux files never carry those flags, so every file counts).
  static uint64_t FolderFilesSize(std::string_view path);

  // Bytes of every file of the folder tree.
  uint64_t TreeSize(std::string_view path);

  // Prepares ExpandLocalCopy for copying the folder `source` into the folder
  // `destinationFolder`: the copy is the source's last component below the
  // destination ("a\b" into "c" gives "c\b"; a trailing "\" of the source
  // does not count).
  void SetCopyRoots(std::string_view source, std::string_view destinationFolder);

  // Creates every destination folder of the tree now (existing ones are
  // reused) and writes one local-copy record per file into `jobFile`, with
  // the remove-source flag for a cut and the only-if-newer flag as asked. A
  // folder that cannot be created shows "Can not create directory " + its
  // path and its files get no records; the walk goes on. False only when a
  // record could not be written (the job would silently miss files).
  bool ExpandLocalCopy(TransactionFile& jobFile, bool cut, bool onlyIfNewer);

  // Whether the file system has an entry (file, folder or link) at the path.
  static bool LocalFileExists(std::string_view path);

  std::string sourceRoot;
  std::string destRoot;
  // The folders of the last CollectFolders calls, each ending in "\".
  std::vector<std::string> folders;
};

}  // namespace tallow
