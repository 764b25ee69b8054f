#include "fw/wx/WxFrame.h"

#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <utility>

#include "fw/SplitLayout.h"
#include "fw/wx/WxArt.h"
#include "fw/wx/WxBackend.h"
#include "fw/wx/WxKeys.h"
#include "fw/wx/WxList.h"
#include "fw/wx/WxTree.h"

namespace fw::wx {

WxFrame::WxFrame(WxBackend& owner, const FrameTemplate& frameTemplate)
    : owner_(&owner),
      template_(frameTemplate),
      frame_(new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(frameTemplate.title),
                         wxDefaultPosition,
                         wxSize(frameTemplate.size.width, frameTemplate.size.height))) {
  BuildMenus();
  BuildBarRow();
  splitter_ = new wxSplitterWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxSP_LIVE_UPDATE | wxSP_3DSASH | wxSP_NOBORDER);
  // The tree row keeps its height when the window is resized (the heights
  // the program sets and saves are the tree's); the list takes the change,
  // and neither row can be squeezed or dragged below kMinimumPane.
  splitter_->SetSashGravity(0.0);
  splitter_->SetMinimumPaneSize(kMinimumPane);
  auto* column = new wxBoxSizer(wxVERTICAL);
  if (barRow_ != nullptr) column->Add(barRow_, 0, wxEXPAND);
  column->Add(splitter_, 1, wxEXPAND);
  frame_->SetSizer(column);
  frame_->SetMinSize(wxSize(kMinimumWidth, kMinimumHeight));
  // The panes join with the bars, once the frame's size has settled: GTK
  // passes the frame through sizes of a few pixels first.
  splitter_->Hide();
  BindEvents();
  owner_->FrameOpened(this);
}

WxFrame::~WxFrame() {
  if (owner_ != nullptr) owner_->FrameGone(this);
  delete pendingMenuBar_;
  trees_[0].reset();
  trees_[1].reset();
  lists_[0].reset();
  lists_[1].reset();
  if (frame_ != nullptr) {
    // The window goes with its fw object; nothing of it may call back here.
    wxFrame* window = frame_;
    window->SetEvtHandlerEnabled(false);
    window->Hide();
    window->DestroyChildren();
    window->Destroy();
  }
}

int WxFrame::WxId(CommandId id) {
  auto found = wxIds_.find(id);
  if (found != wxIds_.end()) return found->second;
  const int wxId = 6000 + static_cast<int>(wxIds_.size());  // above wx's own ids
  wxIds_[id] = wxId;
  commands_[wxId] = id;
  return wxId;
}

CommandId WxFrame::CommandOf(int wxId) const {
  auto found = commands_.find(wxId);
  return found == commands_.end() ? 0 : found->second;
}

