#pragma once
// The desktop's picture and type name for the files a view shows, by name
// (platform/ContentType.h: shared-mime-info and the icon theme through GIO).
// A folder of many files of few types costs few look-ups: answers are kept
// per name ending, and each content type's picture enters the view's image
// lists once.
#include <map>
#include <string>
#include <vector>

#include "fw/ImageList.h"

namespace tallow {

class FileTypes {
 public:
  struct Type {
    int image = 0;            // index in every image list given to the constructor
    std::string description;  // "PDF document", "plain text document"
  };

  // `lists`: the view's image lists (large and small, or the tree's one);
  // each type's picture is appended to all of them at the same index, so
  // the lists must have been filled alike. `genericImage` is the picture of
  // a file whose type has no icon in the theme.
  FileTypes(std::vector<fw::ImageList*> lists, int genericImage);

  const Type& OfName(const std::string& name);

 private:
  // The part of the name that decides its type: from the last "." on (two
  // parts for compressed archives, ".tar.gz"), or the whole name without one.
  static std::string Ending(const std::string& name);

  std::vector<fw::ImageList*> lists_;
  int genericImage_;
  std::map<std::string, Type> byEnding_;
  std::map<std::string, int> imageOfType_;  // content type id -> image index
};

}  // namespace tallow
