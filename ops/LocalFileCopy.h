#pragma once
// Copying one local file for a local copy record: the "Only If Newer" test,
// the platform's copy, and a copy by hand when that fails.
#include <string>

namespace tallow {

enum class LocalCopyResult { Copied, DestinationNewer, Failed };

// With `onlyIfNewer`, nothing is copied when the destination exists and was
// last written later than the source (equal times copy). The destination is
// replaced. A source and destination that are the same file are never copied
// onto themselves (the copy fails, the file stays whole).
LocalCopyResult CopyOneLocalFile(const std::string& source, const std::string& destination,
                                 bool onlyIfNewer);

}  // namespace tallow