void WxFrame::BuildMenus() {
  if (template_.menus.empty()) return;
  auto* bar = new wxMenuBar;
  for (const Menu& menu : template_.menus) {
    auto* m = new wxMenu;
    for (const MenuItem& item : menu.items) {
      if (item.IsSeparator())
        m->AppendSeparator();
      else if (item.checkable)
        m->AppendCheckItem(WxId(item.id), wxString::FromUTF8(item.text));
      else
        m->Append(WxId(item.id), wxString::FromUTF8(item.text));
    }
    bar->Append(m, wxString::FromUTF8(menu.title));
  }
  // Attached once the frame has its size (Activated): attached now, GTK
  // would allocate it a few pixels while the frame waits for its decorations.
  pendingMenuBar_ = bar;

  std::vector<wxAcceleratorEntry> entries;
  for (const Accelerator& a : template_.accelerators)
    entries.emplace_back(AcceleratorFlags(a.modifiers), KeyToWx(a.key), WxId(a.id));
  if (!entries.empty())
    frame_->SetAcceleratorTable(
        wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void WxFrame::BuildBarRow() {
  if (!template_.toolbar && template_.commandBarButtons.empty()) return;
  barRow_ = new wxPanel(frame_, wxID_ANY, wxDefaultPosition,
                        wxSize(frame_->GetClientSize().x, kBarRowHeight));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (template_.toolbar) {
    toolbar_ = new wxToolBar(barRow_, wxID_ANY, wxDefaultPosition, barRow_->GetSize(),
                             wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    const wxSize size(template_.toolbar->buttonSize.width, template_.toolbar->buttonSize.height);
    toolbar_->SetToolBitmapSize(size);
    for (const ToolButton& b : template_.toolbar->buttons) {
      if (b.IsSeparator()) {
        toolbar_->AddSeparator();
        continue;
      }
      const wxString tip = wxString::FromUTF8(b.tooltip);
      toolbar_->AddTool(WxId(b.id), tip, RenderImage(b.image, size), wxNullBitmap, wxITEM_CHECK,
                        tip);
    }
    toolbar_->Realize();
    row->Add(toolbar_, 1, wxALIGN_CENTER_VERTICAL);
  } else {
    row->AddStretchSpacer();
  }
  for (const ToolButton& b : template_.commandBarButtons) {
    if (b.IsSeparator()) continue;
    auto* button = new wxBitmapButton(barRow_, wxID_ANY, RenderImage(b.image, wxSize(16, 16)));
    button->SetToolTip(wxString::FromUTF8(b.tooltip));
    button->Hide();
    const CommandId id = b.id;
    button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { ExecuteCommand(id); });
    barButtons_[id] = button;
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  }
  barRow_->SetSizer(row);
  barRow_->Hide();
}

void WxFrame::BindEvents() {
  frame_->Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    if (const CommandId id = CommandOf(e.GetId())) ExecuteCommand(id);
    UpdateCommandUi();  // a check item toggles itself; show the rule's state at once
  });
  frame_->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
    UpdateCommandUi();
    e.Skip();
  });
  if (toolbar_ != nullptr) {
    toolbar_->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) {
      // Dropped while a busy frame pumps its messages; handled here, so the
      // click never travels on to the frame's menu handler.
      if (owner_ != nullptr && !owner_->ToolBarBlocked()) ExecuteCommand(CommandOf(e.GetId()));
      UpdateCommandUi();
    });
  }
  frame_->Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
    if (e.GetActive()) Activated();
    e.Skip();
  });
  frame_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    if (events() != nullptr) events()->OnClose();
    wxFrame* closing = frame_;
    if (owner_ != nullptr) owner_->FrameClosed(this);
    closing->Destroy();
  });
  frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    if (e.GetEventObject() == frame_) {
      frame_ = nullptr;
      splitter_ = nullptr;
      toolbar_ = nullptr;
      barRow_ = nullptr;
      barButtons_.clear();
    }
    e.Skip();
  });
  frame_->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    if (settled_ || !frame_->IsShown()) return;
    // Settled once the sizes stop changing.
    sizedWhileShown_ = true;
    settleTimer_.StartOnce(kSettleMs);
  });
  settleTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnSettleTimer(); });
  splitter_->Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
    for (int row = 0; row < kRows; ++row)
      for (wxWindow* w = e.GetWindow(); w != nullptr; w = w->GetParent())
        if (w == Pane(row)) activePane_ = row;
    e.Skip();
  });
  // Double-clicking the bar would unsplit the rows behind the program's back.
  splitter_->Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& e) { e.Veto(); });
}

void WxFrame::Activated() {
  if (!activatedOnce_) {
    // A window manager may activate the frame before it has its real size
    // (GTK passes through a few sizes on the way); the first activation
    // reads the rows' heights, so it waits until the size has settled
    // (OnSettleTimer). The menu bar
    // and the bar row join only then: attached earlier, GTK allocates them a
    // few pixels while the frame waits for its decorations, and warns of
    // negative sizes.
    if (frame_ == nullptr) return;
    if (!settled_) {
      activationPending_ = true;
      return;
    }
    activationPending_ = false;
  }
  activatedOnce_ = true;
  if (events() != nullptr) events()->OnActivate();
}

void WxFrame::OnSettleTimer() {
  // Without a size event the window manager may still be deciding; a frame
  // that gets none at all (no window manager) counts as settled after a while.
  if (!sizedWhileShown_ && ++settleWaits_ < kSettleWaits) {
    settleTimer_.StartOnce(kSettleMs);
    return;
  }
  if (!barsAttached_) {
    // The bars take their room, then the sizes settle once more.
    barsAttached_ = true;
    if (pendingMenuBar_ != nullptr) frame_->SetMenuBar(std::exchange(pendingMenuBar_, nullptr));
    if (barRow_ != nullptr) barRow_->Show();
    splitter_->Show();
    frame_->Layout();
    sizedWhileShown_ = false;
    settleWaits_ = kSettleWaits - 2;
    settleTimer_.StartOnce(kSettleMs);
    return;
  }
  settled_ = true;
  RecalcLayout();  // the rows as set before, in the client area left by the bars
  if (activationPending_) Activated();
}

