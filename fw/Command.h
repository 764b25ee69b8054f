#pragma once
// Commands: menu items, toolbar buttons and accelerators carry only a command
// id. Each command target (view, document, frame, application) binds ids to
// member functions in a static table; every entry also names an update rule
// that enables, disables or checks the command's menu item and button.
//
//   const fw::CommandTable<MyDoc> MyDoc::kCommands{
//       {kCmdRefresh, &MyDoc::OnRefresh},                        // always enabled
//       {kCmdBack, &MyDoc::OnBack, &MyDoc::OnUpdateBack},         // rule decides
//   };
//   bool MyDoc::OnCommand(fw::CommandId id) { return kCommands.Execute(*this, id); }
//   bool MyDoc::OnUpdateCommand(fw::CommandUi& ui) { return kCommands.Update(*this, ui); }
#include <functional>
#include <initializer_list>
#include <vector>

namespace fw {

using CommandId = int;

// Dialog results and the ids of the standard dialog buttons.
enum StandardId : CommandId {
  kIdOk = 1,
  kIdCancel = 2,
  kIdYes = 6,
  kIdNo = 7,
};

// The framework's own commands. The frame handles exit, toolbar and pane
// switching itself (fw::Frame); new, open, save and undo have no handler.
enum FrameworkCommand : CommandId {
  kCmdFileNew = 57600,
  kCmdFileOpen = 57601,
  kCmdFileSave = 57603,
  kCmdEditUndo = 57643,
  kCmdAppExit = 57665,
  kCmdViewToolBar = 59392,
  kCmdNextPane = 59424,
  kCmdPrevPane = 59425,
};

// What an update rule sets for one command. A rule that calls neither Enable
// nor SetCheck leaves the command enabled and unchecked.
class CommandUi {
 public:
  explicit CommandUi(CommandId id) : id_(id) {}
  CommandId id() const { return id_; }
  void Enable(bool on = true) { enabled_ = on; }
  void SetCheck(bool on = true) { checked_ = on; }
  bool enabled() const { return enabled_; }
  bool checked() const { return checked_; }

 private:
  CommandId id_;
  bool enabled_ = true;
  bool checked_ = false;
};

// One link of the routing chain.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // Runs the command when this target's table has it; returns whether it had.
  // Callers go through CommandRouter, which checks the update rule first.
  virtual bool OnCommand(CommandId id) = 0;
  // Applies the command's update rule when this target's table has the id.
  virtual bool OnUpdateCommand(CommandUi& ui) = 0;
};

// A static table of one target class: id -> handler, update rule.
template <class T>
class CommandTable {
 public:
  struct Entry {
    CommandId id;
    void (T::*handler)();
    void (T::*update)(CommandUi&) = nullptr;  // nullptr: always enabled
  };

  CommandTable(std::initializer_list<Entry> entries) : entries_(entries) {}

  const Entry* Find(CommandId id) const {
    for (const Entry& e : entries_)
      if (e.id == id) return &e;
    return nullptr;
  }
  bool Execute(T& target, CommandId id) const {
    const Entry* e = Find(id);
    if (e == nullptr || e->handler == nullptr) return false;
    (target.*(e->handler))();
    return true;
  }
  bool Update(T& target, CommandUi& ui) const {
    const Entry* e = Find(ui.id());
    if (e == nullptr) return false;
    if (e->update != nullptr) (target.*(e->update))(ui);
    return true;
  }
  std::vector<CommandId> ids() const {
    std::vector<CommandId> out;
    for (const Entry& e : entries_) out.push_back(e.id);
    return out;
  }

 private:
  std::vector<Entry> entries_;
};

// Routes a command along a chain of targets (active view, document, frame,
// application). The chain is asked for afresh at every call, so it follows
// the active view. The first target whose table holds the id owns the command:
// its update rule decides whether the command is enabled, and only an enabled
// command runs. A command that no target holds is disabled.
class CommandRouter {
 public:
  using Chain = std::function<std::vector<CommandTarget*>()>;

  void SetChain(Chain chain) { chain_ = std::move(chain); }

  // Evaluates the update rule of `id`.
  CommandUi Query(CommandId id) const;
  // Runs `id` when it is enabled; returns whether a handler ran.
  bool Execute(CommandId id) const;

 private:
  CommandTarget* Owner(CommandId id, CommandUi& ui) const;
  Chain chain_;
};

}  // namespace fw
