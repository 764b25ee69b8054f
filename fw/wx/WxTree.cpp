/*
 * Implements fw's tree control over a wxTreeCtrl. A TreeItem carries the wx item id's pointer
 * value as an integer: Handle and Id convert between the two. The empty handle stands for the
 * hidden wx root, which the constructor adds, so top-level items are its children. Bind routes wx
 * tree, focus and mouse events to the TreeEvents sink when one is set. quiet_ mutes expand and
 * collapse notices while code expands, collapses or scrolls. tree_ becomes null when wx destroys
 * the control, and methods check it before use. Image lists are synced before inserts and before
 * image or state changes.
 */
#include "fw/wx/WxTree.h"

#include "fw/Keys.h"
#include "fw/TextOrder.h"
#include "fw/wx/WxKeys.h"
#include "fw/wx/WxWaitBox.h"

namespace fw::wx {
namespace {

// Panes start at a size that fits their scroll bars: GTK complains of any
// widget first allocated smaller than its own borders.
const wxSize kInitialSize = wxDefaultSize;

// Holds the item's 32-bit data word as wx item data attached to the item.
struct DataWord : wxTreeItemData {
  explicit DataWord(std::uint32_t v) : value(v) {}
  std::uint32_t value;
};

TreeItem Handle(const wxTreeItemId& id) {
  // The id's pointer value becomes the handle, and Id casts it back, so the two round-trip.
  return TreeItem{reinterpret_cast<std::uint64_t>(id.GetID())};
}

long TreeStyleFlags(const TreeStyle& s, bool framed) {
  // The root is hidden and only one item can be selected; framed picks a themed border instead of
  // none.
  long flags = wxTR_HIDE_ROOT | wxTR_SINGLE | (framed ? wxBORDER_THEME : wxBORDER_NONE);
  if (s.hasButtons) flags |= wxTR_HAS_BUTTONS;
  if (s.linesAtRoot) flags |= wxTR_LINES_AT_ROOT;
  if (!s.hasLines) flags |= wxTR_NO_LINES;
  if (s.editLabels) flags |= wxTR_EDIT_LABELS;
  return flags;
}

// wx reports "no state image" as wxTREE_ITEMSTATE_NONE; fw as 0.
int StateFromWx(int state) { return state < 0 ? 0 : state; }
// For example, fw state 0 or -1 becomes wxTREE_ITEMSTATE_NONE, while state 2 passes through as 2.
int StateToWx(int state) { return state <= 0 ? wxTREE_ITEMSTATE_NONE : state; }

}  // namespace

WxTree::WxTree(wxWindow* parent, const TreeStyle& style, bool framed)
    : tree_(new wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, kInitialSize,
                           TreeStyleFlags(style, framed))),
      style_(style) {
  // The hidden root must exist before any insert, because Parent maps an empty handle to it.
  tree_->AddRoot("");
  Bind();
}

WxTree::~WxTree() {
  // Destroying the control also drops the handlers that point back here.
  events_ = nullptr;
  // tree_ is already null if wx destroyed the window first, for example together with its parent.
  if (tree_ != nullptr) tree_->Destroy();
}

wxTreeItemId WxTree::Id(TreeItem item) const {
  return wxTreeItemId(reinterpret_cast<void*>(item.value));
}

// An empty handle names the hidden root, so top-level inserts and GetFirstChild({}) act on it.
wxTreeItemId WxTree::Parent(TreeItem item) const { return item ? Id(item) : tree_->GetRootItem(); }

