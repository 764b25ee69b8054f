/*
 * Forwards each tree operation to the attached backend TreeCtrl. It keeps the event sink and the
 * Normal and State image lists itself, so each newly attached control receives them. With no
 * control attached, each query returns an empty TreeItem, Rect or TreeHitTest, 0, false or an
 * empty string, and each item, focus, wait-box or refresh call does nothing. Attach strips the old
 * control and equips the new one; Dialog attaches a control when its window opens and passes
 * nullptr on DetachPeer.
 */
#include "fw/DialogTree.h"

namespace fw {

// Attaching the same control again still passes through both branches: it is stripped, then
// equipped again.
void DialogTree::Attach(TreeCtrl* control) {
  // The closing window's control must not call back or draw from our lists.
  if (control_ != nullptr) {
    // Events are removed before the image lists on the old control, and installed after them on
    // the new one.
    control_->SetEvents(nullptr);
    control_->SetImageList(ImageListKind::Normal, nullptr);
    control_->SetImageList(ImageListKind::State, nullptr);
  }
  control_ = control;
  if (control_ != nullptr) {
    control_->SetImageList(ImageListKind::Normal, normalImages_);
    control_->SetImageList(ImageListKind::State, stateImages_);
    control_->SetEvents(events_);
  }
}

// Stored so a later Attach passes it on; nullptr clears it on both sides.
void DialogTree::SetEvents(TreeEvents* events) {
  events_ = events;
  if (control_ != nullptr) control_->SetEvents(events);
}

// Only the pointer is kept. A kind other than Normal or State is not stored, only forwarded to a
// live control.
void DialogTree::SetImageList(ImageListKind kind, const ImageList* list) {
  if (kind == ImageListKind::Normal) normalImages_ = list;
  if (kind == ImageListKind::State) stateImages_ = list;
  if (control_ != nullptr) control_->SetImageList(kind, list);
}

// Items live only in the control, so anything inserted before a window attaches is lost and yields
// an empty TreeItem.
TreeItem DialogTree::InsertItem(TreeItem parent, const TreeItemInfo& info, TreeInsertAt where) {
  return control_ != nullptr ? control_->InsertItem(parent, info, where) : TreeItem{};
}

void DialogTree::DeleteItem(TreeItem item) {
  if (control_ != nullptr) control_->DeleteItem(item);
}

void DialogTree::DeleteChildren(TreeItem item) {
  if (control_ != nullptr) control_->DeleteChildren(item);
}

// Empties only the current control; a later control starts empty anyway.
void DialogTree::DeleteAllItems() {
  if (control_ != nullptr) control_->DeleteAllItems();
}

TreeItem DialogTree::GetRootItem() const {
  return control_ != nullptr ? control_->GetRootItem() : TreeItem{};
}

TreeItem DialogTree::GetParent(TreeItem item) const {
  return control_ != nullptr ? control_->GetParent(item) : TreeItem{};
}

TreeItem DialogTree::GetFirstChild(TreeItem item) const {
  return control_ != nullptr ? control_->GetFirstChild(item) : TreeItem{};
}

TreeItem DialogTree::GetNextSibling(TreeItem item) const {
  return control_ != nullptr ? control_->GetNextSibling(item) : TreeItem{};
}

TreeItem DialogTree::GetSelection() const {
  return control_ != nullptr ? control_->GetSelection() : TreeItem{};
}

bool DialogTree::ItemHasChildren(TreeItem item) const {
  return control_ != nullptr && control_->ItemHasChildren(item);
}

std::string DialogTree::GetText(TreeItem item) const {
  return control_ != nullptr ? control_->GetText(item) : std::string();
}

void DialogTree::SetText(TreeItem item, const std::string& text) {
  if (control_ != nullptr) control_->SetText(item, text);
}

// Without a control, this gives 0, not -1.
int DialogTree::GetImage(TreeItem item) const {
  return control_ != nullptr ? control_->GetImage(item) : 0;
}

int DialogTree::GetSelectedImage(TreeItem item) const {
  return control_ != nullptr ? control_->GetSelectedImage(item) : 0;
}

void DialogTree::SetImages(TreeItem item, int image, int selectedImage) {
  if (control_ != nullptr) control_->SetImages(item, image, selectedImage);
}

int DialogTree::GetState(TreeItem item) const {
  return control_ != nullptr ? control_->GetState(item) : 0;
}

void DialogTree::SetState(TreeItem item, int state) {
  if (control_ != nullptr) control_->SetState(item, state);
}

// Without a control, data reads as 0.
std::uint32_t DialogTree::GetData(TreeItem item) const {
  return control_ != nullptr ? control_->GetData(item) : 0;
}

void DialogTree::SetData(TreeItem item, std::uint32_t data) {
  if (control_ != nullptr) control_->SetData(item, data);
}

bool DialogTree::IsExpanded(TreeItem item) const {
  return control_ != nullptr && control_->IsExpanded(item);
}

void DialogTree::Expand(TreeItem item) {
  if (control_ != nullptr) control_->Expand(item);
}

void DialogTree::Collapse(TreeItem item) {
  if (control_ != nullptr) control_->Collapse(item);
}

void DialogTree::Select(TreeItem item) {
  if (control_ != nullptr) control_->Select(item);
}

void DialogTree::EnsureVisible(TreeItem item) {
  if (control_ != nullptr) control_->EnsureVisible(item);
}

void DialogTree::EditLabel(TreeItem item) {
  if (control_ != nullptr) control_->EditLabel(item);
}

// The box is not remembered, so one set before Attach is never shown.
void DialogTree::SetWaitBox(const std::optional<WaitBox>& box) {
  if (control_ != nullptr) control_->SetWaitBox(box);
}

// An empty Rect comes back when no window is attached.
Rect DialogTree::GetWaitBoxButtonRect() const {
  return control_ != nullptr ? control_->GetWaitBoxButtonRect() : Rect{};
}

TreeHitTest DialogTree::HitTest(Point point) const {
  return control_ != nullptr ? control_->HitTest(point) : TreeHitTest{};
}

void DialogTree::SetFocus() {
  if (control_ != nullptr) control_->SetFocus();
}

// False without a control, so focus checks need no null test.
bool DialogTree::HasFocus() const { return control_ != nullptr && control_->HasFocus(); }

// Without a control, there is nothing to redraw.
void DialogTree::Refresh() {
  if (control_ != nullptr) control_->Refresh();
}

}  // namespace fw
