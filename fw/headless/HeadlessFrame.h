#pragma once
// The in-memory frame: menus, toolbar and command bar as state that tests read
// (enabled, checked, visible), the two splitter rows with their heights, and
// the user's actions (choose a menu item, press a key, click a button, drag
// the splitter bar).
#include <map>
#include <memory>
#include <set>

#include "fw/Frame.h"
#include "fw/headless/HeadlessList.h"
#include "fw/headless/HeadlessTree.h"

namespace fw::headless {

class HeadlessBackend;

class Frame : public fw::Frame {
 public:
  static constexpr int kSplitterBar = 6;

  Frame(HeadlessBackend& owner, const FrameTemplate& frameTemplate);
  ~Frame() override;

  fw::TreeCtrl& CreateTreePane(int row, const TreeStyle& style) override;
  fw::ListCtrl& CreateListPane(int row, const ListStyle& style) override;
  int GetRowHeight(int row) const override { return rows_[row]; }
  void SetRowHeight(int row, int height) override { ideal_[row] = height; }
  void RecalcLayout() override;
  int GetActivePane() const override { return activePane_; }
  void SetActivePane(int row) override;
  void EnableTopMenu(int position, bool on) override { topMenuEnabled_.at(position) = on; }
  void ShowCommandBarButton(CommandId id, bool visible) override;
  void RemoveMenuItem(CommandId id) override;
  bool HasToolBar() const override { return template_.toolbar.has_value(); }
  bool IsToolBarVisible() const override { return toolBarVisible_; }
  void ShowToolBar(bool visible) override { toolBarVisible_ = visible && HasToolBar(); }
  void ShowToolButton(CommandId id, bool visible) override;
  void SetToolImage(int index, const ImageSource& image) override;
  void SetTitle(const std::string& title) override { title_ = title; }
  void Show() override { shown_ = true; }
  void Repaint() override { ++repaints_; }
  void Close() override;

  // --- For tests: what the user sees.
  const std::string& title() const { return title_; }
  bool shown() const { return shown_; }
  bool closed() const { return closed_; }
  int repaints() const { return repaints_; }
  int clientHeight() const { return template_.size.height; }
  TreeCtrl* tree(int row) const { return trees_[row].get(); }
  ListCtrl* list(int row) const { return lists_[row].get(); }
  // The menus as shown now (removed items are gone).
  const std::vector<Menu>& menus() const { return template_.menus; }
  bool IsTopMenuEnabled(int position) const { return topMenuEnabled_.at(position); }
  // The state the update rules gave a command at the last evaluation.
  bool IsCommandEnabled(CommandId id) const;
  bool IsCommandChecked(CommandId id) const;
  bool IsToolButtonVisible(CommandId id) const { return hiddenTools_.count(id) == 0; }
  bool IsCommandBarButtonVisible(CommandId id) const { return shownBarButtons_.count(id) != 0; }
  const std::vector<ImageSource>& toolImages() const { return toolImages_; }

  // --- For tests: what the user does. Each returns whether a handler ran.
  // The menu opens (update rules run), then the item is chosen if enabled.
  bool UserChooseMenu(CommandId id);
  bool UserPressKey(unsigned modifiers, int key);  // accelerator table
  bool UserClickToolButton(CommandId id);
  bool UserClickCommandBarButton(CommandId id);
  void UserDragSplitter(int row0Height);
  void UserActivate();

 private:
  void ApplyCommandUi(const CommandUi& ui) override;
  std::vector<CommandId> ShownCommands() const override;
  bool MenuHas(CommandId id) const;
  void FocusPane(int row);

  HeadlessBackend& owner_;
  FrameTemplate template_;
  std::string title_;
  std::unique_ptr<TreeCtrl> trees_[kRows];
  std::unique_ptr<ListCtrl> lists_[kRows];
  int ideal_[kRows] = {0, 0};
  int rows_[kRows] = {0, 0};
  int activePane_ = 0;
  std::vector<bool> topMenuEnabled_;
  std::map<CommandId, CommandUi> commandUi_;
  std::set<CommandId> hiddenTools_;
  std::set<CommandId> shownBarButtons_;
  std::vector<ImageSource> toolImages_;
  bool toolBarVisible_ = false;
  bool shown_ = false;
  bool closed_ = false;
  int repaints_ = 0;
};

}  // namespace fw::headless
