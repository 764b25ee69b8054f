#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/Document.h"

namespace {

// Records "name:hint" for every hint it receives; can react to one hint with
// a broadcast of its own, or by removing another view.
class RecordingView : public fw::View {
 public:
  RecordingView(std::string name, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {}
  void OnUpdate(View* sender, int hint) override {
    log_.push_back(name_ + ":" + std::to_string(hint) + (sender == nullptr ? "" : "<"));
    if (hint == reactTo && doc != nullptr) doc->UpdateAllViews(this, reply);
    if (hint == reactTo && removes != nullptr) doc->RemoveView(removes);
  }
  fw::Document* doc = nullptr;
  int reactTo = -1, reply = 0;
  View* removes = nullptr;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

TEST(DocumentHintsTest, BroadcastReachesEveryViewButItsSender) {
  std::vector<std::string> log;
  fw::Document doc;
  RecordingView tree("tree", log), list("list", log);
  doc.AddView(&tree);
  doc.AddView(&list);
  doc.AddView(&tree);  // added once only

  doc.UpdateAllViews(nullptr, 1);
  doc.UpdateAllViews(&tree, 2);
  doc.UpdateAllViews(&list, 3);

  EXPECT_EQ(log, (std::vector<std::string>{"tree:1", "list:1", "list:2<", "tree:3<"}));
}

TEST(DocumentHintsTest, ViewMayBroadcastOrRemoveAViewWhileReacting) {
  std::vector<std::string> log;
  fw::Document doc;
  RecordingView tree("tree", log), list("list", log), extra("extra", log);
  doc.AddView(&tree);
  doc.AddView(&list);
  doc.AddView(&extra);
  tree.doc = &doc;
  tree.reactTo = 7;
  tree.reply = 8;  // the tree answers hint 7 with hint 8, as its sender
  tree.removes = &extra;

  doc.UpdateAllViews(nullptr, 7);

  // The nested broadcast skips the tree; then "extra" is removed before its
  // turn in the outer broadcast comes.
  EXPECT_EQ(log, (std::vector<std::string>{"tree:7", "list:8<", "extra:8<", "list:7"}));
  EXPECT_EQ(doc.views().size(), 2u);
}

}  // namespace