wxMenuBar* WxFrame::MenuBar() const {
  if (frame_ == nullptr) return nullptr;
  return pendingMenuBar_ != nullptr ? pendingMenuBar_ : frame_->GetMenuBar();
}

wxWindow* WxFrame::Pane(int row) const {
  if (trees_[row]) return trees_[row]->window();
  if (lists_[row]) return lists_[row]->window();
  return nullptr;
}

void WxFrame::PaneCreated(int row, wxWindow* pane) {
  wxWindow* other = Pane(1 - row);
  if (other == nullptr) {
    splitter_->Initialize(pane);
    return;
  }
  wxWindow* top = row == 0 ? pane : other;
  wxWindow* bottom = row == 0 ? other : pane;
  if (splitter_->IsSplit()) splitter_->Unsplit();
  splitter_->SplitHorizontally(top, bottom, ideal_[0]);
}

fw::TreeCtrl& WxFrame::CreateTreePane(int row, const TreeStyle& style) {
  trees_[row] = std::make_unique<WxTree>(splitter_, style);
  PaneCreated(row, trees_[row]->window());
  return *trees_[row];
}

fw::ListCtrl& WxFrame::CreateListPane(int row, const ListStyle& style) {
  lists_[row] = std::make_unique<WxList>(splitter_, style);
  PaneCreated(row, lists_[row]->window());
  return *lists_[row];
}

int WxFrame::GetRowHeight(int row) const {
  if (splitter_ == nullptr) return 0;
  const int height = splitter_->GetClientSize().y;
  if (splitter_->IsSplit()) {
    const int sash = splitter_->GetSashPosition();
    return row == 0 ? sash : std::max(0, height - sash - splitter_->GetSashSize());
  }
  return splitter_->GetWindow1() == Pane(row) ? height : 0;
}

void WxFrame::SetRowHeight(int row, int height) { ideal_[row] = height; }

void WxFrame::RecalcLayout() {
  wxWindow* top = Pane(0);
  wxWindow* bottom = Pane(1);
  if (splitter_ == nullptr || top == nullptr || bottom == nullptr) return;
  const SplitRows rows =
      LayOutRows(splitter_->GetClientSize().y, splitter_->GetSashSize(), ideal_[0]);
  if (rows.row0 > 0 && rows.row1 > 0) {
    if (splitter_->IsSplit()) {
      splitter_->SetSashPosition(rows.row0);
    } else {
      top->Show();
      bottom->Show();
      splitter_->SplitHorizontally(top, bottom, rows.row0);
    }
    return;
  }
  wxWindow* keep = rows.row0 > 0 ? top : bottom;
  wxWindow* drop = keep == top ? bottom : top;
  if (splitter_->IsSplit()) {
    splitter_->Unsplit(drop);
  } else if (splitter_->GetWindow1() != keep) {
    splitter_->ReplaceWindow(drop, keep);
    keep->Show();
    drop->Hide();
  }
}

void WxFrame::SetActivePane(int row) {
  activePane_ = row;
  if (trees_[row]) trees_[row]->SetFocus();
  if (lists_[row]) lists_[row]->SetFocus();
}

void WxFrame::EnableTopMenu(int position, bool on) {
  if (frame_ != nullptr && MenuBar() != nullptr)
    MenuBar()->EnableTop(position, on);
}

void WxFrame::ShowCommandBarButton(CommandId id, bool visible) {
  auto found = barButtons_.find(id);
  if (found == barButtons_.end() || found->second->IsShown() == visible) return;
  found->second->Show(visible);
  barRow_->Layout();
  frame_->Layout();
}

void WxFrame::TidySeparators(wxMenu* menu) {
  bool previousWasSeparator = true;  // a separator at the top goes too
  for (size_t i = 0; i < menu->GetMenuItemCount();) {
    wxMenuItem* item = menu->FindItemByPosition(i);
    if (item->IsSeparator() && previousWasSeparator) {
      menu->Destroy(item);
      continue;
    }
    previousWasSeparator = item->IsSeparator();
    ++i;
  }
  const size_t count = menu->GetMenuItemCount();
  if (count > 0 && menu->FindItemByPosition(count - 1)->IsSeparator())
    menu->Destroy(menu->FindItemByPosition(count - 1));
}

