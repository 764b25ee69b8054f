/*
 * Builds a wxDialog from a fw::Dialog's control template and keeps the two in step both ways.
 * Build walks the control list once. It groups controls into rows, puts consecutive field rows
 * (label plus controls) into a two-column grid, Group/GroupEnd into framed boxes, and non-inline
 * buttons into a bottom bar. Each control with a nonzero id is recorded and has its wx events
 * forwarded as User* calls on the model. Sync reads one control's ControlState and changes the
 * widget only where it differs, relaying out when its size may change. WxDialogPeer is the model's
 * handle: it forwards change notices to Sync, ends modal loops, and on destruction detaches both
 * sides so no callback reaches a gone model.
 */
#include "fw/wx/WxDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gauge.h>
#include <wx/iconbndl.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "fw/wx/WxArt.h"
#include "fw/wx/WxTree.h"

namespace fw::wx {
namespace {

constexpr int kMargin = 10;    // around the dialog's contents
constexpr int kRowGap = 6;     // between rows
constexpr int kColumnGap = 8;  // between controls of a row
constexpr int kFieldWidth = 220;
constexpr int kSmallImage = 16;  // report list row pictures

int CharHeight(wxWindow* w) { return w->GetCharHeight(); }

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

// A field row is a label followed by at least one other control; a lone label is an ordinary row.
bool IsFieldRow(const std::vector<const ControlDef*>& row) {
  return row.size() >= 2 && row[0]->kind == ControlKind::Label;
}

}  // namespace

TemplateDialog::TemplateDialog(wxWindow* parent, Dialog& model)
    : wxDialog(parent, wxID_ANY, Utf8(model.caption()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      model_(&model) {
  if (const auto& icon = model.dialogTemplate().icon) SetWindowIcon(*icon);
  Build();
  // After Build, so widgets show the model's initial state; only controls recorded by BindControl
  // are synced.
  SyncAll();
  // The close box and Escape both go to the model's UserClose instead of closing the window, so
  // the model decides; other keys are skipped on to normal handling.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    if (model_ != nullptr) model_->UserClose();
  });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE && model_ != nullptr)
      model_->UserClose();
    else
      e.Skip();
  });
}

TemplateDialog::~TemplateDialog() = default;

void TemplateDialog::SetWindowIcon(const ImageSource& picture) {
  wxIconBundle icons;
  // The same picture is rendered at 16 and 32 pixels so the bundle offers both icon sizes.
  for (int side : {16, 32}) {
    wxIcon icon;
    icon.CopyFromBitmap(RenderImage(picture, wxSize(side, side)));
    icons.AddIcon(icon);
  }
  SetIcons(icons);
}

wxWindow* TemplateDialog::CreateTree(wxWindow* parent, const ControlDef& def) {
  auto tree = std::make_unique<WxTree>(parent, def.treeStyle, /*framed=*/true);
  wxWindow* window = tree->window();
  // Default 10 rows at character height plus 8 each; a 15-pixel font gives 10 × 23 = 230 pixels.
  const int rows = def.lines > 0 ? def.lines : 10;
  window->SetMinSize(
      wxSize(def.width > 0 ? def.width : kFieldWidth, rows * (CharHeight(parent) + 8)));
  model_->AttachTree(def.id, tree.get());
  // The dialog owns the WxTree object through trees_, while its window is a child of parent.
  trees_[def.id] = std::move(tree);
  return window;
}

