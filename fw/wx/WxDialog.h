#pragma once
// Dialogs built from their control lists (fw/DialogTemplate.h), laid out with
// sizers, and the peer that keeps them in step with their fw::Dialog.
#include <wx/dialog.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/Dialog.h"

class wxSizer;

namespace fw::wx {

class WxTree;

class TemplateDialog : public wxDialog {
 public:
  TemplateDialog(wxWindow* parent, Dialog& model);
  ~TemplateDialog() override;

  // Stops every call back into the fw dialog (it is going away).
  void Detach() { model_ = nullptr; }
  // Shows the fw dialog's state of one control, or of all.
  void Sync(int id);
  void SyncAll();
  void FocusControl(int id);
  // Sizes the window to its contents; called once the dialog has been filled.
  void FitToContents();

 private:
  void Build();
  wxWindow* Create(wxWindow* parent, const ControlDef& def, bool startsRadioSet);
  void BindControl(wxWindow* window, const ControlDef& def);
  wxWindow* CreateTree(wxWindow* parent, const ControlDef& def);
  wxWindow* CreateReportList(wxWindow* parent, const ControlDef& def);
  void SetWindowIcon(const ImageSource& picture);
  void SyncRows(int id, const ControlState& state);
  void Relayout();

  Dialog* model_;
  std::map<int, wxWindow*> controls_;
  std::map<int, ControlKind> kinds_;
  // What a report list shows, to add only the rows that are new.
  struct ShownRows {
    std::vector<std::vector<std::string>> cells;
    std::vector<int> images;
  };
  std::map<int, ShownRows> shownRows_;
  std::map<int, std::unique_ptr<WxTree>> trees_;
};

class WxDialogPeer : public DialogPeer {
 public:
  WxDialogPeer(TemplateDialog* window, Dialog& model, bool modal);
  ~WxDialogPeer() override;

  void ControlChanged(int id) override { window_->Sync(id); }
  void CaptionChanged() override;
  void FocusControl(int id) override { window_->FocusControl(id); }
  void EndModal(int result) override;
  bool ended() const { return ended_; }

 private:
  TemplateDialog* window_;
  Dialog& model_;
  bool modal_;
  bool ended_ = false;
};

}  // namespace fw::wx
