/*
 * Implements Dialog. The constructor builds one ControlState per addressed control from the
 * template, and most setters edit that state and then tell the attached DialogPeer, if any,
 * through Changed. Backends attach tree controls and a peer, which runs OnInitDialog. They route
 * the user's actions into the User* functions, which refuse disabled or hidden controls and run
 * the matching handler. On close they detach, which also drops the timers. A modal run ends
 * through the peer's EndModal; a modeless dialog owns its peer and ends by destroying it.
 */
#include "fw/Dialog.h"

#include <charconv>
#include <stdexcept>

#include "fw/Backend.h"

namespace fw {

Dialog::Dialog(DialogTemplate dialogTemplate)
    : template_(std::move(dialogTemplate)), caption_(template_.caption) {
  for (const ControlDef& c : template_.controls) {
    // Controls with id 0 get no state, so the id-based accessors throw for them.
    if (c.id == 0) continue;
    if (states_.count(c.id) != 0)
      throw std::logic_error("dialog \"" + caption_ + "\" uses control id " + std::to_string(c.id) +
                             " twice");
    ControlState& s = states_[c.id];
    s.text = c.text;
    s.items = c.items;
    s.enabled = (c.flags & kDisabled) == 0;
    s.visible = (c.flags & kHidden) == 0;
    // Default-constructs the tree entry now; std::map keeps its address stable, which lets GetTree
    // return the same object for the dialog's life.
    if (c.kind == ControlKind::Tree) trees_[c.id];
  }
}

Dialog::~Dialog() { DestroyWindow(); }

int Dialog::DoModal() {
  // Reset so result() starts at 0 for each run instead of keeping the last run's value.
  result_ = 0;
  return backend().RunModal(*this);
}

void Dialog::Create() {
  // Already open, modally or modelessly: nothing to do.
  if (peer_ != nullptr) return;
  result_ = 0;
  ownedPeer_ = backend().CreateModeless(*this);
}

void Dialog::DestroyWindow() {
  // Timer callbacks capture this, so clearing them stops OnTimer calls; a modal dialog has no
  // owned peer, so only this step applies to it.
  timers_.clear();
  ownedPeer_.reset();  // the peer detaches itself
}

void Dialog::EndDialog(int result) {
  result_ = result;
  // Modeless: destroying the owned peer closes the window. Modal: the backend's peer leaves its
  // loop. Not open: only the result is recorded.
  if (ownedPeer_) {
    DestroyWindow();
  } else if (peer_ != nullptr) {
    peer_->EndModal(result);
  }
}

void Dialog::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (peer_ != nullptr) peer_->CaptionChanged();
}

const ControlState& Dialog::state(int id) const {
  auto found = states_.find(id);
  if (found == states_.end())
    throw std::out_of_range("dialog \"" + caption_ + "\" has no control " + std::to_string(id));
  return found->second;
}

// Called only on a non-const Dialog, so dropping the const of state()'s reference is allowed; it
// reuses state()'s lookup and its out_of_range throw.
ControlState& Dialog::mutableState(int id) { return const_cast<ControlState&>(state(id)); }

const ControlDef& Dialog::definition(int id) const {
  // Linear scan in template order; unlike state() it finds id 0 (the first such control), and its
  // message omits the caption.
  for (const ControlDef& c : template_.controls)
    if (c.id == id) return c;
  throw std::out_of_range("no control " + std::to_string(id));
}

DialogTree& Dialog::GetTree(int id) {
  auto found = trees_.find(id);
  if (found == trees_.end())
    throw std::out_of_range("dialog \"" + caption_ + "\" has no tree " + std::to_string(id));
  return found->second;
}

void Dialog::Changed(int id) {
  if (peer_ != nullptr) peer_->ControlChanged(id);
}

void Dialog::SetText(int id, const std::string& text) {
  mutableState(id).text = text;
  Changed(id);
}

void Dialog::SetCheck(int id, bool on) {
  // definition() throws first for an unknown id, which ClearRadioSet's search relies on.
  if (on && definition(id).kind == ControlKind::Radio) ClearRadioSet(id);
  mutableState(id).checked = on;
  Changed(id);
}

