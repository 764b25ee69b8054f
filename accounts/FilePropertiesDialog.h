#pragma once
// The File Properties dialog of one item: type, name, one of its three times,
// size and the five attributes. "Change" writes the attributes of a local
// item; "Find Target" shows the target of a shortcut (a ".lnk" or ".LNK"
// link) in the explorer. Closes with kClosed after "Change" and "Close",
// kTargetShown after the explorer was asked to show the target, and
// kTargetNotFound when the target could not be read.
#include <cstdint>
#include <string>

#include "accounts/RemoteItemInfo.h"
#include "fw/Dialog.h"
#include "platform/FileTimes.h"

namespace tallow {

class FilePropertiesDialog : public fw::Dialog {
 public:
  enum ControlId {
    kType = 1901,
    kName,
    kTimeKind,
    kTime,
    kSize,
    kReadOnly,  // then one box per attribute, in the order of kAttributeBoxes
    kFindTarget = kReadOnly + 5,
    kChange,
    kClose,
  };
  enum Result { kClosed = 0, kTargetNotFound = 1, kTargetShown = 2 };
  enum TimeKind { kModified = 0, kCreated = 1, kAccessed = 2 };

  // `path`: the item's full path (a device path when `local`, else a remote
  // path). `remote` answers for remote items and `explorer` shows shortcut
  // targets; either may be null, and the dialog then does without.
  FilePropertiesDialog(std::string path, bool local, bool file, RemoteItemInfo* remote,
                       ExplorerNavigator* explorer);

 protected:
  void OnInitDialog() override;
  void OnSelChange(int id) override;
  void OnButton(int id) override;
  void OnCancel() override { EndDialog(kClosed); }

 private:
  void ShowLocalItem();
  void ShowRemoteItem();
  void ShowTime(int64_t secondsSinceEpoch);
  uint32_t CheckedAttributes() const;
  void ChangeAttributes();
  void FindTarget();

  std::string path_;
  bool local_;
  bool file_;
  RemoteItemInfo* remote_;
  ExplorerNavigator* explorer_;
  platform::FileTimes times_;
  uint32_t shownAttributes_ = 0;  // the boxes as the dialog opened
};

}  // namespace tallow
