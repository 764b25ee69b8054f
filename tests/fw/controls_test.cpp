/*
 * Tests headless tree and list controls: insertion order, navigation, selection, check-box state
 * images, label editing, hit testing and sorting. TreeLog and ListLog record each notification as
 * a string, so a test compares the whole sequence at once, and their return values decide whether
 * an expand, a label edit or a mouse press goes ahead or is taken by the view. Calls named User...
 * act as the user and raise notifications; plain calls act as code and, as the tests show, stay
 * silent except Select.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/Keys.h"
#include "fw/headless/HeadlessList.h"
#include "fw/headless/HeadlessTree.h"

namespace {

// Logs the notifications of a tree, in order.
class TreeLog : public fw::TreeEvents {
 public:
  // Keeps the tree so each logged notification can name its item by text.
  explicit TreeLog(fw::TreeCtrl& tree) : tree_(tree) {}
  // Returning false refuses the expand; the log line is written either way, so a refused attempt
  // still shows.
  bool OnItemExpanding(fw::TreeItem item, bool expanding) override {
    log.push_back("expanding " + tree_.GetText(item) + (expanding ? " +" : " -"));
    return item != refused;
  }
  void OnItemExpanded(fw::TreeItem item, bool) override {
    log.push_back("expanded " + tree_.GetText(item));
  }
  void OnSelectionChanged(fw::TreeItem now, fw::TreeItem) override {
    log.push_back("selected " + tree_.GetText(now));
  }
  void OnStateImageToggled(fw::TreeItem item) override {
    log.push_back("toggled " + tree_.GetText(item) + " " + std::to_string(tree_.GetState(item)));
  }
  void OnKeyDown(int key, unsigned) override { log.push_back("key " + std::to_string(key)); }
  bool OnMouseDown(fw::Point, unsigned modifiers) override {
    log.push_back("down");
    return (modifiers & fw::kCtrl) != 0;  // the view takes Ctrl-taps itself
  }
  void OnClick(fw::TreeItem item) override { log.push_back("click " + tree_.GetText(item)); }
  // Items with no parent are refused, so a top-level label cannot be edited.
  bool OnBeginLabelEdit(fw::TreeItem item) override { return tree_.GetParent(item) ? true : false; }
  // A cancelled edit (nullopt) or empty text keeps the old label.
  bool OnEndLabelEdit(fw::TreeItem, const std::optional<std::string>& text) override {
    return text && !text->empty();
  }
  std::vector<std::string> log;
  // An empty item by default, so no expand is refused until a test sets it.
  fw::TreeItem refused;

 private:
  fw::TreeCtrl& tree_;
};

TEST(TreeControlTest, InsertPositionsAndNavigation) {
  fw::headless::TreeCtrl tree({});
  auto root = tree.InsertItem({}, {"My Computer"});
  // AtFirst puts FTP ahead of My Computer, which makes it the root item.
  auto ftp = tree.InsertItem({}, {"FTP"}, fw::TreeInsertAt::AtFirst());
  for (const char* name : {"windows", "Apps", "_tmp", "apps2", "Zeta"})
    tree.InsertItem(root, {name}, fw::TreeInsertAt::InOrder());
  // With no position the item is appended after Zeta; the last field is the data read back at 752.
  auto last = tree.InsertItem(root, {"file.txt", 3, 3, -1, 0x1000});
  // Behind ignores order: "after-apps" would sort before "Apps", but lands right after it.
  tree.InsertItem(root, {"after-apps"}, fw::TreeInsertAt::Behind(tree.Find("My Computer/Apps")));

  EXPECT_EQ(tree.GetRootItem(), ftp);
  EXPECT_EQ(tree.GetNextSibling(ftp), root);
  std::vector<std::string> names;
  for (auto c : tree.Children(root)) names.push_back(tree.GetText(c));
  // In order ignoring case; "_" (0x5F) sorts before letters once they are folded.
  EXPECT_EQ(names, (std::vector<std::string>{"_tmp", "Apps", "after-apps", "apps2", "windows",
                                             "Zeta", "file.txt"}));
  EXPECT_EQ(tree.GetData(last), 0x1000u);
  EXPECT_EQ(tree.GetState(last), 1) << "check boxes on: new items start unchecked";
  EXPECT_EQ(tree.GetParent(last), root);
  EXPECT_FALSE(tree.GetParent(root));

  tree.Select(last);
  // The selected item is among the deleted children, which is why the selection is cleared.
  tree.DeleteChildren(root);
  EXPECT_FALSE(tree.ItemHasChildren(root));
  EXPECT_FALSE(tree.GetSelection()) << "deleting the selected item clears the selection";
}

TEST(TreeControlTest, UserActionsNotifyInOrderAndCodeDoesNotExceptSelect) {
  fw::headless::TreeCtrl tree({});
  TreeLog events(tree);
  tree.SetEvents(&events);
  // State 0 gives Root no state image, so clicks and hit tests on it find no state icon.
  auto root = tree.InsertItem({}, {"Root", 0, 0, 0});
  auto a = tree.InsertItem(root, {"a"});
  auto b = tree.InsertItem(root, {"b"});

  tree.Expand(root);  // code: silent
  tree.Collapse(root);
  EXPECT_TRUE(events.log.empty());
  tree.Select(a);  // code, but reported
  EXPECT_EQ(events.log, (std::vector<std::string>{"selected a"}));
  events.log.clear();

  events.refused = root;
  // Refused: the log gets "expanding Root +" but no "expanded" line and the item stays collapsed.
  EXPECT_FALSE(tree.UserExpand(root));
  EXPECT_FALSE(tree.IsExpanded(root));
  events.refused = {};
  EXPECT_TRUE(tree.UserExpand(root));
  tree.UserClick(b, fw::TreeHit::StateIcon);             // toggles, does not select
  tree.UserClick(b, fw::TreeHit::StateIcon, fw::kCtrl);  // taken by the view
  tree.UserKeyDown(fw::kKeySpace);                       // toggles the selected item
  tree.UserClick(b);

  // The Ctrl state-icon click logs only "down": the view took it, so b is not toggled twice and
  // stays at 2. Space toggles a, the item Select made current.
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"expanding Root +", "expanding Root +", "expanded Root",
                                      "down", "toggled b 2", "click b", "down", "key 32",
                                      "toggled a 2", "down", "selected b", "click b"}));
  EXPECT_EQ(tree.GetState(b), 2);
}

TEST(TreeControlTest, LabelEditingAsksTheViewAtBothEnds) {
  fw::headless::TreeCtrl tree({});
  TreeLog events(tree);
  tree.SetEvents(&events);
  auto root = tree.InsertItem({}, {"Root"});
  auto a = tree.InsertItem(root, {"a"});

  tree.EditLabel(root);
  EXPECT_FALSE(tree.editing()) << "refused for a top-level item";
  struct Case {
    std::optional<std::string> typed;
    std::string after;
  } cases[] = {{"b", "b"}, {std::nullopt, "b"}, {"", "b"}, {"c", "c"}};
  for (const Case& c : cases) {
    tree.EditLabel(a);
    ASSERT_EQ(tree.editing(), a);
    tree.UserEndLabelEdit(c.typed);
    EXPECT_EQ(tree.GetText(a), c.after);
    EXPECT_FALSE(tree.editing());
  }
}

TEST(TreeControlTest, HitTestFindsThePartsOfVisibleRows) {
  fw::headless::TreeCtrl tree({});
  auto root = tree.InsertItem({}, {"Root", 0, 0, 0});
  auto child = tree.InsertItem(root, {"child"});
  // A child of a collapsed item has no visible row, so asking for its point throws.
  EXPECT_THROW(tree.PointOf(child, fw::TreeHit::Label), std::logic_error) << "collapsed parent";
  tree.Expand(root);
  for (auto part : {fw::TreeHit::StateIcon, fw::TreeHit::Icon, fw::TreeHit::Label}) {
    const auto hit = tree.HitTest(tree.PointOf(child, part));
    EXPECT_EQ(hit.item, child);
    EXPECT_EQ(hit.where, part);
  }
  // Root has a child, so its row has an expand button part.
  EXPECT_EQ(tree.HitTest(tree.PointOf(root, fw::TreeHit::Button)).where, fw::TreeHit::Button);
  EXPECT_EQ(tree.HitTest(tree.PointOf(root, fw::TreeHit::Icon)).where, fw::TreeHit::Icon)
      << "an item without a state image has no state icon";
  EXPECT_FALSE(tree.HitTest({5, 100}).item);
}

class ListLog : public fw::ListEvents {
 public:
  bool OnMouseDown(fw::Point, unsigned modifiers) override {
    log.push_back("down");
    return (modifiers & fw::kCtrl) != 0 && takeCtrl;
  }
  void OnMouseUp(fw::Point, unsigned) override { log.push_back("up"); }
  void OnClick(int index) override { log.push_back("click " + std::to_string(index)); }
  void OnBeginRubberBand() override { log.push_back("lasso"); }
  std::vector<std::string> log;
  bool takeCtrl = false;
};

TEST(ListControlTest, SelectionFollowsClicksWithModifiers) {
  fw::headless::ListCtrl list({});
  ListLog events;
  list.SetEvents(&events);
  // Index 99 is past the end, so each item is appended and a to d land at 0 to 3.
  for (const char* name : {"a", "b", "c", "d"}) list.InsertItem(99, {name, 0, 2});

  struct Case {
    int index;
    unsigned modifiers;
    std::vector<int> selected;
  } cases[] = {
      {1, 0, {1}},         {3, fw::kCtrl, {1, 3}},
      {1, fw::kCtrl, {3}}, {0, fw::kShift, {0, 1}},
      {2, 0, {2}},         {-1, 0, {}},
  };
  for (const Case& c : cases) {
    list.UserClick(c.index, fw::ListHit::Label, c.modifiers);
    EXPECT_EQ(list.GetSelectedItems(), c.selected) << "click on " << c.index;
  }

  events.takeCtrl = true;
  list.UserClick(2);
  events.log.clear();
  // The view takes the Ctrl press, so selection stays {2}, yet up and click are still reported.
  list.UserClick(0, fw::ListHit::StateIcon, fw::kCtrl);
  EXPECT_EQ(list.GetSelectedItems(), std::vector<int>{2}) << "the view took the press";
  EXPECT_EQ(events.log, (std::vector<std::string>{"down", "up", "click 0"}));
  EXPECT_EQ(list.HitTest(list.PointOf(0, fw::ListHit::StateIcon)).where, fw::ListHit::StateIcon);

  // The rubber band replaces the selection with the items it covers and tells the view it began.
  list.UserRubberBand({1, 2});
  EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{1, 2}));
  EXPECT_EQ(events.log.back(), "lasso");
}

TEST(ListControlTest, SortKeepsEqualItemsInOrderAndCarriesTheirData) {
  fw::headless::ListCtrl list({});
  // Data words: kind in the low 16 bits, insertion index in the high 16.
  const std::uint32_t folder = 0x0100, file = 0x1000;
  const char* names[] = {"z.txt", "Docs", "a.txt", "Apps", "m.txt"};
  const std::uint32_t kinds[] = {file, folder, file, folder, file};
  // Data word for i=3 (Apps) is 0x0100 | 0x30000, so its high 16 bits still give 3 after sorting.
  for (int i = 0; i < 5; ++i) list.InsertItem(i, {names[i], 0, 2, kinds[i] | (i << 16)});
  list.Select(2, true);

  // Folders first; files keep their order.
  list.SortItems([](std::uint32_t a, std::uint32_t b) {
    const bool fa = (a & 0xFFFF) == 0x0100, fb = (b & 0xFFFF) == 0x0100;
    return fa == fb ? 0 : (fa ? -1 : 1);
  });
  EXPECT_EQ(list.Texts(), (std::vector<std::string>{"Docs", "Apps", "z.txt", "a.txt", "m.txt"}));
  EXPECT_EQ(list.GetData(1) >> 16, 3u);
  // a.txt was selected at index 2; three items now precede it, so the selection is at 3.
  EXPECT_EQ(list.GetSelectedItems(), std::vector<int>{3}) << "selection moves with its item";
}

TEST(ListControlTest, ColumnsTextsAndLabelEditing) {
  fw::headless::ListCtrl list({fw::ListView::Report});
  list.InsertColumn(0, {"Name", fw::Align::Left, 100});
  list.InsertColumn(1, {"Size", fw::Align::Right, 80});
  const int at = list.InsertItem(0, {"f.txt"});
  list.SetText(at, 1, "2KB");
  EXPECT_EQ(list.GetText(at, 1), "2KB");
  // A column the item never had reads as empty, not an error.
  EXPECT_EQ(list.GetText(at, 3), "");
  EXPECT_EQ(list.columns()[1].align, fw::Align::Right);

  // ListLog does not override OnEndLabelEdit, so the typed "g.txt" is dropped.
  ListLog refuseAll;  // the default OnEndLabelEdit keeps nothing
  list.SetEvents(&refuseAll);
  list.EditLabel(at);
  list.UserEndLabelEdit("g.txt");
  EXPECT_EQ(list.GetText(at), "f.txt");
}

}  // namespace