void WxTree::Bind() {
  tree_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    // The object check makes only the tree's own destruction clear tree_; Skip lets wx continue
    // its own handling.
    if (e.GetEventObject() == tree_) tree_ = nullptr;
    e.Skip();
  });
  auto expanding = [this](wxTreeEvent& e, bool expand) {
    // A false answer from the sink vetoes the expand or collapse; while quiet_ is above 0 the sink
    // is not asked and the change proceeds.
    if (quiet_ == 0 && events_ != nullptr && !events_->OnItemExpanding(Handle(e.GetItem()), expand))
      e.Veto();
  };
  tree_->Bind(wxEVT_TREE_ITEM_EXPANDING, [expanding](wxTreeEvent& e) { expanding(e, true); });
  tree_->Bind(wxEVT_TREE_ITEM_COLLAPSING, [expanding](wxTreeEvent& e) { expanding(e, false); });
  auto expanded = [this](wxTreeEvent& e, bool expand) {
    if (quiet_ == 0 && events_ != nullptr) events_->OnItemExpanded(Handle(e.GetItem()), expand);
  };
  tree_->Bind(wxEVT_TREE_ITEM_EXPANDED, [expanded](wxTreeEvent& e) { expanded(e, true); });
  tree_->Bind(wxEVT_TREE_ITEM_COLLAPSED, [expanded](wxTreeEvent& e) { expanded(e, false); });
  // Selection changes are reported even while quiet_ is set, since quiet_ only guards expansion.
  tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
    if (events_ != nullptr)
      events_->OnSelectionChanged(Handle(e.GetItem()), Handle(e.GetOldItem()));
  });
  tree_->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& e) {
    if (events_ != nullptr && !events_->OnBeginLabelEdit(Handle(e.GetItem()))) e.Veto();
  });
  tree_->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
    std::optional<std::string> text;
    if (!e.IsEditCancelled()) text = e.GetLabel().utf8_string();
    // With no sink, or a false answer, the edit is vetoed and the old label stays; a cancelled
    // edit reaches the sink as an empty optional.
    const bool keep = events_ != nullptr && events_->OnEndLabelEdit(Handle(e.GetItem()), text);
    if (!keep) e.Veto();
  });
  // A click on the state icon toggles the check box, just as Space does.
  tree_->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, [this](wxTreeEvent& e) { ToggleCheck(e.GetItem()); });
  tree_->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& e) {
    const wxKeyEvent& key = e.GetKeyEvent();
    if (events_ != nullptr) events_->OnKeyDown(KeyFromWx(key.GetKeyCode()), ModifiersFromWx(key));
    // The sink sees the key first; tree_ is checked again after that call before Space toggles the
    // selected item's check box.
    if (tree_ != nullptr && key.GetKeyCode() == WXK_SPACE && tree_->GetSelection().IsOk())
      ToggleCheck(tree_->GetSelection());
  });
  tree_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    if (events_ != nullptr) events_->OnFocus();
    e.Skip();
  });
  tree_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    // When the sink takes the press, the event is not skipped, so wx does no further handling of
    // it.
    if (!ForwardMouseDown({e.GetX(), e.GetY()}, ModifiersFromWx(e))) e.Skip();
  });
  tree_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    // Skip comes first so the tree's own release handling still runs; the click reports the item
    // under the pointer, or an empty handle.
    e.Skip();
    if (events_ != nullptr) events_->OnClick(HitTest({e.GetX(), e.GetY()}).item);
  });
  tree_->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    e.Skip();
    if (events_ != nullptr) events_->OnDoubleClick(HitTest({e.GetX(), e.GetY()}).item);
  });
}

bool WxTree::ForwardMouseDown(Point point, unsigned modifiers) {
  return events_ != nullptr && events_->OnMouseDown(point, modifiers);
}

void WxTree::ToggleCheck(const wxTreeItemId& id) {
  if (tree_ == nullptr || !style_.checkBoxes || !id.IsOk()) return;
  const int state = StateFromWx(tree_->GetItemState(id));
  // Only states 1 and 2 toggle, each into the other (1 becomes 2, 2 becomes 1); every other state,
  // 0 included, is left alone.
  if (state != 1 && state != 2) return;
  tree_->SetItemState(id, state == 1 ? 2 : 1);
  if (events_ != nullptr) events_->OnStateImageToggled(Handle(id));
}

void WxTree::SyncImages() {
  if (tree_ == nullptr) return;
  // When Sync reports true, the list is handed to the tree again so the tree draws from the
  // current wx list.
  if (normal_.Sync()) tree_->SetImageList(normal_.get());
  if (state_.Sync()) tree_->SetStateImageList(state_.get());
}

void WxTree::SetImageList(ImageListKind kind, const ImageList* list) {
  // Small lists are ignored: the tree shows only normal and state images.
  if (tree_ == nullptr || kind == ImageListKind::Small) return;
  SyncedImageList& synced = kind == ImageListKind::State ? state_ : normal_;
  synced.Attach(list);
  if (kind == ImageListKind::State)
    tree_->SetStateImageList(synced.get());
  else
    tree_->SetImageList(synced.get());
}

