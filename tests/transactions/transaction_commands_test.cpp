/*
 * Tests TransactionCommands against a headless UI backend. Each test scripts file choices, answers
 * and dialog callbacks on the backend before calling the command that uses them. The test then
 * checks the results through the .ftx file, read back with TransactionFile, and through the
 * messages the backend recorded. The Sandbox sends device paths such as "\\t.ftx" into a temporary
 * device root.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "model/TransactionFile.h"
#include "tests/support/TempFolder.h"
#include "transactions/TransactionCommands.h"
#include "transactions/TransactionPropertiesDialog.h"
#include "transactions/TransactionShowDialog.h"

namespace tallow {
namespace {

using Props = TransactionPropertiesDialog;

class TransactionCommandsTest : public ::testing::Test {
 protected:
  // A transaction on "\t.ftx" for `account`, holding one upload record.
  void MakeTransaction(TransactionFlags flags = 0) {
    // The scripted choice is used up by newTransaction, which writes the header for account.
    ui.ScriptFileChoice("\\t.ftx");
    ASSERT_TRUE(commands.newTransaction(account));
    TransactionFile file;
    ASSERT_TRUE(file.open("\\t.ftx", false, true));
    auto header = file.readHeader();
    ASSERT_TRUE(header);
    // The flags New wrote are replaced: the header is rewritten in place at offset 0, and then one
    // record is appended at the end.
    header->flags = flags;
    ASSERT_TRUE(file.seek(0) && file.writeHeader(*header));
    ASSERT_TRUE(file.seekEnd());
    // The upload kind and kOnlyIfNewer are what the Show test later sees as the LocalFileNewer
    // icon, "LOCAL File to FTP" and "If Newer".
    ASSERT_TRUE(file.writeRecord(RecordKind::Upload, "pub/a.txt", "\\a.txt", 5, kOnlyIfNewer));
  }
  TransactionHeader ReadHeader() {
    TransactionFile file;
    EXPECT_TRUE(file.open("\\t.ftx", false, true));
    // A header that cannot be read becomes a default one, so the test reports mismatches instead
    // of crashing.
    return file.readHeader().value_or(TransactionHeader{});
  }
  size_t RecordCount() {
    TransactionFile file;
    EXPECT_TRUE(file.open("\\t.ftx", false, true));
    return file.readAllRecords().size();
  }
  std::string LastMessage() const { return ui.messages().empty() ? "" : ui.messages().back().text; }

  // sandbox is declared first, so its environment is in place before the backend and commands are
  // built, and it outlives both.
  test::Sandbox sandbox;
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend scoped{ui};
  FtpAccount account{"ftp.example.org", "bob", "pw"};
  TransactionCommands commands;
};

TEST_F(TransactionCommandsTest, NewWritesTheAccountAndLoadRefusesOtherFiles) {
  MakeTransaction();
  EXPECT_EQ(ui.fileRequests().back().defaultExtension, "ftx");
  const TransactionHeader header = ReadHeader();
  EXPECT_EQ(header.server, "ftp.example.org");
  EXPECT_EQ(header.user, "bob");
  EXPECT_EQ(header.password, "pw");

  std::ofstream(sandbox.Device("notes.txt")) << "just some text that is not a transaction";
  ui.ScriptFileChoice("\\notes.txt");
  EXPECT_FALSE(commands.loadTransaction());
  EXPECT_EQ(LastMessage(), "This is not valid transaction file!");
  // A refused load keeps the transaction that was open before.
  EXPECT_EQ(commands.path(), "\\t.ftx");  // nothing changed

  commands.closeTransaction();
  ui.ScriptFileChoice("\\t.ftx");
  ASSERT_TRUE(commands.loadTransaction());
  EXPECT_EQ(commands.account(), account);
  // The report path is the transaction path with ".txt" added.
  EXPECT_EQ(commands.reportPath(), "\\t.ftx.txt");
}

TEST_F(TransactionCommandsTest, ClearAsksThenKeepsTheHeaderAndDropsEveryRecord) {
  MakeTransaction(kGenerateReport | kRunSilently);
  // Answering No refuses the clear and keeps the one record, while Yes drops every record but
  // keeps the header, flags included.
  ui.ScriptAnswers({fw::Answer::No});
  EXPECT_FALSE(commands.clearTransaction());
  EXPECT_EQ(RecordCount(), 1u);

  ui.ScriptAnswers({fw::Answer::Yes});
  EXPECT_TRUE(commands.clearTransaction());
  EXPECT_EQ(RecordCount(), 0u);
  const TransactionHeader header = ReadHeader();
  EXPECT_EQ(header.user, "bob");
  EXPECT_EQ(header.flags, kGenerateReport | kRunSilently);
}

// Properties rewrites the header in place: records stay, flag bits the
// dialog does not show stay, and the account kept from New is not changed.
TEST_F(TransactionCommandsTest, PropertiesRewritesOnlyTheHeader) {
  MakeTransaction(0x80 | kSkipConfirmation);
  ui.ScriptDialog("Transaction Properties", [](fw::Dialog& d) {
    EXPECT_TRUE(d.IsChecked(Props::kSkipConfirmation));
    EXPECT_TRUE(d.IsEnabled(Props::kUser));
    // Checking Anonymous fills in the user and password and disables the user field.
    d.UserToggle(Props::kAnonymous);
    EXPECT_EQ(d.GetText(Props::kUser), "anonymous");
    EXPECT_EQ(d.GetText(Props::kPassword), "HHLYFmxv@");
    EXPECT_FALSE(d.IsEnabled(Props::kUser));
    d.UserToggle(Props::kSkipConfirmation);
    d.UserToggle(Props::kAlwaysSkip);
    d.UserToggle(Props::kAlwaysOverwrite);  // independent of "Always Skip"
    d.UserPress(fw::kIdOk);
  });
  ASSERT_TRUE(commands.editProperties());
  const TransactionHeader header = ReadHeader();
  EXPECT_EQ(header.user, "anonymous");
  EXPECT_EQ(header.password, "HHLYFmxv@");
  // 0x80 survives, kSkipConfirmation is gone after its toggle, and both "always" bits are set.
  EXPECT_EQ(header.flags, 0x80 | kAlwaysSkipExisting | kAlwaysOverwriteExisting);
  EXPECT_EQ(RecordCount(), 1u);
  // The header now says "anonymous", but the account kept in memory from New is still bob's.
  EXPECT_EQ(commands.account(), account);

  // Reopened with "anonymous" stored, the box starts checked; clearing it empties both.
  ui.ScriptDialog("Transaction Properties", [](fw::Dialog& d) {
    EXPECT_TRUE(d.IsChecked(Props::kAnonymous));
    d.UserToggle(Props::kAnonymous);
    EXPECT_EQ(d.GetText(Props::kUser), "");
    EXPECT_EQ(d.GetText(Props::kPassword), "");
    d.UserPress(fw::kIdCancel);
  });
  // Cancel returns false and leaves the stored header as it was.
  EXPECT_FALSE(commands.editProperties());
  EXPECT_EQ(ReadHeader().user, "anonymous");
}

TEST_F(TransactionCommandsTest, AnotherAccountClosesTheTransaction) {
  MakeTransaction();
  EXPECT_TRUE(commands.checkTransactionAccount(account, false));
  FtpAccount other = account;
  other.password = "changed";
  // With true, a different account closes the transaction without showing any message.
  EXPECT_FALSE(commands.checkTransactionAccount(other, true));
  EXPECT_FALSE(commands.isOpen());
  EXPECT_TRUE(ui.messages().empty());

  ui.ScriptFileChoice("\\t.ftx");
  ASSERT_TRUE(commands.loadTransaction());
  // With false, the same mismatch shows the message below, and the transaction is closed as well.
  EXPECT_FALSE(commands.checkTransactionAccount(other, false));
  EXPECT_EQ(LastMessage(),
            "Server or user account have been changed. Transaction with multiple servers at once "
            "are not supported!");
  EXPECT_FALSE(commands.checkTransactionAccount(account, false));  // none open now
}

TEST_F(TransactionCommandsTest, ShowListsTheRecordsAndATapOpensItsEntry) {
  MakeTransaction();
  std::string action, copy;
  // The two dialogs are scripted in the order they appear: picking row 0 and pressing OK in the
  // list opens the entry dialog.
  ui.ScriptDialog("Automatic Transaction Viwe", [](fw::Dialog& d) {
    using S = TransactionShowDialog;
    EXPECT_EQ(d.GetCount(S::kList), 1);
    EXPECT_EQ(d.GetCell(S::kList, 0, 0), "\\a.txt");
    EXPECT_EQ(d.GetRowImage(S::kList, 0), static_cast<int>(TransactionIcon::LocalFileNewer));
    d.UserSelect(S::kList, 0);
    d.UserPress(fw::kIdOk);
  });
  ui.ScriptDialog("Transaction Entry", [&](fw::Dialog& d) {
    action = d.GetText(TransactionEntryDialog::kAction);
    copy = d.GetText(TransactionEntryDialog::kCopy);
    d.UserPress(fw::kIdOk);
  });
  commands.showTransaction();
  EXPECT_EQ(action, "LOCAL File to FTP");
  EXPECT_EQ(copy, "If Newer");
}

}  // namespace
}  // namespace tallow
