// The remote-access services on NetworkManager, run against a stand-in for
// nmcli: a script that answers from files and records how it was called.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/NmcliDialUp.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::NmcliDialUp;
using tallow::test::ReadFile;
using tallow::test::TempFolder;
using tallow::test::WriteFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Answers "connection show" from profiles.txt (exit code in show.exit),
// "--active" from active.txt, and "connection up" with up.exit and up.err;
// keeps a copy of the passwd-file and its mode.
constexpr const char* kStandIn = R"sh(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$*" >> "$dir/calls.log"
code() { cat "$dir/$1" 2>/dev/null || echo 0; }
case "$*" in
  "-t -f NAME,UUID,TYPE connection show") cat "$dir/profiles.txt"; exit "$(code show.exit)" ;;
  "-t -f NAME,UUID connection show --active") cat "$dir/active.txt"; exit 0 ;;
  *"connection up "*)
    previous=""
    for argument in "$@"; do
      if [ "$previous" = passwd-file ]; then
        cp "$argument" "$dir/passwd.copy"
        stat -c %a "$argument" > "$dir/passwd.mode"
        echo "$argument" > "$dir/passwd.path"
      fi
      previous=$argument
    done
    cat "$dir/up.err" >&2 2>/dev/null
    exit "$(code up.exit)" ;;
esac
exit 0
)sh";

constexpr const char* kProfiles =
    "Wired connection 1:u-1:802-3-ethernet\n"
    "My\\: Mobile:u-2:gsm\n"
    "Home DSL:u-3:pppoe\n"
    "Work VPN:u-4:vpn\n"
    "Back\\\\slash:u-5:cdma\n"
    "Cafe:u-6:802-11-wireless\n";

class NmcliDialUpTest : public ::testing::Test {
 protected:
  NmcliDialUpTest() {
    WriteFile(folder / "nmcli", kStandIn);
    ::chmod((folder / "nmcli").c_str(), 0755);
    WriteFile(folder / "profiles.txt", kProfiles);
    WriteFile(folder / "active.txt", "Work VPN:u-4\nWired connection 1:u-1\n");
  }
  // Splits calls.log into complete lines, one call each, holding the arguments joined by spaces. A
  // missing log gives an empty list.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    std::string log =
        std::filesystem::exists(folder / "calls.log") ? ReadFile(folder / "calls.log") : "";
    for (size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos;
         start = end + 1) {
      calls.push_back(log.substr(start, end - start));
    }
    return calls;
  }

  TempFolder folder;
  NmcliDialUp nmcli{folder / "nmcli"};
};

TEST_F(NmcliDialUpTest, ThePhoneBookIsTheDialledProfilesAndActiveConnectionsCarryTheirUuid) {
  // Escapes are decoded: My\: Mobile becomes "My: Mobile" and Back\\slash becomes a name with one
  // backslash.
  EXPECT_EQ(nmcli.PhoneBookEntries(),
            (std::vector<std::string>{"My: Mobile", "Home DSL", "Work VPN", "Back\\slash"}));
  const auto active = nmcli.ActiveConnections();
  ASSERT_TRUE(active.has_value());
  ASSERT_EQ(active->size(), 2u);
  EXPECT_EQ((*active)[0].entryName, "Work VPN");
  EXPECT_EQ((*active)[0].handle, "u-4");

  WriteFile(folder / "show.exit", "8");  // NetworkManager is not running
  EXPECT_FALSE(nmcli.PhoneBookEntries().has_value());
}