// Clears the other radio buttons of `id`'s set: the run of radio buttons
// around it, bounded by a set start, a group frame or any other control.
void Dialog::ClearRadioSet(int id) {
  const auto& controls = template_.controls;
  // Callers have already checked the id against the template, so this scan stops inside the
  // vector.
  std::size_t at = 0;
  while (controls[at].id != id) ++at;
  // Walks back to the set's first radio. Example: [Label, Radio 10 (first in set), Radio 11, Radio
  // 12, Button] with id 12: first goes from 3 to 2 to 1 and stops at 10's flag; the forward pass
  // clears 10 and 11, skips 12 and stops at the Button.
  std::size_t first = at;
  while (first > 0 && (controls[first].flags & kFirstInSet) == 0 &&
         controls[first - 1].kind == ControlKind::Radio)
    --first;
  for (std::size_t i = first; i < controls.size() && controls[i].kind == ControlKind::Radio; ++i) {
    if (i > first && (controls[i].flags & kFirstInSet) != 0) break;
    // Radios with id 0 have no state to clear.
    if (controls[i].id == id || controls[i].id == 0) continue;
    // Only buttons that were checked are changed and reported to the peer.
    if (states_[controls[i].id].checked) {
      states_[controls[i].id].checked = false;
      Changed(controls[i].id);
    }
  }
}

void Dialog::Enable(int id, bool on) {
  mutableState(id).enabled = on;
  Changed(id);
}

void Dialog::Show(int id, bool on) {
  mutableState(id).visible = on;
  Changed(id);
}

void Dialog::SetFocus(int id) {
  state(id);  // validates the id
  if (peer_ != nullptr) peer_->FocusControl(id);
}

void Dialog::ResetContent(int id) {
  ControlState& s = mutableState(id);
  s.items.clear();
  s.rows.clear();
  s.rowImages.clear();
  // Clears both item and row storage, so it fits every list kind; the selection goes to none.
  s.selection = -1;
  Changed(id);
}

int Dialog::AddString(int id, const std::string& text) {
  ControlState& s = mutableState(id);
  // mutableState above has already thrown for an unknown id; a report list gets a one-cell row
  // appended instead of an item.
  if (definition(id).kind == ControlKind::ReportList) return InsertRow(id, -1, {text});
  s.items.push_back(text);
  Changed(id);
  return static_cast<int>(s.items.size()) - 1;
}

int Dialog::GetCount(int id) const {
  const ControlState& s = state(id);
  return static_cast<int>(definition(id).kind == ControlKind::ReportList ? s.rows.size()
                                                                         : s.items.size());
}

std::string Dialog::GetString(int id, int index) const {
  // A report list's string is the row's first cell.
  if (definition(id).kind == ControlKind::ReportList) return GetCell(id, index, 0);
  const ControlState& s = state(id);
  if (index < 0 || index >= static_cast<int>(s.items.size())) return {};
  return s.items[index];
}

void Dialog::SetSelection(int id, int index) {
  ControlState& s = mutableState(id);
  // Out-of-range indices, GetCount itself included, become -1 rather than being refused.
  s.selection = (index >= 0 && index < GetCount(id)) ? index : -1;
  Changed(id);
}

int Dialog::InsertRow(int id, int index, std::vector<std::string> cells, int image) {
  ControlState& s = mutableState(id);
  // Any index outside 0..size, -1 included, appends.
  if (index < 0 || index > static_cast<int>(s.rows.size())) index = static_cast<int>(s.rows.size());
  s.rows.insert(s.rows.begin() + index, std::move(cells));
  // rowImages is kept parallel to rows, one entry per row.
  s.rowImages.insert(s.rowImages.begin() + index, image);
  // Keeps the same row selected: with rows 0..2 and selection 1, inserting at 1 moves it to 2; a
  // selection of -1 stays -1 because index is never negative here.
  if (s.selection >= index) ++s.selection;
  Changed(id);
  return index;
}

std::string Dialog::GetCell(int id, int row, int column) const {
  const ControlState& s = state(id);
  if (row < 0 || row >= static_cast<int>(s.rows.size())) return {};
  const auto& cells = s.rows[row];
  if (column < 0 || column >= static_cast<int>(cells.size())) return {};
  return cells[column];
}

int Dialog::GetRowImage(int id, int row) const {
  const ControlState& s = state(id);
  if (row < 0 || row >= static_cast<int>(s.rowImages.size())) return -1;
  return s.rowImages[row];
}

void Dialog::SetRowImage(int id, int row, int image) {
  ControlState& s = mutableState(id);
  // An out-of-range row is ignored, and the peer is not told.
  if (row < 0 || row >= static_cast<int>(s.rowImages.size())) return;
  s.rowImages[row] = image;
  Changed(id);
}

void Dialog::SetRange(int id, int low, int high) {
  ControlState& s = mutableState(id);
  s.rangeMin = low;
  s.rangeMax = high;
  Changed(id);
}

