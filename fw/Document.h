#pragma once
// The document and its views: the document keeps the state that the views
// share and talks to them only by broadcasting numbered hints.
#include <vector>

#include "fw/Command.h"

namespace fw {

class Document;

class View : public CommandTarget {
 public:
  // Reacts to a hint of the document. `sender` is the view that started the
  // broadcast, or nullptr; a view never receives its own broadcast.
  virtual void OnUpdate(View* sender, int hint) = 0;

  bool OnCommand(CommandId) override { return false; }
  bool OnUpdateCommand(CommandUi&) override { return false; }
};

class Document : public CommandTarget {
 public:
  void AddView(View* view);
  void RemoveView(View* view);
  const std::vector<View*>& views() const { return views_; }

  // Sends `hint` to every view except `sender` (nullptr: to all), in the order
  // the views were added. A view removed during the broadcast is skipped.
  void UpdateAllViews(View* sender, int hint);

  bool OnCommand(CommandId) override { return false; }
  bool OnUpdateCommand(CommandUi&) override { return false; }

 private:
  std::vector<View*> views_;
};

}  // namespace fw
