#pragma once
// A dialog declared as a list of controls. The backends lay it out from the
// list, so the declaration says only what is there and in which order:
//
//   fw::DialogTemplate{"Account", {
//       fw::Label("FTP Server:"), fw::Edit(kServer).SameRow(),
//       fw::Label("Password:"), fw::Password(kPassword).SameRow(),
//       fw::CheckBox(kAnonymous, "Login Anonymously"),
//       fw::DefaultButton(fw::kIdOk, "OK"), fw::Button(fw::kIdCancel, "Cancel"),
//   }};
//
// Layout rules: each control starts a new row unless it is marked SameRow().
// A row that begins with a Label and holds more controls is a field row: the
// labels of consecutive field rows share one column and the fields line up.
// Group(...) ... EndGroup() frames the rows between them. Push buttons go to
// one right-aligned row at the bottom, in declared order, unless they are
// marked Inline(), which keeps them where they are declared. A row whose first
// control is Centered() is centred in the dialog's width.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fw/ImageList.h"
#include "fw/ListCtrl.h"
#include "fw/TreeCtrl.h"

namespace fw {

enum class ControlKind {
  Label,  // static text
  Edit,   // text field (single or multi-line, password, read-only)
  CheckBox,
  Radio,       // radio button; Group() starts a new set
  Button,      // push button
  DropDown,    // drop-down list (selection only, no typing)
  ListBox,     // list of strings, single selection
  ReportList,  // multi-column list of rows, single selection, a picture per row
  Tree,        // tree control, driven through Dialog::GetTree (fw/DialogTree.h)
  Progress,    // progress bar
  DatePicker,  // date (and time of day, kept but not shown)
  Image,       // a picture
  Group,       // start of a framed group with a title
  GroupEnd,
};

enum ControlFlag : unsigned {
  kPassword = 1u << 0,
  kReadOnly = 1u << 1,
  kMultiLine = 1u << 2,
  kDefault = 1u << 3,  // the default button (Return presses it)
  kDisabled = 1u << 4,
  kHidden = 1u << 5,
  kSameRow = 1u << 6,
  kInline = 1u << 7,      // push button laid out where declared
  kFirstInSet = 1u << 8,  // radio button that starts a new set
  kExpand = 1u << 9,      // the control takes spare width in its row
  kBold = 1u << 10,       // label in bold type
  kCentered = 1u << 11,   // label centred; centres the row it starts
};

struct ControlDef {
  ControlKind kind = ControlKind::Label;
  int id = 0;  // 0 for labels and groups nobody addresses
  std::string text;
  unsigned flags = 0;
  int width = 0;  // pixels; 0: the kind's natural width
  int lines = 0;  // visible text lines (multi-line edit) or rows (lists, trees); 0: default
  std::vector<std::string> items;        // drop-down and list box contents
  std::vector<ListColumn> columns;       // report list columns
  std::vector<ImageSource> smallImages;  // report list: the 16 by 16 pictures rows refer to
  ImageSource image = DrawnIcon::Blank;  // Image control
  TreeStyle treeStyle;                   // Tree control

  ControlDef&& SameRow() && {
    flags |= kSameRow;
    return std::move(*this);
  }
  ControlDef&& Inline() && {
    flags |= kInline;
    return std::move(*this);
  }
  ControlDef&& ReadOnly() && {
    flags |= kReadOnly;
    return std::move(*this);
  }
  ControlDef&& MultiLine(int visibleLines) && {
    flags |= kMultiLine;
    lines = visibleLines;
    return std::move(*this);
  }
  ControlDef&& Rows(int visibleRows) && {
    lines = visibleRows;
    return std::move(*this);
  }
  ControlDef&& Disabled() && {
    flags |= kDisabled;
    return std::move(*this);
  }
  ControlDef&& Hidden() && {
    flags |= kHidden;
    return std::move(*this);
  }
  ControlDef&& Width(int pixels) && {
    width = pixels;
    return std::move(*this);
  }
  ControlDef&& Expand() && {
    flags |= kExpand;
    return std::move(*this);
  }
  ControlDef&& Items(std::vector<std::string> list) && {
    items = std::move(list);
    return std::move(*this);
  }
  // Report list: the image list of its rows (Dialog::InsertRow's `image`
  // indexes it).
  ControlDef&& SmallImages(std::vector<ImageSource> pictures) && {
    smallImages = std::move(pictures);
    return std::move(*this);
  }
  ControlDef&& Bold() && {
    flags |= kBold;
    return std::move(*this);
  }
  ControlDef&& Centered() && {
    flags |= kCentered;
    return std::move(*this);
  }
};

inline ControlDef MakeControl(ControlKind kind, int id, std::string text = {}, unsigned flags = 0) {
  ControlDef def;
  def.kind = kind;
  def.id = id;
  def.text = std::move(text);
  def.flags = flags;
  return def;
}

inline ControlDef Label(std::string text, int id = 0) {
  return MakeControl(ControlKind::Label, id, std::move(text));
}
inline ControlDef Edit(int id) { return MakeControl(ControlKind::Edit, id, {}, kExpand); }
inline ControlDef Password(int id) {
  return MakeControl(ControlKind::Edit, id, {}, kExpand | kPassword);
}
inline ControlDef CheckBox(int id, std::string text) {
  return MakeControl(ControlKind::CheckBox, id, std::move(text));
}
inline ControlDef Radio(int id, std::string text, bool firstInSet = false) {
  return MakeControl(ControlKind::Radio, id, std::move(text), firstInSet ? kFirstInSet : 0u);
}
inline ControlDef Button(int id, std::string text) {
  return MakeControl(ControlKind::Button, id, std::move(text));
}
inline ControlDef DefaultButton(int id, std::string text) {
  return MakeControl(ControlKind::Button, id, std::move(text), kDefault);
}
inline ControlDef DropDown(int id) { return MakeControl(ControlKind::DropDown, id, {}, kExpand); }
inline ControlDef ListBox(int id) { return MakeControl(ControlKind::ListBox, id, {}, kExpand); }
inline ControlDef ReportList(int id, std::vector<ListColumn> columns) {
  ControlDef def = MakeControl(ControlKind::ReportList, id, {}, kExpand);
  def.columns = std::move(columns);
  return def;
}
inline ControlDef Tree(int id, const TreeStyle& style) {
  ControlDef def = MakeControl(ControlKind::Tree, id, {}, kExpand);
  def.treeStyle = style;
  return def;
}
inline ControlDef Progress(int id) { return MakeControl(ControlKind::Progress, id, {}, kExpand); }
inline ControlDef DatePicker(int id) { return MakeControl(ControlKind::DatePicker, id); }
inline ControlDef Image(int id, ImageSource picture) {
  ControlDef def = MakeControl(ControlKind::Image, id);
  def.image = std::move(picture);
  return def;
}
inline ControlDef Group(std::string title) {
  return MakeControl(ControlKind::Group, 0, std::move(title));
}
inline ControlDef EndGroup() { return MakeControl(ControlKind::GroupEnd, 0); }

struct DialogTemplate {
  std::string caption;
  std::vector<ControlDef> controls;
  // The window's icon, large and small alike; none: the toolkit's default.
  std::optional<ImageSource> icon = std::nullopt;
};

}  // namespace fw