wxWindow* TemplateDialog::CreateReportList(wxWindow* parent, const ControlDef& def) {
  int total = 0;
  // Width defaults to the column total plus 24, but at least kFieldWidth: columns of 100 and 80
  // give 204, so 220 is used.
  for (const ListColumn& c : def.columns) total += c.width;
  const int rows = def.lines > 0 ? def.lines : 8;
  // Columns without titles (a plain list of lines) get no header.
  const bool titled = std::any_of(def.columns.begin(), def.columns.end(),
                                  [](const ListColumn& c) { return !c.title.empty(); });
  auto* list = new wxListCtrl(
      parent, wxID_ANY, wxDefaultPosition,
      wxSize(def.width > 0 ? def.width : std::max(total + 24, kFieldWidth),
             (rows + 1) * (CharHeight(parent) + 10)),
      wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_THEME | (titled ? 0 : wxLC_NO_HEADER));
  for (std::size_t c = 0; c < def.columns.size(); ++c) {
    const ListColumn& column = def.columns[c];
    const int format = column.align == Align::Right    ? wxLIST_FORMAT_RIGHT
                       : column.align == Align::Center ? wxLIST_FORMAT_CENTRE
                                                       : wxLIST_FORMAT_LEFT;
    list->InsertColumn(static_cast<long>(c), Utf8(column.title), format, column.width);
  }
  if (!def.smallImages.empty()) {
    auto* images = new wxImageList(kSmallImage, kSmallImage, true);
    for (const ImageSource& picture : def.smallImages)
      images->Add(RenderImage(picture, wxSize(kSmallImage, kSmallImage)));
    // AssignImageList hands ownership of the image list to the list control.
    list->AssignImageList(images, wxIMAGE_LIST_SMALL);
  }
  return list;
}

wxWindow* TemplateDialog::Create(wxWindow* parent, const ControlDef& def, bool startsRadioSet) {
  const wxString text = Utf8(def.text);
  // -1 leaves the toolkit's default width.
  const int width = def.width > 0 ? def.width : -1;
  switch (def.kind) {
    case ControlKind::Label: {
      auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                     (def.flags & kCentered) ? wxALIGN_CENTRE_HORIZONTAL : 0);
      if (def.flags & kBold) label->SetFont(label->GetFont().Bold());
      return label;
    }
    case ControlKind::Edit: {
      long style = 0;
      if (def.flags & kPassword) style |= wxTE_PASSWORD;
      if (def.flags & kReadOnly) style |= wxTE_READONLY;
      wxSize size(def.width > 0 ? def.width : kFieldWidth, -1);
      if (def.flags & kMultiLine) {
        style |= wxTE_MULTILINE | wxVSCROLL;
        // Default 4 lines; with a 15-pixel font, 4 × 17 + 10 = 78 pixels tall.
        size.y = (def.lines > 0 ? def.lines : 4) * (CharHeight(parent) + 2) + 10;
      }
      return new wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, size, style);
    }
    case ControlKind::CheckBox:
      return new wxCheckBox(parent, wxID_ANY, text);
    case ControlKind::Radio:
      return new wxRadioButton(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                               startsRadioSet ? wxRB_GROUP : 0);
    case ControlKind::Button: {
      auto* button = new wxButton(parent, wxID_ANY, text, wxDefaultPosition, wxSize(width, -1));
      if (def.flags & kDefault) button->SetDefault();
      return button;
    }
    case ControlKind::DropDown:
      return new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxSize(width > 0 ? width : 160, -1));
    case ControlKind::ListBox: {
      const int rows = def.lines > 0 ? def.lines : 6;
      return new wxListBox(parent, wxID_ANY, wxDefaultPosition,
                           wxSize(width > 0 ? width : kFieldWidth, rows * (CharHeight(parent) + 8)),
                           0, nullptr, wxLB_SINGLE);
    }
    case ControlKind::ReportList:
      return CreateReportList(parent, def);
    case ControlKind::Tree:
      return CreateTree(parent, def);
    case ControlKind::Progress:
      return new wxGauge(parent, wxID_ANY, 100, wxDefaultPosition,
                         wxSize(width > 0 ? width : kFieldWidth, -1),
                         wxGA_HORIZONTAL | wxGA_SMOOTH);
    case ControlKind::DatePicker:
      return new wxDatePickerCtrl(parent, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                  wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    case ControlKind::Image:
      return new wxStaticBitmap(parent, wxID_ANY, RenderImage(def.image, wxSize(32, 32)));
    case ControlKind::Group:
    case ControlKind::GroupEnd:
      break;
  }
  // Group and GroupEnd yield null, but Build handles them before any call reaches here.
  return nullptr;
}

