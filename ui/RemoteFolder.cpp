/*
 * Turns view paths into server paths and reads one server folder into folder and file entries.
 * ReadRemoteFolder takes the listing text from the session's remote directory, splits it into
 * lines, drops non-entry lines and unusable names, and gets each file's size and time through the
 * session's listing parser.
 */
#include "ui/RemoteFolder.h"

#include "ftp/FtpSession.h"
#include "model/ListingLines.h"
#include "model/ListingNames.h"

namespace tallow {

std::string RemoteFolderPath(std::string viewPath) {
  for (char& c : viewPath)
    if (c == '\\') c = '/';
  // "\pub\x" becomes "/pub/x", and "\" becomes "".
  if (viewPath == "/") viewPath.clear();
  return viewPath;
}

RemoteFolderContents ReadRemoteFolder(FtpSession& session, const std::string& viewPath) {
  RemoteFolderContents contents;
  const std::string folder = RemoteFolderPath(viewPath);
  std::string listing;
  session.remoteDirectory.GetListing(folder, listing);
  // An empty folder and a failed listing both give no text; the session's
  // connection tells them apart.
  contents.read = session.IsConnected();
  std::string prefix = folder;
  // The prefix gets both a trailing and a leading "/": "" gives "/", "pub" gives "/pub/";
  // GetLineSize receives each file's full server path.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  if (prefix.empty() || prefix.front() != '/') prefix.insert(prefix.begin(), '/');
  for (std::string_view line : ListingLines(listing)) {
    if (!IsEntryLine(line)) continue;
    RemoteEntry entry;
    entry.name = GetLineName(line);
    if (!IsUsableListingName(entry.name)) continue;
    if (IsFolderLine(line)) {
      entry.time = session.listingParser().GetLineTime(line);
      contents.folders.push_back(std::move(entry));
      continue;
    }
    const SizeAndTime st = session.listingParser().GetLineSize(prefix + entry.name, line, session);
    // A negative size from the parser is stored as 0.
    entry.size = st.size < 0 ? 0 : st.size;
    entry.time = st.time;
    contents.files.push_back(std::move(entry));
  }
  return contents;
}

}  // namespace tallow
