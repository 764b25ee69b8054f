// The dial-up link and its Connect dialog against a remote-access service in
// memory: adoption at start, dialling and its outcomes, the credentials kept
// per entry, the public-address test and the remote-access error texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/ConnectDialog.h"
#include "accounts/DialUpErrors.h"
#include "accounts/DialUpLink.h"
#include "accounts/DialUpSettings.h"
#include "accounts/PublicAddress.h"
#include "app/StringTable.h"
#include "tests/accounts/AccountsFixture.h"
#include "tests/accounts/FakeDialUpNetwork.h"

namespace tallow::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using C = ConnectDialog;

// Builds an IPv4 address from its four octets in written order.
platform::IPv4Address Ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { return {{a, b, c, d}}; }

class DialUpTest : public AccountsFixture {
 protected:
  // The phone book has an entry name with trailing blanks and an empty name; the tests below
  // expect the empty one left out and the blanks ignored when credentials are looked up.
  DialUpTest() { network.phoneBook = std::vector<std::string>{"Office  ", "Mobile", ""}; }

  // A link on a machine with only private addresses.
  DialUpLink MakeLink() {
    return DialUpLink(settings, network, [] { return std::vector{Ip(192, 168, 0, 5)}; });
  }

  FakeDialUpNetwork network;
};

TEST_F(DialUpTest, ALinkAdoptsTheConnectionOfTheEntryUsedLast) {
  network.active = {{"Office", "up-1"}, {"Mobile", "up-2"}};
  struct Case {
    const char* lastUsed;
    const char* handle;
  } cases[] = {{"Mobile", "up-2"}, {"Office", "up-1"}, {"mobile", ""}, {"", ""}};
  for (const Case& c : cases) {
    SetLastUsedEntry(settings, c.lastUsed);
    DialUpLink link = MakeLink();
    EXPECT_EQ(link.connectionHandle(), c.handle) << c.lastUsed;
    // Disconnect is offered exactly when a connection was adopted.
    EXPECT_EQ(link.CanDisconnect(false), !std::string(c.handle).empty());
  }
  EXPECT_THAT(network.hangUps, IsEmpty()) << "a link never hangs up by itself";
}

TEST_F(DialUpTest, TheDialogListsTheEntriesAndKeepsEachEntrysCredentials) {
  WriteDialUpCredentials(settings, "Office", {"alice", "secret"});
  WriteDialUpCredentials(settings, "Mobile", {"bob", ""});
  ui.ScriptDialog("Connect", [](fw::Dialog& d) {
    // Empty names are left out; the first entry is chosen, its name's
    // trailing blanks ignored when its credentials are read.
    EXPECT_THAT(d.state(C::kEntries).items, ElementsAre("Office  ", "Mobile"));
    // The first listed entry, "Office  ", starts out selected, and its credentials are those
    // stored under "Office".
    EXPECT_EQ(d.GetSelection(C::kEntries), 0);
    EXPECT_EQ(d.GetText(C::kUserName), "alice");
    EXPECT_EQ(d.GetText(C::kPassword), "secret");
    // "Save password" starts checked when the entry has a stored password and unchecked when that
    // password is empty, as for "Mobile".
    EXPECT_TRUE(d.IsChecked(C::kSavePassword));
    d.UserSelect(C::kEntries, 1);
    EXPECT_EQ(d.GetText(C::kUserName), "bob");
    EXPECT_EQ(d.GetText(C::kPassword), "");
    EXPECT_FALSE(d.IsChecked(C::kSavePassword));
    // Typed now, not to be saved.
    d.UserSetText(C::kPassword, "typed");
    d.UserPress(C::kConnect);
  });
  DialUpLink link = MakeLink();
  link.Connect();

  ASSERT_EQ(network.dials.size(), 1u);
  EXPECT_EQ(network.dials[0].entry, "Mobile");
  EXPECT_EQ(network.dials[0].userName, "bob");
  EXPECT_EQ(network.dials[0].password, "typed");
  // The link keeps the handle that the network returned for the dial it made.
  EXPECT_EQ(link.connectionHandle(), "conn-1");
  EXPECT_THAT(MessageTexts(), ElementsAre("Connection was opened successfuly"));
  EXPECT_EQ(ui.beeps(), 1) << "a link that came up is also heard";
  // The entry becomes the last used one only after a connection comes up; failed dials leave it
  // empty, as the failure test checks.
  EXPECT_EQ(LastUsedEntry(settings), "Mobile");
  const DialUpCredentials kept = ReadDialUpCredentials(settings, "Mobile");
  EXPECT_EQ(kept.userName, "bob");
  EXPECT_EQ(kept.password, "") << "\"Save password\" was cleared";
  // Every wait cursor shown while dialling was taken down again.
  EXPECT_EQ(ui.waitCursorDepth(), 0);
}