void TemplateDialog::BindControl(wxWindow* window, const ControlDef& def) {
  const int id = def.id;
  // Controls with id 0 are never recorded, so they are neither synced nor reported.
  if (id == 0) return;
  controls_[id] = window;
  kinds_[id] = def.kind;
  switch (def.kind) {
    case ControlKind::Edit:
      window->Bind(wxEVT_TEXT, [this, id, window](wxCommandEvent&) {
        if (model_ != nullptr)
          model_->UserSetText(id, static_cast<wxTextCtrl*>(window)->GetValue().utf8_string());
      });
      break;
    case ControlKind::CheckBox:
      window->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) {
        if (model_ == nullptr) return;
        // UserToggle may detach the window, so model_ is checked again. Sync then shows the
        // model's checked state, which lets the model refuse a toggle.
        model_->UserToggle(id);
        if (model_ != nullptr) Sync(id);
      });
      break;
    case ControlKind::Radio:
      window->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
        if (model_ != nullptr) model_->UserToggle(id);
      });
      break;
    case ControlKind::Button:
      window->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
        if (model_ != nullptr) model_->UserPress(id);
      });
      break;
    case ControlKind::DropDown:
      window->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent& e) {
        // The selection may be wxNOT_FOUND (-1).
        if (model_ != nullptr) model_->UserSelect(id, e.GetSelection());
      });
      break;
    case ControlKind::ListBox:
      window->Bind(wxEVT_LISTBOX, [this, id](wxCommandEvent& e) {
        if (model_ != nullptr) model_->UserSelect(id, e.GetSelection());
      });
      break;
    case ControlKind::ReportList:
      window->Bind(wxEVT_LIST_ITEM_SELECTED, [this, id](wxListEvent& e) {
        if (model_ != nullptr) model_->UserSelect(id, static_cast<int>(e.GetIndex()));
      });
      window->Bind(wxEVT_LIST_ITEM_DESELECTED, [this, id, window](wxListEvent&) {
        // A click on another row deselects before it selects: report "none"
        // only when nothing is selected once the click is over.
        CallAfter([this, id, window] {
          auto* list = static_cast<wxListCtrl*>(window);
          if (model_ != nullptr && list->GetSelectedItemCount() == 0) model_->UserSelect(id, -1);
        });
      });
      break;
    case ControlKind::DatePicker:
      window->Bind(wxEVT_DATE_CHANGED, [this, id](wxDateEvent& e) {
        // Passed to the model as seconds since the epoch.
        if (model_ != nullptr) model_->UserSetTime(id, e.GetDate().GetTicks());
      });
      break;
    default:
      break;
  }
}