TreeItem WxTree::InsertItem(TreeItem parent, const TreeItemInfo& info, TreeInsertAt where) {
  if (tree_ == nullptr) return {};
  // Syncing first makes the new item's image indices refer to the current pictures.
  SyncImages();
  const wxTreeItemId p = Parent(parent);
  const wxString text = wxString::FromUTF8(info.text);
  auto* data = new DataWord(info.data);
  wxTreeItemId id;
  switch (where.kind) {
    case TreeInsertAt::First:
      id = tree_->InsertItem(p, 0, text, info.image, info.selectedImage, data);
      break;
    case TreeInsertAt::Last:
      id = tree_->AppendItem(p, text, info.image, info.selectedImage, data);
      break;
    case TreeInsertAt::After:
      id = tree_->InsertItem(p, Id(where.after), text, info.image, info.selectedImage, data);
      break;
    case TreeInsertAt::Sorted: {
      // Counts children until the first whose text compares greater, case-insensitively, so the
      // item goes after equal labels; for children "a", "c" and new "b", the loop stops at "c"
      // with before = 1.
      size_t before = 0;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = tree_->GetFirstChild(p, cookie); c.IsOk();
           c = tree_->GetNextChild(p, cookie), ++before)
        if (CompareTextNoCase(tree_->GetItemText(c).utf8_string(), info.text) > 0) break;
      id = tree_->InsertItem(p, before, text, info.image, info.selectedImage, data);
      break;
    }
  }
  // A negative state asks for the default: 1 in the check-box style, otherwise 0, which means no
  // state image.
  const int state = info.state >= 0 ? info.state : (style_.checkBoxes ? 1 : 0);
  tree_->SetItemState(id, StateToWx(state));
  return Handle(id);
}

void WxTree::DeleteItem(TreeItem item) {
  if (tree_ != nullptr) tree_->Delete(Id(item));
}

void WxTree::DeleteChildren(TreeItem item) {
  if (tree_ != nullptr) tree_->DeleteChildren(Id(item));
}

void WxTree::DeleteAllItems() {
  // Only the hidden root's children go; the root itself must stay for later inserts.
  if (tree_ != nullptr) tree_->DeleteChildren(tree_->GetRootItem());
}

// The fw root is the first top-level item, that is, the hidden root's first child.
TreeItem WxTree::GetRootItem() const { return GetFirstChild({}); }

TreeItem WxTree::GetParent(TreeItem item) const {
  if (tree_ == nullptr) return {};
  const wxTreeItemId p = tree_->GetItemParent(Id(item));
  // The hidden wx root is reported as an empty handle, so top-level items have no parent.
  return p.IsOk() && p != tree_->GetRootItem() ? Handle(p) : TreeItem{};
}

TreeItem WxTree::GetFirstChild(TreeItem item) const {
  if (tree_ == nullptr) return {};
  wxTreeItemIdValue cookie;
  const wxTreeItemId c = tree_->GetFirstChild(Parent(item), cookie);
  return c.IsOk() ? Handle(c) : TreeItem{};
}

TreeItem WxTree::GetNextSibling(TreeItem item) const {
  if (tree_ == nullptr) return {};
  const wxTreeItemId s = tree_->GetNextSibling(Id(item));
  return s.IsOk() ? Handle(s) : TreeItem{};
}

TreeItem WxTree::GetSelection() const {
  if (tree_ == nullptr) return {};
  const wxTreeItemId s = tree_->GetSelection();
  return s.IsOk() ? Handle(s) : TreeItem{};
}

bool WxTree::ItemHasChildren(TreeItem item) const {
  // Counts direct children only, not deeper descendants.
  return tree_ != nullptr && tree_->GetChildrenCount(Id(item), false) > 0;
}

std::string WxTree::GetText(TreeItem item) const {
  return tree_ != nullptr ? tree_->GetItemText(Id(item)).utf8_string() : std::string();
}

void WxTree::SetText(TreeItem item, const std::string& text) {
  if (tree_ != nullptr) tree_->SetItemText(Id(item), wxString::FromUTF8(text));
}

int WxTree::GetImage(TreeItem item) const {
  return tree_ != nullptr ? tree_->GetItemImage(Id(item), wxTreeItemIcon_Normal) : 0;
}

int WxTree::GetSelectedImage(TreeItem item) const {
  return tree_ != nullptr ? tree_->GetItemImage(Id(item), wxTreeItemIcon_Selected) : 0;
}

void WxTree::SetImages(TreeItem item, int image, int selectedImage) {
  if (tree_ == nullptr) return;
  SyncImages();
  tree_->SetItemImage(Id(item), image, wxTreeItemIcon_Normal);
  tree_->SetItemImage(Id(item), selectedImage, wxTreeItemIcon_Selected);
  // The expanded variants repeat the normal and selected images, so expanding an item does not
  // change its pictures.
  tree_->SetItemImage(Id(item), selectedImage, wxTreeItemIcon_SelectedExpanded);
  tree_->SetItemImage(Id(item), image, wxTreeItemIcon_Expanded);
}

