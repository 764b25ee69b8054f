#pragma once
// "Clipboard Content": what the clipboard holds. A header row names the
// operation ("DELETE:" when opened from the delete confirmation, else "CUT:"
// or "COPY:"), then one row per entry with its full path and the picture of
// its kind. Entries of a kind other than local or FTP file or folder are not
// shown.
#include "model/Clipboard.h"
#include "ops/IconListDialog.h"

namespace tallow {

class ClipboardContentDialog : public IconListDialog {
 public:
  // Image list order.
  enum Image {
    kLocalFileImage,
    kFtpFileImage,
    kFtpFolderImage,
    kLocalFolderImage,
    kCutImage,
    kCopyImage,
    kDeleteImage
  };

  ClipboardContentDialog(const Clipboard& clipboard, bool deletionMode);

 protected:
  void OnInitDialog() override;

 private:
  const Clipboard& clipboard_;
  bool deletionMode_;
};

}  // namespace tallow