// Rows are collected from the control list (fw/DialogTemplate.h): a new row
// at every control not marked SameRow; push buttons to the bottom row unless
// Inline; Group/EndGroup open and close a framed container.
void TemplateDialog::Build() {
  auto* outer = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxVERTICAL);
  struct Container {
    wxSizer* sizer;
    wxWindow* parent;
    wxFlexGridSizer* fields = nullptr;  // the open block of field rows
  };
  std::vector<Container> stack{{body, this}};
  std::vector<const ControlDef*> row;
  std::vector<const ControlDef*> bottomButtons;
  const ControlDef* previous = nullptr;

  // A radio starts a new set when flagged first, when it is the first control made, or when the
  // control made before it was not a radio.
  auto startsRadioSet = [&previous](const ControlDef& def) {
    return (def.flags & kFirstInSet) != 0 || previous == nullptr ||
           previous->kind != ControlKind::Radio;
  };
  // Creates, records it as previous for radio sets, and binds events, in template order.
  auto make = [&](Container& c, const ControlDef* def) {
    wxWindow* w = Create(c.parent, *def, def->kind == ControlKind::Radio && startsRadioSet(*def));
    previous = def;
    BindControl(w, *def);
    return w;
  };
  // Turns the pending row into a horizontal sizer inside the innermost container.
  auto flush = [&] {
    if (row.empty()) return;
    Container& c = stack.back();
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    const bool field = IsFieldRow(row);
    wxWindow* label = field ? make(c, row[0]) : nullptr;
    // Centring is decided by the row's first control and done with stretch spacers on both sides.
    const bool centred = !field && (row[0]->flags & kCentered) != 0;
    if (centred) line->AddStretchSpacer();
    bool tall = false;
    for (std::size_t i = field ? 1 : 0; i < row.size(); ++i) {
      wxWindow* w = make(c, row[i]);
      const bool expand = (row[i]->flags & kExpand) != 0;
      // A row counts as tall when it holds a multiline edit or a list or tree.
      tall = tall || (row[i]->flags & kMultiLine) != 0 || row[i]->kind == ControlKind::ListBox ||
             row[i]->kind == ControlKind::ReportList || row[i]->kind == ControlKind::Tree;
      const bool first = i == (field ? 1u : 0u);
      // Only controls after the first get the kColumnGap on their left.
      line->Add(w, expand ? 1 : 0, wxALIGN_CENTER_VERTICAL | (first ? 0 : wxLEFT), kColumnGap);
    }
    if (centred) line->AddStretchSpacer();
    if (field) {
      // Consecutive field rows share one grid whose second column grows. A plain row, Group or
      // GroupEnd resets fields, so the next field row opens a new grid.
      if (c.fields == nullptr) {
        c.fields = new wxFlexGridSizer(2, kRowGap, kColumnGap);
        c.fields->AddGrowableCol(1);
        c.sizer->Add(c.fields, 0, wxEXPAND | wxBOTTOM, kRowGap);
      }
      // Beside a tall control the label sits at the top, 4 pixels down; otherwise it is centred
      // vertically.
      c.fields->Add(label, 0, tall ? wxALIGN_TOP | wxTOP : wxALIGN_CENTER_VERTICAL, 4);
      c.fields->Add(line, 1, wxEXPAND);
    } else {
      c.fields = nullptr;
      // Tall plain rows take proportion 1 and so absorb extra height when the dialog grows.
      c.sizer->Add(line, tall ? 1 : 0, wxEXPAND | wxBOTTOM, kRowGap);
    }
    row.clear();
  };

  for (const ControlDef& def : model_->dialogTemplate().controls) {
    if (def.kind == ControlKind::Group) {
      flush();
      Container& c = stack.back();
      c.fields = nullptr;
      // Opens a framed box in the current container. Its inner sizer becomes the new innermost
      // container, and the controls in it are parented to the box.
      auto* box = new wxStaticBoxSizer(wxVERTICAL, c.parent, Utf8(def.text));
      auto* inside = new wxBoxSizer(wxVERTICAL);  // keeps the rows off the frame
      box->Add(inside, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kRowGap);
      c.sizer->Add(box, 0, wxEXPAND | wxBOTTOM, kRowGap);
      stack.push_back({inside, box->GetStaticBox()});
      continue;
    }
    if (def.kind == ControlKind::GroupEnd) {
      flush();
      // The root container is never popped, so an unmatched GroupEnd stays at the top level.
      if (stack.size() > 1) stack.pop_back();
      stack.back().fields = nullptr;
      continue;
    }
    // Non-inline buttons are gathered wherever they appear and placed right-aligned at the bottom
    // in template order.
    if (def.kind == ControlKind::Button && (def.flags & kInline) == 0) {
      bottomButtons.push_back(&def);
      continue;
    }
    // Without SameRow the pending row is closed first; with it the control joins that row.
    if ((def.flags & kSameRow) == 0) flush();
    row.push_back(&def);
  }
  flush();

  outer->Add(body, 1, wxEXPAND | wxALL, kMargin);
  if (!bottomButtons.empty()) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    for (const ControlDef* def : bottomButtons) {
      // Bottom buttons bypass make, so they never affect radio sets.
      wxWindow* w = Create(this, *def, false);
      BindControl(w, *def);
      buttons->Add(w, 0, wxLEFT, kColumnGap);
    }
    outer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
  }
  SetSizer(outer);
}

