#pragma once
// The Multiple Files dialog of a selection of several items: what is
// selected, the overall size, and for each attribute a "Set" and a "Clear"
// box. "Change" adds the attributes whose "Set" box is checked to every local
// item and removes those whose "Clear" box is checked; the others stay as
// they were. A selection with remote items can only be looked at.
#include <cstdint>
#include <string>

#include "accounts/RemoteItemInfo.h"
#include "fw/Dialog.h"
#include "model/Clipboard.h"

namespace tallow {

class MultipleFilesDialog : public fw::Dialog {
 public:
  enum ControlId {
    kSummary = 2001,
    kOverallSize,
    kFirstBox,  // then "Set" and "Clear" of each attribute, in the order of kAttributeBoxes
    kChange = kFirstBox + 10,
    kClose,
  };
  static int SetBox(size_t attribute) { return kFirstBox + 2 * static_cast<int>(attribute); }
  static int ClearBox(size_t attribute) { return SetBox(attribute) + 1; }

  // `selection`: the items (paths and kinds); `summary`: the text shown
  // after "Selected:"; the counts of remote folders and files in the
  // selection. `remote` answers for remote items and may be null.
  MultipleFilesDialog(const Clipboard& selection, std::string summary, int remoteFolders,
                      int remoteFiles, RemoteItemInfo* remote);

 protected:
  void OnInitDialog() override;
  void OnCheck(int id) override;
  void OnButton(int id) override;

 private:
  void ChangeAttributes();

  const Clipboard& selection_;
  std::string summary_;
  bool hasRemoteItems_;
  RemoteItemInfo* remote_;
};

}  // namespace tallow
