#pragma once
// fw::Frame on a wxFrame: the menu bar, a bar row below it with the toolbar
// and the command-bar buttons at its right end, and a wxSplitterWindow with
// the two rows. The fw object may outlive the window (closed by the user):
// every call on a closed frame does nothing.
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <map>
#include <memory>

#include "fw/Frame.h"

namespace fw::wx {

class WxBackend;
class WxTree;
class WxList;

class WxFrame : public fw::Frame {
 public:
  WxFrame(WxBackend& owner, const FrameTemplate& frameTemplate);
  ~WxFrame() override;
  // The backend is going away: the frame no longer reports to it.
  void OwnerGone() { owner_ = nullptr; }

  wxFrame* window() const { return frame_; }

  fw::TreeCtrl& CreateTreePane(int row, const TreeStyle& style) override;
  fw::ListCtrl& CreateListPane(int row, const ListStyle& style) override;
  int GetRowHeight(int row) const override;
  void SetRowHeight(int row, int height) override;
  void RecalcLayout() override;
  int GetActivePane() const override { return activePane_; }
  void SetActivePane(int row) override;
  void EnableTopMenu(int position, bool on) override;
  void ShowCommandBarButton(CommandId id, bool visible) override;
  void RemoveMenuItem(CommandId id) override;
  bool HasToolBar() const override { return toolbar_ != nullptr; }
  bool IsToolBarVisible() const override;
  void ShowToolBar(bool visible) override;
  void ShowToolButton(CommandId id, bool visible) override;
  void SetToolImage(int index, const ImageSource& image) override;
  void SetTitle(const std::string& title) override;
  void Show() override;
  void Repaint() override;
  void Close() override;

  // Evaluated by the backend at idle time.
  void IdleUpdate() { UpdateCommandUi(); }

 private:
  void ApplyCommandUi(const CommandUi& ui) override;
  std::vector<CommandId> ShownCommands() const override;
  void BuildMenus();
  void BuildBarRow();
  void BindEvents();
  wxWindow* Pane(int row) const;
  // The menu bar, also before it is attached to the frame.
  wxMenuBar* MenuBar() const;
  void PaneCreated(int row, wxWindow* pane);
  void TidySeparators(wxMenu* menu);
  void Activated();

  // The frame counts as laid out when its size has not changed for
  // kSettleMs, or after kSettleWaits such pauses without any size event.
  static constexpr int kSettleMs = 150;
  static constexpr int kSettleWaits = 6;
  void OnSettleTimer();
  // The smallest row while both show, and the smallest window.
  static constexpr int kMinimumPane = 40;
  static constexpr int kBarRowHeight = 40;
  static constexpr int kMinimumWidth = 320;
  static constexpr int kMinimumHeight = 240;
  // wx item ids must stay below 0x7FFF, command ids need not: each command
  // gets a wx id of its own for menus, tools and accelerators.
  int WxId(CommandId id);
  CommandId CommandOf(int wxId) const;

  // The backend that made the frame; null once it is gone (a frame may
  // outlive the toolkit's application object, which owns the backend).
  WxBackend* owner_;
  FrameTemplate template_;
  wxFrame* frame_;
  wxPanel* barRow_ = nullptr;
  wxMenuBar* pendingMenuBar_ = nullptr;  // owned until attached
  wxToolBar* toolbar_ = nullptr;
  wxSplitterWindow* splitter_ = nullptr;
  std::map<CommandId, int> wxIds_;
  std::map<int, CommandId> commands_;
  std::map<CommandId, wxWindow*> barButtons_;
  std::map<CommandId, wxToolBarToolBase*> hiddenTools_;
  std::unique_ptr<WxTree> trees_[kRows];
  std::unique_ptr<WxList> lists_[kRows];
  int ideal_[kRows] = {0, 0};
  int activePane_ = 0;
  bool activatedOnce_ = false;
  bool activationPending_ = false;  // activated before the splitter had its size
  bool sizedWhileShown_ = false;  // GTK has allocated the shown frame
  bool settled_ = false;          // its size has stopped changing
  bool barsAttached_ = false;     // the menu bar and the bar row are in
  int settleWaits_ = 0;
  wxTimer settleTimer_;
};

}  // namespace fw::wx
