#pragma once
// The commands of the "&Auto" menu that work on the transaction file itself:
// New, Load, Close, Clear, Properties and Show, and the account check that
// keeps one transaction tied to one account. The open transaction (its path
// and the account read from its header at New or Load) lives here; the
// explorer's document holds one of these.
#include <string>

#include "accounts/FtpAccount.h"

namespace tallow {

class TransactionCommands {
 public:
  // "&New Transactin": asks for a file (".ftx"), creates it with a header
  // naming `current` and no options, and opens it. False when cancelled or
  // the file could not be created ("Cannot open transaction file!").
  bool newTransaction(const FtpAccount& current);
  // "&Load Transaction": asks for an existing file and opens it when it is a
  // transaction file ("This is not valid transaction file!" otherwise, and
  // nothing changes).
  bool loadTransaction();
  // Opens `devicePath` as Load does, without the file dialog (the command
  // line's path).
  bool loadTransactionFrom(const std::string& devicePath);
  // "&Close Transaction": forgets the open transaction; the file stays.
  void closeTransaction() { path_.clear(); }
  // "Clea&r Transaction": after the question, every record goes; the header
  // (account and options) is written again unchanged.
  bool clearTransaction();
  // "&Properties...": edits the header in place; the records stay. The
  // account kept from New or Load is not changed by it.
  bool editProperties();
  // "&Show Transaction": the list of the transaction's uploads and downloads.
  void showTransaction();

  // True when a transaction is open and its account is `current`. Otherwise,
  // with a transaction open, it is closed, after the message unless `quiet`.
  bool checkTransactionAccount(const FtpAccount& current, bool quiet);

  bool isOpen() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // The account read from the header at New or Load.
  const FtpAccount& account() const { return account_; }
  // The report file of the open transaction: its path + ".txt".
  std::string reportPath() const { return path_ + ".txt"; }

 private:
  std::string path_;
  FtpAccount account_;
};

}  // namespace tallow
