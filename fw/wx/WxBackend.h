#pragma once
// The wxWidgets backend. RunApplication (fw/wx/RunApplication.h) installs
// it; everything else reaches it through fw::backend().
#include <vector>

#include "fw/Backend.h"

namespace fw::wx {

class WxFrame;

class WxBackend : public Backend {
 public:
  WxBackend() = default;
  // Frames still open forget their backend, so none reaches it afterwards.
  ~WxBackend() override;
  WxBackend(const WxBackend&) = delete;
  WxBackend& operator=(const WxBackend&) = delete;

  Answer MessageBox(const std::string& text, const std::string& caption, Icon icon,
                    Buttons buttons) override;
  // Processes what is waiting in the toolkit's queue, nested calls included.
  void Dispatch(DispatchFilter filter) override;
  bool QuitPending() const override { return quitPending_; }
  // Closes every frame (their OnClose runs) and ends the message loop.
  void PostQuit(int exitCode) override;
  std::unique_ptr<Frame> CreateFrame(const FrameTemplate& frameTemplate) override;
  int RunModal(Dialog& dialog) override;
  std::unique_ptr<DialogPeer> CreateModeless(Dialog& dialog) override;
  // Paths in device form (platform/DevicePath.h) both ways.
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  std::unique_ptr<TimerImpl> CreateTimer(std::function<void()> onTick) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void Beep() override;

  // Toolbar clicks are dropped while this holds (a busy frame's pump).
  bool ToolBarBlocked() const { return toolBarBlocked_ > 0; }
  // Modal dialogs or pump calls in progress: the application's idle work waits.
  bool InsideNestedLoop() const { return modalDepth_ > 0 || dispatchDepth_ > 0; }
  int exitCode() const { return exitCode_; }

  // The idle step: update rules of every open frame.
  void UpdateFrames();
  void FrameOpened(WxFrame* frame) {
    frames_.push_back(frame);
    living_.push_back(frame);
  }
  void FrameClosed(WxFrame* frame);
  void FrameGone(WxFrame* frame);

 private:
  std::vector<WxFrame*> frames_;  // open frames
  std::vector<WxFrame*> living_;  // every frame not yet destroyed, closed ones too
  bool quitPending_ = false;
  int exitCode_ = 0;
  int toolBarBlocked_ = 0;
  int modalDepth_ = 0;
  int dispatchDepth_ = 0;
  int waitCursor_ = 0;
};

}  // namespace fw::wx
