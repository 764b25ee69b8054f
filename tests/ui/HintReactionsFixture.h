#pragma once
// The explorer on a sandboxed device with two folders to work in, and what
// the hint reaction tests do and look at: opening and ticking items in
// either view, the check boxes and texts each view shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ExplorerFixture.h"

namespace tallow::test {

// Tree check boxes: 1 empty, 2 ticked.
inline constexpr int kTreeUnmarked = 1;
inline constexpr int kTreeMarked = 2;
inline constexpr int kListUnmarked = CBrindleListView::kStateUnmarked;
inline constexpr int kListMarked = CBrindleListView::kStateMarked;

// The device: Source holds the folder Inner (with deep.txt), a.txt and
// b.bin; Other holds c.txt.
class HintReactionsFixture : public ExplorerFixture {
 protected:
  void SetUp() override {
    ExplorerFixture::SetUp();
    Make("Source/Inner/");
    Make("Source/Inner/deep.txt");
    Make("Source/a.txt");
    Make("Source/b.bin");
    Make("Other/");
    Make("Other/c.txt");
  }
  void OpenInList(const std::string& text) {
    const int index = list().Find(text);
    ASSERT_GE(index, 0) << text;
    list().UserDoubleClick(index);
  }
  // The list shows "\Source\"; the tree has followed it there.
  void ShowSourceInList() {
    OpenInList("My Computer");
    OpenInList("Source");
    ASSERT_EQ(tree().GetSelection(), tree().Find("My Computer/Source"));
  }
  void TickInList(const std::string& text) {
    const int index = list().Find(text);
    ASSERT_GE(index, 0) << text;
    list().UserClick(index, fw::ListHit::StateIcon);
  }
  void TickInTree(const std::string& path) {
    const fw::TreeItem item = tree().Find(path);
    ASSERT_TRUE(item) << path;
    tree().UserClick(item, fw::TreeHit::StateIcon);
  }
  int ListState(const std::string& text) {
    const int index = list().Find(text);
    return index < 0 ? -1 : list().GetState(index);
  }
  int TreeState(const std::string& path) {
    const fw::TreeItem item = tree().Find(path);
    return item ? tree().GetState(item) : -1;
  }
  std::vector<std::string> TreeTexts(const std::string& path) {
    std::vector<std::string> texts;
    for (fw::TreeItem child : tree().Children(tree().Find(path)))
      texts.push_back(tree().GetText(child));
    return texts;
  }
  // A virtual shortcut in the document's table (not saved); an FTP one
  // carries its account.
  void AddShortcut(const std::string& name, const std::string& path, ItemKind kind = kLocalFolder,
                   const std::string& server = "", const std::string& user = "",
                   const std::string& password = "") {
    doc().shortcutNames.push_back(name);
    doc().shortcutPaths.push_back(path);
    doc().shortcutKinds.push_back(kind);
    doc().shortcutServers.push_back(server);
    doc().shortcutUsers.push_back(user);
    doc().shortcutPasswords.push_back(password);
  }
  // The release of the pointer that ends a rubber band: the control reports
  // a click and leaves the band's selection as it is.
  void EndRubberBand() { static_cast<fw::ListEvents&>(explorer->listView()).OnClick(-1); }
};

}  // namespace tallow::test
