#pragma once
// The About box: the program's icon, name, version and build, and the system
// it runs on.
#include <string>

#include "fw/Dialog.h"

namespace tallow {

class CAboutDlg : public fw::Dialog {
 public:
  enum ControlId : int {
    kIcon = 100,
    kProgramName,
    kVersion,
    kBuild,
    kOsLabel,
    kOsValue,
    kCpuLabel,
    kCpuValue,
  };

  CAboutDlg();

  // "Linux 6.1.0-18-amd64": the system's name and release.
  static std::string OsText();
  // "x86_64": the processor architecture.
  static std::string CpuText();
};

}  // namespace tallow