TEST_F(DialUpTest, AnEntryAlreadyUpIsTakenOverEvenWhenTheDialogIsCancelled) {
  network.active = {{"Office", "up-7"}};
  ui.ScriptDialog("Connect", [](fw::Dialog& d) {
    d.UserPress(C::kConnect);
    EXPECT_TRUE(d.IsOpen()) << "the dialog stays open";
    d.UserPress(fw::kIdCancel);
  });
  DialUpLink link = MakeLink();
  // With no last used entry set, the link starts without a connection even though "Office" is up.
  EXPECT_EQ(link.connectionHandle(), "");
  link.Connect();
  EXPECT_THAT(MessageTexts(), ElementsAre("Connection is already in use !"));
  EXPECT_THAT(network.dials, IsEmpty());
  EXPECT_EQ(link.connectionHandle(), "up-7");
  EXPECT_EQ(LastUsedEntry(settings), "Office");

  ASSERT_TRUE(link.CanDisconnect(false));
  // Passing true stands for a paste in progress, which forbids disconnecting.
  EXPECT_FALSE(link.CanDisconnect(true)) << "not while a paste runs";
  link.Disconnect();
  EXPECT_THAT(network.hangUps, ElementsAre("up-7"));
  EXPECT_EQ(link.connectionHandle(), "");
  EXPECT_FALSE(link.CanDisconnect(false));
}

TEST_F(DialUpTest, FailedDialsShowTheirTextAndHangUpWhatTheyGot) {
  struct Case {
    int error;
    const char* partial;
    const char* text;
  } cases[] = {
      {699, "", "Connection error 699"},         {757, "half-1", "Connection error 757"},
      {628, "half-2", "Connection error"},       {623, "", "Can not find phonebook entry"},
      {691, "half-3", "Authentication failure"},
  };
  for (const Case& c : cases) {
    ui.ClearMessages();
    network.hangUps.clear();
    network.outcomes = {{c.error, c.partial}};
    ui.ScriptDialog("Connect", [](fw::Dialog& d) {
      d.UserPress(C::kConnect);
      EXPECT_TRUE(d.IsOpen());
      d.UserPress(fw::kIdCancel);
    });
    DialUpLink link = MakeLink();
    link.Connect();
    EXPECT_THAT(MessageTexts(), ElementsAre(c.text)) << c.error;
    EXPECT_EQ(ui.messages()[0].icon, fw::Icon::None);
    // A failed dial that still left a handle has that handle hung up; an empty partial handle
    // means nothing is hung up.
    const std::vector<std::string> hungUp =
        *c.partial == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.partial};
    EXPECT_EQ(network.hangUps, hungUp) << c.error;
    EXPECT_EQ(link.connectionHandle(), "") << c.error;
    EXPECT_EQ(LastUsedEntry(settings), "") << c.error;
  }
  EXPECT_EQ(ui.beeps(), 0) << "only a link that came up beeps";
}