int WxTree::GetState(TreeItem item) const {
  return tree_ != nullptr ? StateFromWx(tree_->GetItemState(Id(item))) : 0;
}

void WxTree::SetState(TreeItem item, int state) {
  if (tree_ == nullptr) return;
  SyncImages();
  tree_->SetItemState(Id(item), StateToWx(state));
}

std::uint32_t WxTree::GetData(TreeItem item) const {
  if (tree_ == nullptr) return 0;
  auto* data = static_cast<DataWord*>(tree_->GetItemData(Id(item)));
  // An item without data reads as 0.
  return data != nullptr ? data->value : 0;
}

void WxTree::SetData(TreeItem item, std::uint32_t data) {
  if (tree_ != nullptr) tree_->SetItemData(Id(item), new DataWord(data));
}

bool WxTree::IsExpanded(TreeItem item) const {
  return tree_ != nullptr && tree_->IsExpanded(Id(item));
}

void WxTree::Expand(TreeItem item) {
  if (tree_ == nullptr) return;
  // quiet_ is a counter, so nested quiet calls leave notifications muted until the outermost call
  // ends.
  ++quiet_;
  tree_->Expand(Id(item));
  --quiet_;
}

void WxTree::Collapse(TreeItem item) {
  if (tree_ == nullptr) return;
  ++quiet_;
  tree_->Collapse(Id(item));
  --quiet_;
}

void WxTree::Select(TreeItem item) {
  if (tree_ == nullptr) return;
  // An empty handle clears the selection rather than selecting the hidden root.
  if (item)
    tree_->SelectItem(Id(item));
  else
    tree_->Unselect();
}

void WxTree::EnsureVisible(TreeItem item) {
  if (tree_ == nullptr) return;
  // Expansions made while bringing the item into view are muted too.
  ++quiet_;
  tree_->EnsureVisible(Id(item));
  --quiet_;
}

void WxTree::EditLabel(TreeItem item) {
  if (tree_ != nullptr) tree_->EditLabel(Id(item));
}

void WxTree::SetWaitBox(const std::optional<WaitBox>& box) {
  if (tree_ == nullptr) return;
  if (!box) {
    // The panel is a child window of tree_, so it is removed with Destroy.
    if (waitBox_ != nullptr) waitBox_->Destroy();
    waitBox_ = nullptr;
    return;
  }
  if (waitBox_ == nullptr)
    waitBox_ = new WaitBoxPanel(tree_, [this](Point p, unsigned m) { ForwardMouseDown(p, m); });
  waitBox_->SetBox(*box);
}

Rect WxTree::GetWaitBoxButtonRect() const {
  return waitBox_ != nullptr ? waitBox_->Geometry().button : Rect{};
}

TreeHitTest WxTree::HitTest(Point point) const {
  if (tree_ == nullptr) return {};
  int flags = 0;
  const wxTreeItemId id = tree_->HitTest(wxPoint(point.x, point.y), flags);
  if (!id.IsOk()) return {};
  TreeHit where = TreeHit::Nowhere;
  // The flags are tested in a fixed order: state icon, icon, label, button, indent, then right. A
  // hit with none of these flags still returns the item, with Nowhere.
  if (flags & wxTREE_HITTEST_ONITEMSTATEICON)
    where = TreeHit::StateIcon;
  else if (flags & wxTREE_HITTEST_ONITEMICON)
    where = TreeHit::Icon;
  else if (flags & wxTREE_HITTEST_ONITEMLABEL)
    where = TreeHit::Label;
  else if (flags & wxTREE_HITTEST_ONITEMBUTTON)
    where = TreeHit::Button;
  else if (flags & wxTREE_HITTEST_ONITEMINDENT)
    where = TreeHit::Indent;
  else if (flags & wxTREE_HITTEST_ONITEMRIGHT)
    where = TreeHit::Right;
  return {Handle(id), where};
}

void WxTree::SetFocus() {
  if (tree_ != nullptr) tree_->SetFocus();
}

bool WxTree::HasFocus() const { return tree_ != nullptr && tree_->HasFocus(); }

void WxTree::Refresh() {
  if (tree_ != nullptr) tree_->Refresh();
}

}  // namespace fw::wx
