/*
 * Maps file names to a type description and an image index. Ending reduces a name to a lower-case
 * key, and OfName answers from the per-ending cache. Only on a miss does OfName ask the platform's
 * content type; for a content type whose image is not yet known and that has theme icon names, it
 * adds the icon to every image list. The returned references stay valid because std::map entries
 * do not move.
 */
#include "ui/FileTypes.h"

#include <utility>

#include "platform/ContentType.h"

namespace tallow {
namespace {

// ASCII letters only; every other byte passes unchanged.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool IsCompression(const std::string& ending) {
  return ending == ".gz" || ending == ".bz2" || ending == ".xz" || ending == ".zst" ||
         ending == ".z";
}

}  // namespace

FileTypes::FileTypes(std::vector<fw::ImageList*> lists, int genericImage)
    : lists_(std::move(lists)), genericImage_(genericImage) {}

std::string FileTypes::Ending(const std::string& name) {
  const std::string lower = Lower(name);
  const auto dot = lower.rfind('.');
  if (dot == std::string::npos || dot == 0) return lower;  // "README", ".bashrc"
  std::string ending = lower.substr(dot);
  // Example: "Backup.TAR.GZ" lowers to "backup.tar.gz"; ".gz" is a compression ending, the earlier
  // dot gives ".tar.gz", and the result is "*.tar.gz". For "a.gz" there is no earlier dot, so the
  // result is "*.gz".
  if (IsCompression(ending) && dot > 0) {
    const auto before = lower.rfind('.', dot - 1);
    if (before != std::string::npos && before > 0) ending = lower.substr(before);
  }
  return "*" + ending;  // never equal to a whole name without a dot
}

const FileTypes::Type& FileTypes::OfName(const std::string& name) {
  const std::string ending = Ending(name);
  if (auto found = byEnding_.find(ending); found != byEnding_.end()) return found->second;

  const platform::ContentType content = platform::ContentTypeOfName(name, false);
  Type type;
  type.description = content.description;
  type.image = genericImage_;
  // When the type has no icon names or no lists were given, the generic image is kept and nothing
  // enters imageOfType_.
  if (auto known = imageOfType_.find(content.id); known != imageOfType_.end()) {
    type.image = known->second;
  } else if (!content.iconNames.empty() && !lists_.empty()) {
    fw::ThemeIcon icon{content.iconNames.front(),
                       {content.iconNames.begin() + 1, content.iconNames.end()}};
    icon.fallbacks.push_back("text-x-generic");
    // Each list returns its own index for the added icon and the last one is kept, which is right
    // only if all lists were filled alike.
    for (fw::ImageList* list : lists_) type.image = list->Add(icon);
    imageOfType_[content.id] = type.image;
  }
  return byEnding_.emplace(ending, type).first->second;
}

}  // namespace tallow
