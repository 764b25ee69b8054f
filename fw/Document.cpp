#include "fw/Document.h"

#include <algorithm>

namespace fw {

void Document::AddView(View* view) {
  if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void Document::RemoveView(View* view) { std::erase(views_, view); }

void Document::UpdateAllViews(View* sender, int hint) {
  // A view may react by broadcasting again or by removing a view, so walk a
  // copy and skip views that are gone by the time their turn comes.
  const std::vector<View*> snapshot = views_;
  for (View* view : snapshot) {
    if (view == sender) continue;
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) continue;
    view->OnUpdate(sender, hint);
  }
}

}  // namespace fw