TEST_F(DialUpTest, APortAlreadyInUseAsksToDisconnectAndDialAgain) {
  // Yes: the partial connection is hung up and the entry dialled again.
  network.outcomes = {{602, "stale-1"}, {0, "fresh"}};
  ui.ScriptAnswers({fw::Answer::Yes});
  ui.ScriptDialog("Connect", [](fw::Dialog& d) { d.UserPress(C::kConnect); });
  DialUpLink link = MakeLink();
  link.Connect();
  EXPECT_THAT(MessageTexts(),
              ElementsAre("Port already in use. Try to disconnect and connect again ?",
                          "Connection was opened successfuly"));
  EXPECT_EQ(ui.messages()[0].buttons, fw::Buttons::YesNo);
  EXPECT_THAT(network.hangUps, ElementsAre("stale-1"));
  EXPECT_EQ(network.dials.size(), 2u);
  EXPECT_EQ(link.connectionHandle(), "fresh");

  // No: nothing more is dialled and the dialog stays open.
  ui.ClearMessages();
  // This time error 602 comes with no partial handle, so answering No leaves nothing to hang up.
  network.outcomes = {{602, ""}};
  ui.ScriptAnswers({fw::Answer::No});
  ui.ScriptDialog("Connect", [](fw::Dialog& d) {
    d.UserSelect(C::kEntries, 1);
    d.UserPress(C::kConnect);
    EXPECT_TRUE(d.IsOpen());
    d.UserPress(fw::kIdCancel);
  });
  link.Connect();
  // Only the one dial answered with No is added, so three dials in all.
  EXPECT_EQ(network.dials.size(), 3u);
  EXPECT_EQ(link.connectionHandle(), "fresh") << "a failed Connect keeps the link's connection";
}

TEST_F(DialUpTest, AnUnreadablePhoneBookIsSaidAndLeavesTheListEmpty) {
  // With no phone book, the error is shown, the list stays empty and pressing Connect dials
  // nothing.
  network.phoneBook = std::nullopt;
  ui.ScriptDialog("Connect", [](fw::Dialog& d) {
    EXPECT_EQ(d.GetCount(C::kEntries), 0);
    d.UserPress(C::kConnect);  // nothing to dial
    d.UserPress(fw::kIdCancel);
  });
  DialUpLink link = MakeLink();
  link.Connect();
  EXPECT_THAT(MessageTexts(), ElementsAre("Can not find avaiable connections"));
  EXPECT_THAT(network.dials, IsEmpty());
}

TEST_F(DialUpTest, ConnectIsOfferedOnlyWithoutAPublicAddress) {
  struct Case {
    std::vector<platform::IPv4Address> addresses;
    bool publicAddress;
  } cases[] = {
      {{Ip(192, 168, 0, 5), Ip(10, 0, 0, 2)}, false},
      {{Ip(192, 168, 0, 5), Ip(62, 1, 2, 3)}, true},
      {{Ip(172, 16, 0, 1), Ip(172, 31, 255, 255), Ip(169, 254, 3, 4)}, false},
      {{Ip(172, 15, 0, 1)}, true},
      {{Ip(172, 32, 0, 1)}, true},
      {{Ip(127, 0, 0, 1), Ip(127, 0, 1, 1), Ip(0, 0, 0, 0)}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasPublicAddress(c.addresses), c.publicAddress);
    // The lister captures c by reference; that is fine here because the link is used only within
    // the same loop pass.
    DialUpLink link(settings, network, [&] { return c.addresses; });
    EXPECT_EQ(link.CanConnect(false), !c.publicAddress);
    EXPECT_FALSE(link.CanConnect(true)) << "never while a paste runs";
  }
}

TEST(DialUpErrorsTest, EveryCodeOfTheTableHasItsTextAndOthersGiveTheNumber) {
  EXPECT_EQ(DialUpErrorText(601), "Invalid port handle");
  EXPECT_EQ(DialUpErrorText(698), "ERROR_UNKNOWN_RESPONSE_KEY");
  EXPECT_EQ(DialUpErrorText(701), "Unsupported bps");
  EXPECT_EQ(DialUpErrorText(756), "ERROR_POWER_OFF_CD");
  // Each code from 601 to 756, except 699 and 700, gives the string resource at kRasErrorTextBase
  // plus the code; for 601 that is the resource kRasErrorTextBase + 601.
  for (int code = 601; code <= 756; ++code) {
    if (code >= 699 && code <= 700) continue;
    const std::string text = DialUpErrorText(code);
    EXPECT_EQ(text, LoadResString(kRasErrorTextBase + code)) << code;
    EXPECT_FALSE(text.empty()) << code;
  }
  // Any other code, zero and negative ones included, is shown with its number, as "Connection
  // error -1" for -1.
  for (int code : {0, 600, 699, 700, 757, 5000, -1}) {
    EXPECT_EQ(DialUpErrorText(code), "Connection error " + std::to_string(code));
  }
}

}  // namespace
}  // namespace tallow::test
