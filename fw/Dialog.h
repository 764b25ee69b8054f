#pragma once
// Dialogs: a template of controls (fw/DialogTemplate.h) plus handlers. The
// dialog keeps the state of every control (text, check, selection, items,
// enabled, visible, ...) itself; a backend shows it through a DialogPeer and
// feeds the user's actions back through the User* functions, which change the
// state and run the handlers. So the state is readable before, during and
// after a run, and the headless backend needs nothing more than the state.
//
//   class AccountDialog : public fw::Dialog {
//    public:
//     AccountDialog() : Dialog(Template()) {}
//    protected:
//     void OnInitDialog() override { Enable(kUserName, !IsChecked(kAnonymous)); }
//     void OnCheck(int id) override { ... }
//     void OnOK() override { server = GetText(kServer); EndDialog(fw::kIdOk); }
//   };
//   AccountDialog dlg;  if (dlg.DoModal() == fw::kIdOk) ...
//
// A Tree control is the exception: its items live in the backend's control
// while the window is open, reached through GetTree (fw/DialogTree.h).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/Command.h"
#include "fw/DialogTemplate.h"
#include "fw/DialogTree.h"
#include "fw/Timer.h"

namespace fw {

struct ControlState {
  std::string text;  // label, edit and button text
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  std::vector<std::string> items;              // drop-down and list box
  std::vector<std::vector<std::string>> rows;  // report list, one string per column
  std::vector<int> rowImages;                  // report list: each row's small image, -1 none
  int selection = -1;                          // drop-down, list box, report list
  int rangeMin = 0;                            // progress bar
  int rangeMax = 100;
  int position = 0;
  std::int64_t time = 0;  // date picker: seconds since the epoch
};

// A backend's window for one dialog.
class DialogPeer {
 public:
  virtual ~DialogPeer() = default;
  virtual void ControlChanged(int id) = 0;  // code changed the state of control `id`
  virtual void CaptionChanged() = 0;
  virtual void FocusControl(int id) = 0;
  virtual void EndModal(int result) = 0;  // leave the modal loop
};

class Dialog {
 public:
  // Throws std::logic_error when two controls share a non-zero id.
  explicit Dialog(DialogTemplate dialogTemplate);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog modally through the backend; returns the EndDialog result.
  int DoModal();
  // Modeless use: shows the dialog and returns at once; DestroyWindow closes it.
  void Create();
  void DestroyWindow();
  bool IsOpen() const { return peer_ != nullptr; }
  // Ends a modal run with `result`; closes a modeless dialog.
  void EndDialog(int result);
  int result() const { return result_; }

  const DialogTemplate& dialogTemplate() const { return template_; }
  const ControlDef& definition(int id) const;
  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // Controls. Every id must be one of the template's (a wrong id throws
  // std::out_of_range: it is a programming error, not a user's).
  const ControlState& state(int id) const;
  bool HasControl(int id) const { return states_.count(id) != 0; }
  std::string GetText(int id) const { return state(id).text; }
  void SetText(int id, const std::string& text);
  bool IsChecked(int id) const { return state(id).checked; }
  void SetCheck(int id, bool on);  // a radio button clears the others of its set
  bool IsEnabled(int id) const { return state(id).enabled; }
  void Enable(int id, bool on = true);
  bool IsVisible(int id) const { return state(id).visible; }
  void Show(int id, bool on = true);
  void SetFocus(int id);

  // Drop-down, list box: strings; report list: rows. Selection -1 is none.
  void ResetContent(int id);
  int AddString(int id, const std::string& text);
  int GetCount(int id) const;
  std::string GetString(int id, int index) const;
  int GetSelection(int id) const { return state(id).selection; }
  void SetSelection(int id, int index);
  // `image` indexes the list's SmallImages; -1 shows none.
  int InsertRow(int id, int index, std::vector<std::string> cells, int image = -1);
  std::string GetCell(int id, int row, int column) const;
  int GetRowImage(int id, int row) const;  // -1 also for a row that does not exist
  void SetRowImage(int id, int row, int image);

  // The tree control of a Tree; the same object for the dialog's life.
  DialogTree& GetTree(int id);

  void SetRange(int id, int low, int high);
  void SetPos(int id, int position);
  int GetPos(int id) const { return state(id).position; }

  std::int64_t GetTime(int id) const { return state(id).time; }
  void SetTime(int id, std::int64_t secondsSinceEpoch);

  // Reads an integer field within [low, high]. Text that is no such number
  // shows "Please enter an integer between <low> and <high>.", moves the focus
  // to the field and returns false.
  bool GetInt(int id, int low, int high, int& value);

  // Timers of this dialog; OnTimer(timerId) runs at each tick.
  void StartTimer(int timerId, int intervalMs, bool oneShot = false);
  void StopTimer(int timerId);

  // --- Called by backends. A window attaches its tree controls first, then
  // its peer (which runs OnInitDialog); DetachPeer detaches both.
  void AttachTree(int id, TreeCtrl* control);
  void AttachPeer(DialogPeer* peer);
  void DetachPeer();
  // --- Called by backends and test drivers: the user's actions. Each changes
  // the state and runs the handler; actions on a disabled or hidden control
  // do nothing and return false.
  bool UserSetText(int id, const std::string& text);
  bool UserToggle(int id);  // check box: flips; radio button: selects
  bool UserSelect(int id, int index);
  bool UserSetTime(int id, std::int64_t secondsSinceEpoch);
  bool UserPress(int id);
  void UserClose();  // the window's close box or Escape: OnCancel

 protected:
  virtual void OnInitDialog() {}
  // Push buttons; the default sends kIdOk to OnOK and kIdCancel to OnCancel.
  virtual void OnButton(int id);
  virtual void OnOK() { EndDialog(kIdOk); }
  virtual void OnCancel() { EndDialog(kIdCancel); }
  virtual void OnCheck(int /*id*/) {}
  virtual void OnSelChange(int /*id*/) {}
  virtual void OnTextChange(int /*id*/) {}
  virtual void OnTimer(int /*timerId*/) {}

 private:
  ControlState& mutableState(int id);
  void Changed(int id);
  bool Usable(int id) const;
  void ClearRadioSet(int id);

  DialogTemplate template_;
  std::string caption_;
  std::map<int, ControlState> states_;
  std::map<int, DialogTree> trees_;
  std::map<int, std::unique_ptr<Timer>> timers_;
  DialogPeer* peer_ = nullptr;
  std::unique_ptr<DialogPeer> ownedPeer_;  // modeless only
  int result_ = 0;
};

}  // namespace fw