void WxFrame::RemoveMenuItem(CommandId id) {
  RemoveMenuCommand(template_.menus, id);
  if (frame_ == nullptr || MenuBar() == nullptr) return;
  wxMenu* menu = nullptr;
  const int wxId = WxId(id);
  while (MenuBar()->FindItem(wxId, &menu) != nullptr) {
    menu->Destroy(wxId);
    TidySeparators(menu);
  }
}

bool WxFrame::IsToolBarVisible() const { return toolbar_ != nullptr && toolbar_->IsShown(); }

void WxFrame::ShowToolBar(bool visible) {
  if (toolbar_ == nullptr || toolbar_->IsShown() == visible) return;
  toolbar_->Show(visible);
  barRow_->Layout();
  frame_->Layout();
}

void WxFrame::ShowToolButton(CommandId id, bool visible) {
  if (toolbar_ == nullptr) return;
  if (!visible) {
    if (hiddenTools_.count(id) != 0 || toolbar_->FindById(WxId(id)) == nullptr) return;
    hiddenTools_[id] = toolbar_->RemoveTool(WxId(id));
    toolbar_->Realize();
    return;
  }
  auto found = hiddenTools_.find(id);
  if (found == hiddenTools_.end()) return;
  // Back at its place: after the buttons and separators before it that show.
  size_t position = 0;
  for (const ToolButton& b : template_.toolbar->buttons) {
    if (!b.IsSeparator() && b.id == id) break;
    if (b.IsSeparator() || hiddenTools_.count(b.id) == 0) ++position;
  }
  toolbar_->InsertTool(position, found->second);
  hiddenTools_.erase(found);
  toolbar_->Realize();
}

void WxFrame::SetToolImage(int index, const ImageSource& image) {
  if (toolbar_ == nullptr) return;
  int seen = 0;
  for (const ToolButton& b : template_.toolbar->buttons) {
    if (b.IsSeparator() || seen++ != index) continue;
    const wxSize size(template_.toolbar->buttonSize.width, template_.toolbar->buttonSize.height);
    const wxBitmap bitmap = RenderImage(image, size);
    if (auto hidden = hiddenTools_.find(b.id); hidden != hiddenTools_.end())
      hidden->second->SetNormalBitmap(bitmap);
    else
      toolbar_->SetToolNormalBitmap(WxId(b.id), bitmap);
    toolbar_->Refresh();
    return;
  }
}

void WxFrame::SetTitle(const std::string& title) {
  if (frame_ != nullptr) frame_->SetTitle(wxString::FromUTF8(title));
}

void WxFrame::Show() {
  if (frame_ == nullptr) return;
  frame_->Show();
  settleTimer_.StartOnce(kSettleMs);
  // Without a window manager no activation may ever arrive: the first one is
  // reported once the frame has been shown, whichever comes first.
  frame_->CallAfter([this] {
    if (!activatedOnce_) Activated();
  });
}

void WxFrame::Repaint() {
  if (frame_ == nullptr) return;
  frame_->Refresh();
  frame_->Update();
}

void WxFrame::Close() {
  if (frame_ != nullptr) frame_->Close(true);
}

void WxFrame::ApplyCommandUi(const CommandUi& ui) {
  if (frame_ == nullptr) return;
  const int wxId = WxId(ui.id());
  if (wxMenuBar* bar = MenuBar()) {
    if (wxMenuItem* item = bar->FindItem(wxId)) {
      if (item->IsEnabled() != ui.enabled()) item->Enable(ui.enabled());
      if (item->IsCheckable() && item->IsChecked() != ui.checked()) item->Check(ui.checked());
    }
  }
  if (toolbar_ != nullptr && toolbar_->FindById(wxId) != nullptr) {
    if (toolbar_->GetToolEnabled(wxId) != ui.enabled()) toolbar_->EnableTool(wxId, ui.enabled());
    if (toolbar_->GetToolState(wxId) != ui.checked()) toolbar_->ToggleTool(wxId, ui.checked());
  }
  if (auto b = barButtons_.find(ui.id());
      b != barButtons_.end() && b->second->IsEnabled() != ui.enabled())
    b->second->Enable(ui.enabled());
}

std::vector<CommandId> WxFrame::ShownCommands() const {
  return CommandIdsOf(template_);
}

}  // namespace fw::wx