void Dialog::SetPos(int id, int position) {
  mutableState(id).position = position;
  Changed(id);
}

void Dialog::SetTime(int id, std::int64_t secondsSinceEpoch) {
  mutableState(id).time = secondsSinceEpoch;
  Changed(id);
}

bool Dialog::GetInt(int id, int low, int high, int& value) {
  const std::string text = GetText(id);
  // Trims spaces and tabs at both ends; empty or all-blank text leaves begin at npos and fails.
  std::size_t begin = text.find_first_not_of(" \t");
  std::size_t end = text.find_last_not_of(" \t");
  int parsed = 0;
  bool ok = begin != std::string::npos;
  if (ok) {
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // from_chars must consume the whole trimmed span and fit in int: " 42 " in [1, 100] gives 42;
    // "4x", "+5" and values beyond int's range fail.
    auto [ptr, ec] = std::from_chars(first, last, parsed);
    ok = ec == std::errc() && ptr == last && parsed >= low && parsed <= high;
  }
  if (!ok) {
    ShowMessage("Please enter an integer between " + std::to_string(low) + " and " +
                    std::to_string(high) + ".",
                caption_, Icon::Exclamation);
    SetFocus(id);
    return false;
  }
  // value is written only on success.
  value = parsed;
  return true;
}

void Dialog::StartTimer(int timerId, int intervalMs, bool oneShot) {
  auto& timer = timers_[timerId];
  // Each timer id keeps one Timer object; calling again restarts it with the new interval and
  // mode.
  if (!timer) timer = std::make_unique<Timer>([this, timerId] { OnTimer(timerId); });
  timer->Start(intervalMs, oneShot);
}

void Dialog::StopTimer(int timerId) {
  auto found = timers_.find(timerId);
  if (found != timers_.end()) found->second->Stop();
}

void Dialog::AttachTree(int id, TreeCtrl* control) { GetTree(id).Attach(control); }

void Dialog::AttachPeer(DialogPeer* peer) {
  peer_ = peer;
  // peer_ is set first so the setters in OnInitDialog already reach the window.
  OnInitDialog();
}

void Dialog::DetachPeer() {
  peer_ = nullptr;
  // The control state survives detaching and stays readable after the run; timers and tree
  // controls do not.
  timers_.clear();
  for (auto& [id, dialogTree] : trees_) dialogTree.Attach(nullptr);
}

bool Dialog::Usable(int id) const {
  auto found = states_.find(id);
  return found != states_.end() && found->second.enabled && found->second.visible;
}

bool Dialog::UserSetText(int id, const std::string& text) {
  // Usable() returns false for unknown ids, so a bad id is refused here, not thrown. No Changed
  // call follows.
  if (!Usable(id) || (definition(id).flags & kReadOnly) != 0) return false;
  mutableState(id).text = text;
  OnTextChange(id);
  return true;
}

bool Dialog::UserToggle(int id) {
  if (!Usable(id)) return false;
  const ControlKind kind = definition(id).kind;
  if (kind == ControlKind::Radio) {
    // Selecting a radio always checks it and runs OnCheck, even when it was already checked; the
    // others of its set are cleared and reported.
    ClearRadioSet(id);
    mutableState(id).checked = true;
  } else if (kind == ControlKind::CheckBox) {
    mutableState(id).checked = !IsChecked(id);
  } else {
    return false;
  }
  OnCheck(id);
  return true;
}

bool Dialog::UserSelect(int id, int index) {
  // Unlike SetSelection, an index outside -1..count-1 is refused rather than turned into -1.
  if (!Usable(id) || index < -1 || index >= GetCount(id)) return false;
  mutableState(id).selection = index;
  OnSelChange(id);
  return true;
}

bool Dialog::UserSetTime(int id, std::int64_t secondsSinceEpoch) {
  if (!Usable(id)) return false;
  mutableState(id).time = secondsSinceEpoch;
  // Date changes are reported through OnSelChange.
  OnSelChange(id);
  return true;
}

bool Dialog::UserPress(int id) {
  // Only push buttons can be pressed.
  if (!Usable(id) || definition(id).kind != ControlKind::Button) return false;
  OnButton(id);
  return true;
}

void Dialog::UserClose() { OnCancel(); }

void Dialog::OnButton(int id) {
  // Any other button id does nothing unless a subclass overrides OnButton.
  if (id == kIdOk) OnOK();
  if (id == kIdCancel) OnCancel();
}

}  // namespace fw
