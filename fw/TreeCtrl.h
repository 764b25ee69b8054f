#pragma once
// The tree control as the folder tree view drives it. Items carry a text, a
// normal and a selected image, a state image (the check box) and a data word.
//
// State images: state i shows image i of the state image list; state 0 shows
// none. With check boxes on, new items get state 1 (unchecked); a click on the
// state image, or Space on the selected item, swaps states 1 and 2 and then
// reports OnStateImageToggled.
//
// Notifications report what the user did. Calls from code do not notify,
// with two exceptions, as the toolkits behave: Select() reports
// OnSelectionChanged (a view that selects an item in code updates the other
// pane as a user's selection would), and gaining the focus reports OnFocus.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "fw/Geometry.h"
#include "fw/ImageList.h"
#include "fw/WaitBox.h"

namespace fw {

// Opaque handle of a tree item; the default value is "no item".
struct TreeItem {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const TreeItem&, const TreeItem&) = default;
};

struct TreeStyle {
  bool hasButtons = true;
  bool hasLines = true;
  bool linesAtRoot = true;
  bool editLabels = true;
  bool checkBoxes = true;
  bool showSelectionAlways = false;
};

// Where InsertItem puts a new item among its siblings.
struct TreeInsertAt {
  enum Kind { First, Last, Sorted, After };
  Kind kind = Last;
  TreeItem after;  // for After
  static TreeInsertAt AtFirst() { return {First, {}}; }
  static TreeInsertAt AtLast() { return {Last, {}}; }
  // Before the first sibling whose text orders after the new text (letter case ignored).
  static TreeInsertAt InOrder() { return {Sorted, {}}; }
  static TreeInsertAt Behind(TreeItem item) { return {After, item}; }
};

struct TreeItemInfo {
  TreeItemInfo(std::string itemText = {}, int itemImage = 0, int itemSelectedImage = 0,
               int itemState = -1, std::uint32_t itemData = 0)
      : text(std::move(itemText)),
        image(itemImage),
        selectedImage(itemSelectedImage),
        state(itemState),
        data(itemData) {}

  std::string text;
  int image = 0;
  int selectedImage = 0;
  int state = -1;  // -1: the control's default (1 with check boxes, else 0)
  std::uint32_t data = 0;
};

enum class TreeHit { Nowhere, Button, StateIcon, Icon, Label, Indent, Right };

struct TreeHitTest {
  TreeItem item;
  TreeHit where = TreeHit::Nowhere;
};

// Notifications; the view implements what it needs.
class TreeEvents {
 public:
  virtual ~TreeEvents() = default;
  // The user expands or collapses an item; return false to refuse.
  virtual bool OnItemExpanding(TreeItem, bool /*expanding*/) { return true; }
  virtual void OnItemExpanded(TreeItem, bool /*expanded*/) {}
  virtual void OnSelectionChanged(TreeItem /*now*/, TreeItem /*before*/) {}
  // Return false to refuse editing the item's label.
  virtual bool OnBeginLabelEdit(TreeItem) { return true; }
  // `text` is empty when the edit was cancelled; return whether the control
  // keeps the new text.
  virtual bool OnEndLabelEdit(TreeItem, const std::optional<std::string>& /*text*/) {
    return false;
  }
  virtual void OnStateImageToggled(TreeItem) {}
  virtual void OnKeyDown(int /*key*/, unsigned /*modifiers*/) {}
  // Every gain of focus, also by SetFocus() and Frame::SetActivePane().
  virtual void OnFocus() {}
  virtual void OnClick(TreeItem) {}
  virtual void OnDoubleClick(TreeItem) {}
  // Before the control's own handling; return true to skip it.
  virtual bool OnMouseDown(Point, unsigned /*modifiers*/) { return false; }
};

class TreeCtrl {
 public:
  virtual ~TreeCtrl() = default;

  virtual void SetEvents(TreeEvents* events) = 0;
  // The lists are not owned and must outlive the control (Normal and State only).
  virtual void SetImageList(ImageListKind kind, const ImageList* list) = 0;

  // `parent` empty: a top-level item.
  virtual TreeItem InsertItem(TreeItem parent, const TreeItemInfo& info, TreeInsertAt where) = 0;
  TreeItem InsertItem(TreeItem parent, const TreeItemInfo& info) {
    return InsertItem(parent, info, TreeInsertAt::AtLast());
  }
  virtual void DeleteItem(TreeItem item) = 0;
  virtual void DeleteChildren(TreeItem item) = 0;
  virtual void DeleteAllItems() = 0;

  // Navigation; each returns an empty item when there is none.
  virtual TreeItem GetRootItem() const = 0;  // the first top-level item
  virtual TreeItem GetParent(TreeItem item) const = 0;
  virtual TreeItem GetFirstChild(TreeItem item) const = 0;  // empty item: first top-level
  virtual TreeItem GetNextSibling(TreeItem item) const = 0;
  virtual TreeItem GetSelection() const = 0;
  virtual bool ItemHasChildren(TreeItem item) const = 0;

  virtual std::string GetText(TreeItem item) const = 0;
  virtual void SetText(TreeItem item, const std::string& text) = 0;
  virtual int GetImage(TreeItem item) const = 0;
  virtual int GetSelectedImage(TreeItem item) const = 0;
  virtual void SetImages(TreeItem item, int image, int selectedImage) = 0;
  virtual int GetState(TreeItem item) const = 0;
  virtual void SetState(TreeItem item, int state) = 0;
  virtual std::uint32_t GetData(TreeItem item) const = 0;
  virtual void SetData(TreeItem item, std::uint32_t data) = 0;

  virtual bool IsExpanded(TreeItem item) const = 0;
  virtual void Expand(TreeItem item) = 0;
  virtual void Collapse(TreeItem item) = 0;
  virtual void Select(TreeItem item) = 0;  // reports OnSelectionChanged when it changes
  virtual void EnsureVisible(TreeItem item) = 0;
  // Opens the in-place editor on the item (after OnBeginLabelEdit allows it).
  virtual void EditLabel(TreeItem item) = 0;

  // Shows, updates or (nullopt) removes the wait box.
  virtual void SetWaitBox(const std::optional<WaitBox>& box) = 0;
  // The wait box's button in client co-ordinates; empty when no box is shown.
  virtual Rect GetWaitBoxButtonRect() const = 0;

  virtual TreeHitTest HitTest(Point point) const = 0;
  virtual void SetFocus() = 0;
  virtual bool HasFocus() const = 0;
  virtual void Refresh() = 0;
};

}  // namespace fw
