// Reading the passive-mode replies, and the address a passive data
// connection goes to.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ftp/PassiveReply.h"

namespace tallow {
namespace {

// The cases show that any delimiter character is accepted, that the port must lie between 1 and
// 65535, and that a missing delimiter, a missing bracket or a digit run too long to fit gives no
// port.
TEST(PassiveReplyTest, EpsvRepliesGiveTheirPortOrNothing) {
  struct Case {
    const char* reply;
    std::optional<int> port;
  } cases[] = {
      {"229 Entering Extended Passive Mode (|||6446|)\r\n", 6446},
      {"229 Extended Passive (!!!65535!)\r\n", 65535},
      {"229 (|||1|)", 1},
      {"229 Entering Extended Passive Mode (|||0|)\r\n", std::nullopt},
      {"229 Entering Extended Passive Mode (|||65536|)\r\n", std::nullopt},
      {"229 Entering Extended Passive Mode (|||6446)\r\n", std::nullopt},
      {"229 Entering Extended Passive Mode (||6446|)\r\n", std::nullopt},
      {"229 Entering Extended Passive Mode (|||99999999999999|)\r\n", std::nullopt},
      {"229 Entering Extended Passive Mode\r\n", std::nullopt},
      {"229 (", std::nullopt},
  };
  // The reply text is printed with any failure so the failing case can be identified.
  for (const auto& c : cases) EXPECT_EQ(EpsvPort(c.reply), c.port) << c.reply;
}

// The port is the fifth number times 256 plus the sixth: (19,137) gives 19*256+137 = 5001 and
// (4,16) gives 1040. The six numbers may appear with or without brackets, and a stray number
// before them, such as "Mode 2", is not taken as part of the address.
TEST(PassiveReplyTest, PasvRepliesGiveAddressAndPortWhateverSurroundsThem) {
  struct Case {
    const char* reply;
    const char* address;  // nullptr: no target
    int port;
  } cases[] = {
      {"227 Entering Passive Mode (192,168,1,20,19,137).\r\n", "192.168.1.20", 5001},
      {"227 Entering Passive Mode (127,0,0,1,255,255)\r\n", "127.0.0.1", 65535},
      {"227 =10,0,0,5,4,16\r\n", "10.0.0.5", 1040},
      {"227 Passive 1,2,3,4,0,21 ok\r\n", "1.2.3.4", 21},
      {"227 Mode 2 (203,0,113,7,4,16)\r\n", "203.0.113.7", 1040},
      {"227 Entering Passive Mode (256,0,0,1,4,16)\r\n", nullptr, 0},
      {"227 Entering Passive Mode (1,2,3,4,5)\r\n", nullptr, 0},
      {"227 Entering Passive Mode (1,2,3,4,0,0)\r\n", nullptr, 0},
      {"227 Entering Passive Mode\r\n", nullptr, 0},
      {"227", nullptr, 0},
  };
  for (const auto& c : cases) {
    std::optional<PassiveTarget> target = PasvTarget(c.reply);
    // ASSERT stops the case here, so target is never dereferenced when it is empty.
    ASSERT_EQ(target.has_value(), c.address != nullptr) << c.reply;
    if (!target) continue;
    EXPECT_EQ(target->address, c.address) << c.reply;
    EXPECT_EQ(target->port, c.port) << c.reply;
  }
}

// The cases check both edges of each range: 172.16 to 172.31 and 100.64 to 100.127 are unroutable,
// while 172.15, 172.32, 100.63 and 100.128 are not; text that is not a full address also counts as
// unroutable.
TEST(PassiveReplyTest, AnUnroutableReportedAddressGivesWayToTheControlPeer) {
  struct Case {
    const char* reported;
    bool unroutable;
  } cases[] = {
      {"10.1.2.3", true},      {"172.16.0.1", true},     {"172.31.255.255", true},
      {"192.168.0.10", true},  {"100.64.0.1", true},     {"169.254.1.1", true},
      {"127.0.0.1", true},     {"0.0.0.0", true},        {"224.0.0.1", true},
      {"255.255.255.255", true}, {"not an address", true}, {"1.2.3", true},
      {"172.15.0.1", false},   {"172.32.0.1", false},    {"100.63.0.1", false},
      {"100.128.0.1", false},  {"192.169.0.1", false},   {"203.0.113.7", false},
      {"8.8.8.8", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsUnroutableAddress(c.reported), c.unroutable) << c.reported;
    // When the reported address is unroutable, the control connection's peer address replaces it;
    // otherwise the reported address is used unchanged.
    EXPECT_EQ(PassiveConnectAddress(c.reported, "198.51.100.2"),
              c.unroutable ? "198.51.100.2" : c.reported)
        << c.reported;
  }
}

}  // namespace
}  // namespace tallow
