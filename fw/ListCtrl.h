#pragma once
// The list control as the file list view drives it: one row per item, with a
// text per column, an image, a state image (check box or badge) and a data
// word; four view styles; multiple selection; sorting by a comparison of data
// words; in-place label editing.
//
// State images: state i shows image i of the state image list; state 0 shows
// none. The list never changes a state image by itself: the view toggles its
// check boxes (it learns of taps through OnMouseDown and HitTest).
// Notifications report what the user did; calls from code do not notify,
// except that gaining the focus always reports OnFocus. The wx backend has no
// rubber-band selection, so OnBeginRubberBand comes from the headless one only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fw/Geometry.h"
#include "fw/ImageList.h"

namespace fw {

enum class ListView { Icon, SmallIcon, List, Report };
enum class Align { Left, Right, Center };

struct ListStyle {
  ListView view = ListView::List;
  bool editLabels = true;
  bool singleSelection = false;
};

struct ListColumn {
  std::string title;
  Align align = Align::Left;
  int width = 100;
};

struct ListItemInfo {
  ListItemInfo(std::string itemText = {}, int itemImage = 0, int itemState = 0,
               std::uint32_t itemData = 0)
      : text(std::move(itemText)), image(itemImage), state(itemState), data(itemData) {}

  std::string text;
  int image = 0;
  int state = 0;
  std::uint32_t data = 0;
};

enum class ListHit { Nowhere, StateIcon, Icon, Label };

struct ListHitTest {
  int index = -1;
  ListHit where = ListHit::Nowhere;
};

class ListEvents {
 public:
  virtual ~ListEvents() = default;
  virtual void OnClick(int /*index*/) {}  // index -1: off every item
  virtual void OnDoubleClick(int /*index*/) {}
  virtual void OnKeyDown(int /*key*/, unsigned /*modifiers*/) {}
  virtual void OnKeyUp(int /*key*/, unsigned /*modifiers*/) {}
  virtual bool OnBeginLabelEdit(int /*index*/) { return true; }
  // `text` is empty when the edit was cancelled; return whether the list
  // keeps the new text.
  virtual bool OnEndLabelEdit(int /*index*/, const std::optional<std::string>& /*text*/) {
    return false;
  }
  // Every gain of focus, also by SetFocus() and Frame::SetActivePane().
  virtual void OnFocus() {}
  virtual void OnBeginRubberBand() {}
  // Before the control's own handling of the press; return true to skip it
  // (the press then neither selects nor starts a drag).
  virtual bool OnMouseDown(Point, unsigned /*modifiers*/) { return false; }
  virtual void OnMouseUp(Point, unsigned /*modifiers*/) {}
};

class ListCtrl {
 public:
  virtual ~ListCtrl() = default;

  virtual void SetEvents(ListEvents* events) = 0;
  // Normal (large icons), Small (all other styles) and State; not owned.
  virtual void SetImageList(ImageListKind kind, const ImageList* list) = 0;

  virtual void SetView(ListView view) = 0;
  virtual ListView GetView() const = 0;
  virtual void InsertColumn(int index, const ListColumn& column) = 0;
  virtual int GetColumnCount() const = 0;

  // Inserts before `index` (clamped to the end); returns the new item's index.
  virtual int InsertItem(int index, const ListItemInfo& info) = 0;
  virtual void DeleteItem(int index) = 0;
  virtual void DeleteAllItems() = 0;
  virtual int GetItemCount() const = 0;
  // Many changes in a row: the control redraws once, at EndBatch.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}

  virtual std::string GetText(int index, int column) const = 0;
  std::string GetText(int index) const { return GetText(index, 0); }
  virtual void SetText(int index, int column, const std::string& text) = 0;
  virtual int GetImage(int index) const = 0;
  virtual void SetImage(int index, int image) = 0;
  virtual int GetState(int index) const = 0;
  virtual void SetState(int index, int state) = 0;
  virtual std::uint32_t GetData(int index) const = 0;
  virtual void SetData(int index, std::uint32_t data) = 0;

  virtual bool IsSelected(int index) const = 0;
  virtual void Select(int index, bool on) = 0;
  virtual std::vector<int> GetSelectedItems() const = 0;  // ascending
  virtual int GetFocusedItem() const = 0;                 // -1: none
  virtual void SetFocusedItem(int index) = 0;
  virtual void EnsureVisible(int index) = 0;

  // Reorders the items with `compare` over their data words (negative: a
  // before b); items that compare equal keep their order.
  virtual void SortItems(const std::function<int(std::uint32_t, std::uint32_t)>& compare) = 0;

  // Opens the in-place editor on the item (after OnBeginLabelEdit allows it).
  virtual void EditLabel(int index) = 0;
  virtual ListHitTest HitTest(Point point) const = 0;
  virtual void SetFocus() = 0;
  virtual bool HasFocus() const = 0;
  virtual void Refresh() = 0;
};

}  // namespace fw
