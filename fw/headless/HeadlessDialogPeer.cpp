/*
 * Manages a dialog's headless window. The constructor creates an in-memory tree for each tree in
 * the template and attaches it to the dialog; EndModal notes the result that RunModal reads;
 * destroying a modeless peer records the dialog.
 */
#include "fw/headless/HeadlessDialogPeer.h"

#include <stdexcept>

#include "fw/headless/HeadlessBackend.h"

namespace fw::headless {

TreeCtrl& OpenTree(Dialog& dialog, int id) {
  auto* control = dynamic_cast<TreeCtrl*>(dialog.GetTree(id).control());
  if (control == nullptr) throw std::logic_error("the tree's dialog is not open headless");
  return *control;
}

HeadlessDialogPeer::HeadlessDialogPeer(HeadlessBackend& owner, Dialog& dialog, bool modal)
    : owner_(owner), dialog_(dialog), modal_(modal) {
  for (const ControlDef& c : dialog.dialogTemplate().controls) {
    if (c.kind != ControlKind::Tree) continue;
    // The peer owns each tree; the dialog's pointer to it stays valid until the peer is destroyed.
    auto& control = trees_[c.id] = std::make_unique<TreeCtrl>(c.treeStyle);
    dialog.AttachTree(c.id, control.get());
  }
}

HeadlessDialogPeer::~HeadlessDialogPeer() {
  dialog_.DetachPeer();
  // Modal dialogs are recorded by RunModal instead, with whether a script answered them.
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
