/*
 * Builds the deletion question and runs the confirmation sequence. ConfirmClipboardDeletion counts
 * the clipboard's entries by kind and stops early at a local root or an unconfirmed FTP root. It
 * then asks with the text DeletionQuestion builds, and on No it shows ClipboardContentDialog in
 * deletion mode before asking one last time.
 */
#include "ops/DeleteConfirmation.h"

#include <cstdio>
#include <utility>

#include "app/StringTable.h"
#include "fw/Backend.h"
#include "ops/ClipboardContentDialog.h"

namespace tallow {
namespace {

std::string CountText(int formatId, int count) {
  char text[128];
  // The string-table format receives one int; snprintf cuts any result longer than 127 characters.
  std::snprintf(text, sizeof text, LoadResString(formatId).c_str(), count);
  return text;
}

fw::Answer Ask(int textId, fw::Icon icon, fw::Buttons buttons) {
  return fw::ShowMessage(LoadResString(textId), LoadResString(IDS_TALLOW), icon, buttons);
}

}  // namespace

std::string DeletionQuestion(const DeletionCounts& counts) {
  const std::pair<int, int> parts[] = {
      {IDS_D_LOCAL_FOLDER_S, counts.localFolders},
      {IDS_D_LOCAL_FILE_S, counts.localFiles},
      {IDS_D_FTP_FOLDER_S, counts.ftpFolders},
      {IDS_D_FTP_FILE_S, counts.ftpFiles},
  };
  std::string text;
  for (const auto& [formatId, count] : parts) {
    // Zero counts are skipped and a line break goes only between parts, so counts of 2 local
    // folders and 1 FTP file give exactly two lines.
    if (count <= 0) continue;
    if (!text.empty()) text += "\r\n";
    text += CountText(formatId, count);
  }
  return text + LoadResString(IDS_SELECTED_FOR_DELETION) +
         LoadResString(IDS_DO_YOU_WANT_TO_DELETE_THE_SELECTION_NOW);
}

bool ConfirmClipboardDeletion(const Clipboard& clipboard, const Settings& settings) {
  DeletionCounts counts;
  for (std::size_t i = 0; i < clipboard.count(); ++i) {
    // An empty path is taken as the root of its side, local or FTP.
    const bool root = clipboard.path(i).empty();
    switch (clipboard.kind(i)) {
      case kLocalFolder:
        if (root) {
          Ask(IDS_YOU_CANT_DELETE_ENTIRE_LOCAL_ROOT, fw::Icon::Stop, fw::Buttons::Ok);
          return false;
        }
        ++counts.localFolders;
        break;
      case kLocalFile:
        ++counts.localFiles;
        break;
      case kFtpFolder:
        // The FTP root is counted only after Yes; any other answer ends the whole check with
        // nothing deleted.
        if (root && Ask(IDS_ARE_YOU_SURE_YOU_WANT_TO_DELETE_ENTIRE, fw::Icon::Stop,
                        fw::Buttons::YesNo) != fw::Answer::Yes) {
          return false;
        }
        ++counts.ftpFolders;
        break;
      case kFtpFile:
        ++counts.ftpFiles;
        break;
      default:
        break;
    }
  }
  // With no entry of a known kind there is nothing to delete and no question is asked.
  if (!counts.any()) return false;
  // Any setting value other than 1 skips the summary and goes straight on to deletion.
  if (settings.ReadInt("Confirmations", "Delete") != 1) return true;

  const fw::Answer answer = fw::ShowMessage(DeletionQuestion(counts), LoadResString(IDS_TALLOW),
                                            fw::Icon::Exclamation, fw::Buttons::YesNoCancel);
  if (answer == fw::Answer::Yes) return true;
  if (answer != fw::Answer::No) return false;  // Cancel, or the box was closed

  ClipboardContentDialog view(clipboard, /*deletionMode=*/true);
  view.DoModal();
  return Ask(IDS_DO_YOU_STILL_WANT_TO_DELETE_SELECTED_FILES, fw::Icon::Exclamation,
             fw::Buttons::YesNo) == fw::Answer::Yes;
}

}  // namespace tallow
