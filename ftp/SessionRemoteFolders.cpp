// The folder expansions' view of the FTP session. Kept apart from
// FolderExpansion.cpp, which works on the job file and needs nothing else of
// the session.
#include "ftp/FolderExpansion.h"
#include "ftp/FtpSession.h"

namespace tallow {
namespace {

class SessionFolders : public RemoteFolders {
 public:
  explicit SessionFolders(FtpSession& session) : session_(session) {}
  int64_t GetListing(std::string_view folder, std::string& listing) override {
    return session_.remoteDirectory.GetListing(folder, listing);
  }
  bool MakeFolder(const std::string& parent, const std::string& name) override {
    return session_.MakeFolder(parent, name);
  }
  CBrindleApp& app() override { return session_.app(); }

 private:
  FtpSession& session_;
};

}  // namespace

std::unique_ptr<RemoteFolders> SessionRemoteFolders(FtpSession& session) {
  return std::make_unique<SessionFolders>(session);
}

}  // namespace tallow
