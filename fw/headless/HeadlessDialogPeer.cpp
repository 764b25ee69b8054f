#include "fw/headless/HeadlessDialogPeer.h"

#include "fw/headless/HeadlessBackend.h"

namespace fw::headless {

HeadlessDialogPeer::HeadlessDialogPeer(HeadlessBackend& owner, Dialog& dialog, bool modal)
    : owner_(owner), dialog_(dialog), modal_(modal) {}

HeadlessDialogPeer::~HeadlessDialogPeer() {
  dialog_.DetachPeer();
  if (!modal_) {
    owner_.ModelessClosed(&dialog_);
    owner_.RecordDialog(dialog_, false, true);
  }
}

void HeadlessDialogPeer::EndModal(int result) {
  ended_ = true;
  result_ = result;
}

}  // namespace fw::headless
