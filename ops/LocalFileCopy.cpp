#include "ops/LocalFileCopy.h"

#include "model/PathUtils.h"
#include "platform/FileCopy.h"
#include "platform/FileTimes.h"

namespace tallow {

LocalCopyResult CopyOneLocalFile(const std::string& source, const std::string& destination,
                                 bool onlyIfNewer) {
  if (onlyIfNewer) {
    const auto sourceTimes = platform::GetFileTimes(source);
    const auto destinationTimes = platform::GetFileTimes(destination);
    // A missing destination is never newer.
    if (sourceTimes && destinationTimes && sourceTimes->lastWrite < destinationTimes->lastWrite)
      return LocalCopyResult::DestinationNewer;
  }
  if (platform::CopyFile(source, destination, /*overwrite=*/true)) return LocalCopyResult::Copied;
  // The platform refuses some destinations (a read-only one, say) that a
  // plain write still reaches; CopyLocalFile refuses copying a file onto itself.
  return CopyLocalFile(source, destination) ? LocalCopyResult::Copied : LocalCopyResult::Failed;
}

}  // namespace tallow
