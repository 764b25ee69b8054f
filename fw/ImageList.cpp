#include "fw/ImageList.h"

#include <map>

namespace fw {
namespace {

std::map<int, ImageSource>& IconTable() {
  static std::map<int, ImageSource> table;
  return table;
}

}  // namespace

void RegisterIcon(int resourceId, ImageSource picture) {
  IconTable()[resourceId] = std::move(picture);
}

ImageSource ResolveImage(const ImageSource& source) {
  ImageSource current = source;
  // A chain of resource ids is followed a bounded number of steps, so a cycle
  // in the table draws as Blank instead of hanging.
  for (int step = 0; step < 8; ++step) {
    const auto* resource = std::get_if<ResourceIcon>(&current);
    if (resource == nullptr) return current;
    auto found = IconTable().find(resource->id);
    if (found == IconTable().end()) return DrawnIcon::Blank;
    current = found->second;
  }
  return DrawnIcon::Blank;
}

int ImageList::Add(ImageSource picture) {
  images_.push_back(std::move(picture));
  ++revision_;
  return count() - 1;
}

void ImageList::Replace(int index, ImageSource picture) {
  images_.at(index) = std::move(picture);
  ++revision_;
  replaceRevision_ = revision_;
}

}  // namespace fw
