// Shortcut targets: symbolic links read back as device paths, relative ones
// from the link's folder; nothing for what is no link or leads out of the
// device root.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/ShortcutTarget.h"
#include "tests/support/TempFolder.h"

namespace {

using tallow::test::MakeFolders;
using tallow::test::Sandbox;
using tallow::test::WriteFile;

TEST(ShortcutTargetTest, LinksAreReadAsDevicePaths) {
  Sandbox sandbox;
  MakeFolders(sandbox.Device("Docs/Sub"));
  WriteFile(sandbox.Device("Docs/notes.txt"), "x");
  WriteFile(sandbox.Device("plain.lnk"), "not a link");
  struct Case {
    const char* link;
    std::string target;  // as the link holds it
    std::optional<std::string> expected;
  } cases[] = {
      {"abs.lnk", sandbox.Device("Docs/notes.txt"), "\\Docs\\notes.txt"},
      {"Docs/Sub/rel.lnk", "../notes.txt", "\\Docs\\notes.txt"},
      {"dangling.lnk", "Docs/gone.txt", "\\Docs\\gone.txt"},  // a missing target is still named
      {"out.lnk", "/etc/passwd", std::nullopt},
      {"up.lnk", "../../../../../../etc", std::nullopt},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(::symlink(c.target.c_str(), sandbox.Device(c.link).c_str()), 0) << c.link;
    EXPECT_EQ(platform::ShortcutTarget(c.link), c.expected) << c.link;
  }
  EXPECT_EQ(platform::ShortcutTarget("plain.lnk"), std::nullopt);
  EXPECT_EQ(platform::ShortcutTarget("missing.lnk"), std::nullopt);
}

}  // namespace