TEST_F(NmcliDialUpTest, DiallingSetsTheUserNameAndHandsThePasswordOverInAPrivateFile) {
  // Three calls are expected: the profile lookup, the user name setting and the dial with its
  // password file.
  const platform::DialResult result = nmcli.Dial("My: Mobile", "bob", "s3cret:x");
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(result.handle, "u-2");
  const std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1], "connection modify uuid u-2 gsm.username bob");
  EXPECT_THAT(calls[2], ::testing::StartsWith("-w 90 connection up uuid u-2 passwd-file "));
  // The colon inside the password stays as it is after the setting name's own colon.
  EXPECT_EQ(ReadFile(folder / "passwd.copy"), "gsm.password:s3cret:x\n");
  EXPECT_EQ(ReadFile(folder / "passwd.mode"), "600\n");
  std::string passwordFile = ReadFile(folder / "passwd.path");
  // pop_back drops the newline that echo added to the recorded path.
  passwordFile.pop_back();
  EXPECT_FALSE(std::filesystem::exists(passwordFile)) << "removed after the dial";

  // A VPN has no user name setting and an empty password sends no file.
  std::filesystem::remove(folder / "calls.log");
  // This entry gets no modify call and no passwd-file argument, only the lookup and the dial.
  EXPECT_EQ(nmcli.Dial("Work VPN", "carol", "").error, 0);
  EXPECT_THAT(Calls(),
              ElementsAre("-t -f NAME,UUID,TYPE connection show", "-w 90 connection up uuid u-4"));
}

TEST_F(NmcliDialUpTest, FailuresBecomeRemoteAccessErrorCodes) {
  // The exit code and the error text together choose the code. Both exit-4 cases differ only in
  // their message, giving 691 for missing secrets and 668 otherwise. Every failure leaves the
  // handle empty.
  struct Case {
    const char* exitCode;
    const char* errors;
    int error;
  } cases[] = {
      {"4", "Error: Connection activation failed: Secrets were required, but not provided", 691},
      {"4", "Error: Connection activation failed: No reason given", 668},
      {"3", "Error: Timeout expired", 638},
      {"10", "Error: unknown connection", 623},
      {"8", "Error: NetworkManager is not running.", 621},
      {"2", "Error: invalid argument", 604},
      {"1", "Error: something else", 635},
  };
  for (const Case& c : cases) {
    WriteFile(folder / "up.exit", c.exitCode);
    WriteFile(folder / "up.err", c.errors);
    const platform::DialResult result = nmcli.Dial("Home DSL", "", "pw");
    EXPECT_EQ(result.error, c.error) << c.errors;
    EXPECT_EQ(result.handle, "") << c.errors;
  }
  std::filesystem::remove(folder / "calls.log");
  EXPECT_EQ(nmcli.Dial("Nowhere", "u", "p").error, 623);
  // A newline in the password would add a second line to the password file, so 604 comes back
  // before any dial.
  EXPECT_EQ(nmcli.Dial("Home DSL", "u", "two\nlines").error, 604);
  EXPECT_THAT(Calls(), ElementsAre("-t -f NAME,UUID,TYPE connection show"))
      << "nothing is dialled for an unknown entry or a password that would forge a second line";
}

TEST_F(NmcliDialUpTest, HangingUpTakesTheConnectionDown) {
  // An empty handle calls nothing, so only the first hang-up is logged.
  nmcli.HangUp("u-4");
  nmcli.HangUp("");
  EXPECT_THAT(Calls(), ElementsAre("connection down uuid u-4"));
}

// A missing program gives an empty phone book rather than nullopt, no active connections, and 623
// on a dial.
TEST(NmcliMissingTest, WithoutNetworkManagerThePhoneBookIsEmpty) {
  TempFolder folder;
  NmcliDialUp missing(folder / "no-such-nmcli");
  EXPECT_EQ(missing.PhoneBookEntries(), std::vector<std::string>{});
  EXPECT_EQ(missing.ActiveConnections()->size(), 0u);
  EXPECT_EQ(missing.Dial("anything", "u", "p").error, 623);
}

TEST(NmcliTerseTest, FieldsAreSplitAtUnescapedColons) {
  EXPECT_THAT(platform::SplitTerseLine("a:b:c"), ElementsAre("a", "b", "c"));
  EXPECT_THAT(platform::SplitTerseLine("a\\:b:c\\\\:d"), ElementsAre("a:b", "c\\", "d"));
  EXPECT_THAT(platform::SplitTerseLine(":"), ElementsAre("", ""));
  EXPECT_THAT(platform::SplitTerseLine("x\\y\\"), ElementsAre("x\\y\\"));
  EXPECT_THAT(platform::SplitTerseLine(""), ElementsAre(""));
}

}  // namespace
