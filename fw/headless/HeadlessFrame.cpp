/*
 * Implements the in-memory frame. It keeps a private copy of the template, so menu removals change
 * only this frame, and it holds the state that tests read: the row heights from LayOutRows, which
 * pane has focus, enabled top menus, the command states from the last update, and hidden or shown
 * buttons. The User* methods check that state the way a real window would before ExecuteCommand
 * runs a handler.
 */
#include "fw/headless/HeadlessFrame.h"

#include "fw/SplitLayout.h"
#include "fw/headless/HeadlessBackend.h"

namespace fw::headless {

Frame::Frame(HeadlessBackend& owner, const FrameTemplate& frameTemplate)
    : owner_(owner),
      template_(frameTemplate),
      title_(frameTemplate.title),
      topMenuEnabled_(frameTemplate.menus.size(), true),
      toolBarVisible_(frameTemplate.toolbar.has_value()) {
  if (template_.toolbar)
    for (const ToolButton& b : template_.toolbar->buttons)
      if (!b.IsSeparator()) toolImages_.push_back(b.image);
  // Before the first layout the rows share the client area, as a new splitter does.
  ideal_[0] = (clientHeight() - kSplitterBar) / 2;
  RecalcLayout();
  // The frame registers only after its layout is complete, so Idle never sees one without row
  // heights.
  owner_.FrameOpened(this);
}

// Destruction unregisters without posting a quit; only Close does that.
Frame::~Frame() { owner_.FrameGone(this); }

fw::TreeCtrl& Frame::CreateTreePane(int row, const TreeStyle& style) {
  // The tree is sized to the row's height at creation and does not follow later layout changes.
  trees_[row] = std::make_unique<TreeCtrl>(style, Size{template_.size.width, rows_[row]});
  return *trees_[row];
}

fw::ListCtrl& Frame::CreateListPane(int row, const ListStyle& style) {
  lists_[row] = std::make_unique<ListCtrl>(style);
  return *lists_[row];
}

void Frame::RecalcLayout() {
  const SplitRows r = LayOutRows(clientHeight(), kSplitterBar, ideal_[0]);
  rows_[0] = r.row0;
  rows_[1] = r.row1;
}

void Frame::FocusPane(int row) {
  activePane_ = row;
  const int other = 1 - row;
  // The other pane loses focus before this one gains it, so a pane's OnFocus sees the other pane
  // unfocused.
  if (trees_[other]) trees_[other]->LoseFocus();
  if (lists_[other]) lists_[other]->LoseFocus();
  if (trees_[row]) trees_[row]->SetFocus();
  if (lists_[row]) lists_[row]->SetFocus();
}

void Frame::SetActivePane(int row) { FocusPane(row); }

void Frame::ShowCommandBarButton(CommandId id, bool visible) {
  if (visible)
    shownBarButtons_.insert(id);
  else
    shownBarButtons_.erase(id);
}

void Frame::RemoveMenuItem(CommandId id) {
  RemoveMenuCommand(template_.menus, id);
  // Dropping the command's state makes it read as disabled and unchecked from then on.
  commandUi_.erase(id);
}

void Frame::ShowToolButton(CommandId id, bool visible) {
  if (visible)
    hiddenTools_.erase(id);
  else
    hiddenTools_.insert(id);
}

void Frame::SetToolImage(int index, const ImageSource& image) { toolImages_.at(index) = image; }

void Frame::Close() {
  // Closing twice has no effect; OnClose runs before the frame counts as closed.
  if (closed_) return;
  if (events() != nullptr) events()->OnClose();
  closed_ = true;
  owner_.FrameClosed(this);
}

bool Frame::IsCommandEnabled(CommandId id) const {
  // A command that the update rules never evaluated reads as disabled.
  auto found = commandUi_.find(id);
  return found != commandUi_.end() && found->second.enabled();
}

bool Frame::IsCommandChecked(CommandId id) const {
  auto found = commandUi_.find(id);
  return found != commandUi_.end() && found->second.checked();
}

void Frame::ApplyCommandUi(const CommandUi& ui) { commandUi_.insert_or_assign(ui.id(), ui); }

std::vector<CommandId> Frame::ShownCommands() const {
  return CommandIdsOf(template_);
}

bool Frame::MenuHas(CommandId id) const {
  for (const Menu& menu : template_.menus)
    for (const MenuItem& item : menu.items)
      if (item.id == id) return true;
  return false;
}

bool Frame::UserChooseMenu(CommandId id) {
  if (closed_ || !MenuHas(id)) return false;
  for (std::size_t m = 0; m < template_.menus.size(); ++m)
    for (const MenuItem& item : template_.menus[m].items)
      if (item.id == id && !topMenuEnabled_[m]) return false;
  UpdateCommandUi();  // opening the menu runs the update rules
  if (!IsCommandEnabled(id)) return false;
  return ExecuteCommand(id);
}

bool Frame::UserPressKey(unsigned modifiers, int key) {
  const auto id = FindAccelerator(template_.accelerators, modifiers, key);
  // Accelerators run neither the update rules nor the enabled check; they only need the frame to
  // be open.
  return !closed_ && id && ExecuteCommand(*id);
}

bool Frame::UserClickToolButton(CommandId id) {
  if (closed_ || !toolBarVisible_ || !IsToolButtonVisible(id)) return false;
  // toolBarVisible_ is true only when the template has a toolbar, so *template_.toolbar is present
  // here.
  const auto ids = CommandIdsOf(*template_.toolbar);
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) return false;
  return ExecuteCommand(id);
}

bool Frame::UserClickCommandBarButton(CommandId id) {
  if (closed_ || !IsCommandBarButtonVisible(id)) return false;
  return ExecuteCommand(id);
}

void Frame::UserDragSplitter(int row0Height) {
  const SplitRows r = LayOutRows(clientHeight(), kSplitterBar, row0Height);
  rows_[0] = r.row0;
  rows_[1] = r.row1;
  // The row height as LayOutRows returns it becomes the ideal height, so a later RecalcLayout
  // keeps the dragged split.
  ideal_[0] = r.row0;
}

void Frame::UserActivate() {
  if (events() != nullptr) events()->OnActivate();
}

}  // namespace fw::headless
