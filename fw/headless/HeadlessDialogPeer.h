#pragma once
// The headless window of a dialog: it notes how the dialog ended, holds the
// in-memory controls of the dialog's trees while it is open, and records the
// dialog with the backend when it closes.
#include <map>
#include <memory>

#include "fw/Dialog.h"
#include "fw/headless/HeadlessTree.h"

namespace fw::headless {

class HeadlessBackend;

// The in-memory control behind an open dialog's Tree, for tests to act on as
// the user (UserExpand, UserSelect, ...). Throws std::logic_error when the
// dialog is not open on the headless backend.
TreeCtrl& OpenTree(Dialog& dialog, int id);

class HeadlessDialogPeer : public fw::DialogPeer {
 public:
  HeadlessDialogPeer(HeadlessBackend& owner, Dialog& dialog, bool modal);
  ~HeadlessDialogPeer() override;

  void ControlChanged(int) override {}
  void CaptionChanged() override {}
  void FocusControl(int id) override { focused_ = id; }
  void EndModal(int result) override;

  bool ended() const { return ended_; }
  int result() const { return result_; }
  int focused() const { return focused_; }
  void SetAnswered(bool answered) { answered_ = answered; }

 private:
  HeadlessBackend& owner_;
  Dialog& dialog_;
  bool modal_;
  bool ended_ = false;
  bool answered_ = true;
  int result_ = 0;
  int focused_ = 0;
  std::map<int, std::unique_ptr<TreeCtrl>> trees_;
};

}  // namespace fw::headless
