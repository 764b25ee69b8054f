// File types as the desktop names and pictures them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/ContentType.h"
#include "platform/DevicePath.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::ContentTypeOfFile;
using platform::ContentTypeOfName;

TEST(ContentTypeTest, NamesAndFoldersAreTypedByTheDesktopsMimeData) {
  struct Case {
    const char* name;
    bool folder;
    const char* id;
  };
  // Covers an extension, a folder given by the flag alone, and a double extension that is typed as
  // a whole.
  const Case cases[] = {
      {"report.pdf", false, "application/pdf"},
      {"notes.txt", false, "text/plain"},
      {"Photos", true, "inode/directory"},
      {"archive.tar.gz", false, "application/x-compressed-tar"},
  };
  for (const Case& c : cases) {
    auto type = ContentTypeOfName(c.name, c.folder);
    EXPECT_EQ(type.id, c.id) << c.name;
    EXPECT_FALSE(type.description.empty()) << c.name;
    // The description must differ from the id, so it is the desktop's own text and not the id
    // echoed back.
    EXPECT_NE(type.description, type.id) << c.name << ": the desktop has a text for it";
    EXPECT_FALSE(type.iconNames.empty()) << c.name;
  }
}

TEST(ContentTypeTest, LocalFilesAreTypedByContentWhenTheNameSaysNothing) {
  tallow::test::Sandbox sandbox;
  std::ofstream(platform::ToNativePath("\\notes")) << "plain words\n";
  // Binary mode and an explicit length of 16 keep the embedded zero bytes that a C string would
  // cut off.
  std::ofstream(platform::ToNativePath("\\picture"), std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  EXPECT_EQ(ContentTypeOfFile("\\notes").id, "text/plain");
  EXPECT_EQ(ContentTypeOfFile("\\picture").id, "image/png");
  // The device root is typed as a folder.
  EXPECT_EQ(ContentTypeOfFile("\\").id, "inode/directory");
  // A file that does not exist is typed by its name's extension alone.
  EXPECT_EQ(ContentTypeOfFile("\\missing.pdf").id, "application/pdf");
}

}  // namespace
