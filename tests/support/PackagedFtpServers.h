#pragma once
// proftpd and pure-ftpd as test servers. They conflict with vsftpd as
// installed packages, so scripts/unpack-ftp-servers.sh unpacks Debian's
// packages into a folder of their own: $TALLOW_FTP_SERVERS, else
// /opt/tallow-ftp-servers. Both log in the local user RealFtpServer::kUser
// and show it the server's root folder as "/", in the foreground on
// 127.0.0.1, with their configuration in a work folder of the test's.
#include <string>
#include <vector>

#include "tests/support/RealFtpServer.h"

namespace tallow::test {

// proftpd or pure-ftpd.
bool IsPackagedServer(RealFtpServer::Kind kind);

// Empty when the server can run here, otherwise why not.
std::string PackagedServerUnavailable(RealFtpServer::Kind kind);

// The command line that starts the server on 127.0.0.1:`port` for the root
// folder `root`, after writing what it needs into `work`.
std::vector<std::string> PackagedServerCommand(RealFtpServer::Kind kind, int port,
                                               const std::string& root, const std::string& work);

}  // namespace tallow::test
