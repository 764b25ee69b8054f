/*
 * Lays out the About box from string resources and the program icon. The system lines are filled
 * when the template is built, from the running system's name, release and machine.
 */
#include "ui/CAboutDlg.h"

#include "app/StringTable.h"
#include "platform/SystemInfo.h"
#include "ui/IconIds.h"

namespace tallow {
namespace {

fw::DialogTemplate AboutTemplate() {
  return {LoadResString(IDS_BRINDLE_FTP_CLIENT),
          {
              fw::Image(CAboutDlg::kIcon, fw::ResourceIcon{kIconProgram}),
              fw::Label(LoadResString(IDS_TALLOW), CAboutDlg::kProgramName).SameRow(),
              fw::Label(LoadResString(IDS_VERSION_1_1), CAboutDlg::kVersion),
              fw::Label(LoadResString(IDS_BUILD_104), CAboutDlg::kBuild),
              fw::Label(LoadResString(IDS_OS), CAboutDlg::kOsLabel),
              fw::Label(CAboutDlg::OsText(), CAboutDlg::kOsValue).SameRow(),
              fw::Label(LoadResString(IDS_CPU), CAboutDlg::kCpuLabel),
              fw::Label(CAboutDlg::CpuText(), CAboutDlg::kCpuValue).SameRow(),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
          },
          fw::ResourceIcon{kIconProgram}};
}

}  // namespace

CAboutDlg::CAboutDlg() : Dialog(AboutTemplate()) {}

std::string CAboutDlg::OsText() {
  const platform::SystemInfo system = platform::RunningSystem();
  // Without a release the name stands alone, with no trailing space; otherwise name and release
  // are joined by one space.
  if (system.osRelease.empty()) return system.osName;
  return system.osName + " " + system.osRelease;
}

// Queries the running system again instead of sharing OsText's result.
std::string CAboutDlg::CpuText() { return platform::RunningSystem().machine; }

}  // namespace tallow
