#pragma once
// A top-level window: the command bar (menu bar plus a few extra buttons such
// as Stop), an optional toolbar, and a client area split into two rows by a
// static splitter, each row holding one control (the tree or the list).
//
// The frame is created by the backend from a template and owned by the caller
// (backend().CreateFrame). Menus, toolbar buttons, command-bar buttons and
// accelerators go through the CommandRouter set with SetRouter. The frame
// evaluates every update rule itself at idle time and when a menu opens, and
// handles the framework's own commands (exit, toolbar on/off, next/previous
// pane); put the frame into the routing chain after the program's own frame
// class to get them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/Command.h"
#include "fw/ListCtrl.h"
#include "fw/Menu.h"
#include "fw/TreeCtrl.h"

namespace fw {

struct FrameTemplate {
  std::string title;
  Size size{480, 640};
  std::vector<Menu> menus;
  std::vector<Accelerator> accelerators;
  std::optional<ToolBarTemplate> toolbar;
  // Buttons at the end of the command bar, after the menus; hidden at first.
  // They stay usable while the toolbar's messages are dropped (busy pump).
  std::vector<ToolButton> commandBarButtons;
};

// Every command id that the menus, the toolbar and the command bar of a
// frame made from `frameTemplate` show.
std::vector<CommandId> CommandIdsOf(const FrameTemplate& frameTemplate);

class FrameEvents {
 public:
  virtual ~FrameEvents() = default;
  // The frame became the active window; at the latest once it has been shown
  // (without a window manager no activation may ever come).
  virtual void OnActivate() {}
  virtual void OnClose() {}  // the frame is about to close; the panes still exist
};

class Frame : public CommandTarget {
 public:
  static constexpr int kRows = 2;

  // The control of each row; created once per row.
  virtual TreeCtrl& CreateTreePane(int row, const TreeStyle& style) = 0;
  virtual ListCtrl& CreateListPane(int row, const ListStyle& style) = 0;

  // Current height of a row in pixels (0 when hidden).
  virtual int GetRowHeight(int row) const = 0;
  // The height row `row` should have; takes effect at RecalcLayout. Row 1
  // always takes the rest (fw/SplitLayout.h), so only row 0's value and
  // whether a row is 0 matter.
  virtual void SetRowHeight(int row, int height) = 0;
  virtual void RecalcLayout() = 0;
  // The pane that has the focus (0 or 1); SetActivePane moves the focus.
  virtual int GetActivePane() const = 0;
  virtual void SetActivePane(int row) = 0;

  // Command bar: top-level menus by position, the extra buttons by command id.
  virtual void EnableTopMenu(int position, bool on) = 0;
  virtual void ShowCommandBarButton(CommandId id, bool visible) = 0;
  virtual void RemoveMenuItem(CommandId id) = 0;

  virtual bool HasToolBar() const = 0;
  virtual bool IsToolBarVisible() const = 0;
  virtual void ShowToolBar(bool visible) = 0;
  virtual void ShowToolButton(CommandId id, bool visible) = 0;
  // Replaces the picture of the toolbar button at `index` (separators not counted).
  virtual void SetToolImage(int index, const ImageSource& image) = 0;

  virtual void SetTitle(const std::string& title) = 0;
  virtual void Show() = 0;
  virtual void Repaint() = 0;
  // Reports OnClose, then destroys the window. Closing the application's main
  // frame ends the application.
  virtual void Close() = 0;

  void SetRouter(const CommandRouter* router) { router_ = router; }
  void SetEvents(FrameEvents* events) { events_ = events; }

  // Runs a command the user chose; a disabled command does nothing.
  bool ExecuteCommand(CommandId id);
  // Evaluates the update rule of every command this frame shows.
  void UpdateCommandUi();

  // The framework's own commands.
  bool OnCommand(CommandId id) override;
  bool OnUpdateCommand(CommandUi& ui) override;

 protected:
  virtual void ApplyCommandUi(const CommandUi& ui) = 0;
  // Every command id the menus, toolbar and command bar show.
  virtual std::vector<CommandId> ShownCommands() const = 0;

  FrameEvents* events() const { return events_; }

 private:
  const CommandRouter* router_ = nullptr;
  FrameEvents* events_ = nullptr;
};

}  // namespace fw
