#pragma once
// The headless window of a dialog: it only notes how the dialog ended, and
// records the dialog with the backend when it closes.
#include "fw/Dialog.h"

namespace fw::headless {

class HeadlessBackend;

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
};

}  // namespace fw::headless