void TemplateDialog::FitToContents() {
  // Makes the sizer's minimum the window's minimum, so the user cannot shrink it below the
  // contents.
  GetSizer()->SetSizeHints(this);
  Fit();
  CentreOnParent();
}

void TemplateDialog::Relayout() {
  Layout();
  // Grow when the contents no longer fit; never shrink under the user.
  const wxSize best = GetSizer()->GetMinSize();
  const wxSize client = GetClientSize();
  // Each side grows separately: best 300×200 against client 280×250 gives 300×250.
  if (best.x > client.x || best.y > client.y)
    SetClientSize(std::max(best.x, client.x), std::max(best.y, client.y));
}

void TemplateDialog::SyncAll() {
  for (const auto& [id, window] : controls_) Sync(id);
}

void TemplateDialog::SyncRows(int id, const ControlState& state) {
  auto* list = static_cast<wxListCtrl*>(controls_[id]);
  ShownRows& shown = shownRows_[id];
  // New rows are appended only when the model has at least as many rows and the last shown row is
  // unchanged. With 3 shown and 5 in the model, rows 3 and 4 are inserted. With 2 in the model,
  // the list is rebuilt.
  const std::size_t kept = shown.cells.size();
  const bool grows =
      state.rows.size() >= kept && (kept == 0 || state.rows[kept - 1] == shown.cells.back());
  // Also rebuilt when the list's item count disagrees with what was recorded.
  if (!grows || static_cast<std::size_t>(list->GetItemCount()) != kept) {
    list->DeleteAllItems();
    shown = {};
  }
  // Rows without an entry in rowImages get -1, no picture.
  const auto image = [&state](std::size_t row) {
    return row < state.rowImages.size() ? state.rowImages[row] : -1;
  };
  // Pictures of rows already shown are updated in place.
  for (std::size_t r = 0; r < shown.cells.size(); ++r)
    if (shown.images[r] != image(r)) list->SetItemImage(static_cast<long>(r), image(r));
  for (std::size_t r = shown.cells.size(); r < state.rows.size(); ++r) {
    const auto& cells = state.rows[r];
    const long at =
        list->InsertItem(static_cast<long>(r), cells.empty() ? "" : Utf8(cells[0]), image(r));
    for (std::size_t c = 1;
         c < cells.size() && c < static_cast<std::size_t>(list->GetColumnCount()); ++c)
      list->SetItem(at, static_cast<long>(c), Utf8(cells[c]));
    // Only the new rows are copied: a list that grows row by row (search
    // results as they are found) stays linear in its length.
    shown.cells.push_back(cells);
  }
  shown.images = state.rowImages;
  // Compares the list's first selected row with the model's; on a difference it clears the old row
  // and selects and focuses the model's row, or none when negative.
  const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (selected != state.selection) {
    if (selected >= 0) list->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    if (state.selection >= 0)
      list->SetItemState(state.selection, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
}

void TemplateDialog::Sync(int id) {
  auto found = controls_.find(id);
  if (found == controls_.end() || model_ == nullptr) return;
  wxWindow* w = found->second;
  const ControlState& s = model_->state(id);
  const wxString text = Utf8(s.text);
  bool relayout = false;
  switch (kinds_[id]) {
    case ControlKind::Label:
    case ControlKind::Button:
      if (w->GetLabel() != text) {
        w->SetLabel(text);
        relayout = true;
      }
      break;
    case ControlKind::Edit:
      if (static_cast<wxTextCtrl*>(w)->GetValue() != text)
        static_cast<wxTextCtrl*>(w)->ChangeValue(text);
      break;
    case ControlKind::CheckBox:
      if (w->GetLabel() != text) w->SetLabel(text);
      static_cast<wxCheckBox*>(w)->SetValue(s.checked);
      break;
    case ControlKind::Radio:
      static_cast<wxRadioButton*>(w)->SetValue(s.checked);
      break;
    case ControlKind::DropDown:
    case ControlKind::ListBox: {
      // wxChoice and wxListBox both derive from wxControlWithItems.
      auto* items = static_cast<wxItemContainer*>(dynamic_cast<wxControlWithItems*>(w));
      // Items are compared one by one and replaced only on a difference; only a drop-down asks for
      // a relayout then.
      bool same = items->GetCount() == s.items.size();
      for (unsigned i = 0; same && i < s.items.size(); ++i)
        same = items->GetString(i) == Utf8(s.items[i]);
      if (!same) {
        items->Clear();
        for (const std::string& item : s.items) items->Append(Utf8(item));
        relayout = kinds_[id] == ControlKind::DropDown;
      }
      // A negative model selection clears the selection.
      const int selection = s.selection >= 0 ? s.selection : wxNOT_FOUND;
      if (items->GetSelection() != selection) items->SetSelection(selection);
      break;
    }
    case ControlKind::ReportList:
      SyncRows(id, s);
      break;
    case ControlKind::Progress: {
      auto* gauge = static_cast<wxGauge*>(w);
      // The gauge counts from zero with a range of at least 1. Min 10, max 50, position 30 gives
      // range 40 and value 20; position 70 clamps to 40.
      const int range = std::max(1, s.rangeMax - s.rangeMin);
      if (gauge->GetRange() != range) gauge->SetRange(range);
      const int value = std::clamp(s.position - s.rangeMin, 0, range);
      if (gauge->GetValue() != value) gauge->SetValue(value);
      break;
    }
    case ControlKind::DatePicker:
      // A time of 0 leaves the picker's date unchanged.
      if (s.time != 0)
        static_cast<wxDatePickerCtrl*>(w)->SetValue(wxDateTime(static_cast<time_t>(s.time)));
      break;
    default:
      break;
  }
  // Enabled and visible apply to every kind; showing or hiding changes the layout.
  if (w->IsEnabled() != s.enabled) w->Enable(s.enabled);
  if (w->IsShown() != s.visible) {
    w->Show(s.visible);
    relayout = true;
  }
  if (relayout) Relayout();
}

void TemplateDialog::FocusControl(int id) {
  auto found = controls_.find(id);
  if (found != controls_.end()) found->second->SetFocus();
}

WxDialogPeer::WxDialogPeer(TemplateDialog* window, Dialog& model, bool modal)
    : window_(window), model_(model), modal_(modal) {}

WxDialogPeer::~WxDialogPeer() {
  model_.DetachPeer();
  // Detaching first keeps handlers still queued, such as the report list's CallAfter, from
  // reaching the model.
  window_->Detach();
  // A modal window is destroyed by RunModal once ShowModal returns.
  if (!modal_) {
    window_->Hide();
    window_->Destroy();  // deferred: the window may be inside its own handler
  }
}

void WxDialogPeer::CaptionChanged() { window_->SetTitle(Utf8(model_.caption())); }

void WxDialogPeer::EndModal(int result) {
  // Set even when no modal loop runs, so RunModal can skip ShowModal when the model ended during
  // AttachPeer.
  ended_ = true;
  if (modal_ && window_->IsModal()) window_->EndModal(result);
}

}  // namespace fw::wx
