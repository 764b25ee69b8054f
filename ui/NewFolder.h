#pragma once
// "&New Folder..." of both views: a folder made in the folder a view shows,
// on the device or on the server. Each reports its own failure to the user
// and returns the name it made, or nothing.
#include <optional>
#include <string>

namespace tallow {

class FtpSession;

// The first free name of the NewFolder series in the local folder
// `folderPath`; a failure shows "Can not create folder".
std::optional<std::string> CreateLocalNewFolder(const std::string& folderPath);

// Asks for the name ("Enter folder name", refusing an empty one) and makes
// the folder with MKD in the server folder `viewPath` (a view path: "\" or
// the empty path is the server's root). A refusal shows the server's reply;
// nothing when the user cancels.
std::optional<std::string> CreateRemoteNewFolder(FtpSession& session, const std::string& viewPath);

}  // namespace tallow
