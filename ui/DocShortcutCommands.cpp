// The document's shortcut commands: "Paste Shortcuts" (shell shortcuts in a
// local folder) and the virtual shortcut table — loading and saving
// "VShort.cfg", Insert and Remove Virtual Shortcut, and renaming one.
#include "accounts/AccountCommands.h"
#include "app/AskPasswordMarker.h"
#include "app/StringTable.h"
#include "ftp/FtpSession.h"
#include "fw/Backend.h"
#include "model/ShortcutFiles.h"
#include "model/VirtualShortcuts.h"
#include "platform/DataFolder.h"
#include "ui/CBrindleDoc.h"
#include "ui/FtpAccess.h"

namespace tallow {
namespace {

// The caption of every message box these commands show, loaded from the string table again on each
// call.
std::string Caption() { return LoadResString(IDS_TALLOW); }

}  // namespace

// The cancel flag is reset and HINT_PASTE_BEGIN is sent before the destination is checked, so
// views see a paste begin even when it is refused. A refusal returns without HINT_REFRESH.
// WithoutRoot strips the root marker from destKind, so a local folder shown as a root also passes.
void CBrindleDoc::OnPasteShortcuts() {
  app_.cancel.Reset();
  UpdateAllViews(nullptr, HINT_PASTE_BEGIN);
  if (WithoutRoot(destKind) != kLocalFolder) {
    fw::ShowMessage(LoadResString(IDS_SHORTCUT_CAN_BE_CREATED_IN_A_LOCAL_FOLDER), Caption(),
                    fw::Icon::Exclamation);
    return;
  }
  createShortcuts(clipboard, destFolder);
  UpdateAllViews(nullptr, HINT_REFRESH);
}

// Each loaded record is split across six parallel vectors, where one index across all six is one
// shortcut. The vectors are appended to and not cleared first, so a second call adds the file's
// entries again after the ones already held.
void CBrindleDoc::loadVirtualShortcuts() {
  for (VirtualShortcut& shortcut : LoadVirtualShortcuts(platform::DataFolder())) {
    shortcutNames.push_back(std::move(shortcut.name));
    shortcutPaths.push_back(std::move(shortcut.path));
    shortcutKinds.push_back(shortcut.kind);
    shortcutServers.push_back(std::move(shortcut.server));
    shortcutUsers.push_back(std::move(shortcut.user));
    shortcutPasswords.push_back(std::move(shortcut.password));
  }
}

// Rebuilds the records index by index, sized by shortcutNames, so the other five vectors must be
// at least as long; every method here grows or shrinks all six together.
void CBrindleDoc::saveVirtualShortcuts() {
  std::vector<VirtualShortcut> shortcuts;
  for (std::size_t i = 0; i < shortcutNames.size(); ++i) {
    shortcuts.push_back({shortcutNames[i], shortcutPaths[i], shortcutKinds[i], shortcutServers[i],
                         shortcutUsers[i], shortcutPasswords[i]});
  }
  // A file that cannot be written leaves the previous one; nothing is reported.
  SaveVirtualShortcuts(platform::DataFolder(), shortcuts);
}

// Each local or FTP folder on the clipboard becomes a shortcut whose name and path are both its
// clipboard path; files are skipped. The table is saved and HINT_SHOW_TOP sent even when nothing
// was added.
void CBrindleDoc::OnInsertVirtualShortcut() {
  for (std::size_t i = 0; i < clipboard.count(); ++i) {
    const ItemKind kind = WithoutRoot(clipboard.kind(i));
    if (kind != kLocalFolder && kind != kFtpFolder) continue;  // files are passed over
    FtpAccount account;
    if (kind == kFtpFolder) {
      // Without a session the account stays default-constructed. Answering anything but Yes
      // replaces the password with the ask marker, so the clear password is not stored.
      if (app_.ftpSession != nullptr) account = PresentAccount(*app_.ftpSession);
      if (fw::ShowMessage(LoadResString(IDS_SAVE_PASSWORD_QUESTION), Caption(), fw::Icon::Question,
                          fw::Buttons::YesNo) != fw::Answer::Yes)
        account.password = std::string(kAskPasswordMarker);
    }
    shortcutNames.push_back(clipboard.path(i));
    shortcutPaths.push_back(clipboard.path(i));
    shortcutKinds.push_back(kind);
    shortcutServers.push_back(account.server);
    shortcutUsers.push_back(account.userName);
    shortcutPasswords.push_back(account.password);
  }
  saveVirtualShortcuts();
  UpdateAllViews(nullptr, HINT_SHOW_TOP);
}

// The query hint goes out before selectedShortcut is read; the item is enabled only for an index
// inside the table, so -1 or an index past the end disables it.
void CBrindleDoc::OnUpdateRemoveVirtualShortcut(fw::CommandUi& ui) {
  UpdateAllViews(nullptr, HINT_QUERY_SHORTCUT);
  ui.Enable(selectedShortcut >= 0 &&
            static_cast<std::size_t>(selectedShortcut) < shortcutNames.size());
}

void CBrindleDoc::OnRemoveVirtualShortcut() {
  UpdateAllViews(nullptr, HINT_QUERY_SHORTCUT);
  // The same range check runs again because the selection can change between the update and the
  // command.
  if (selectedShortcut < 0 || static_cast<std::size_t>(selectedShortcut) >= shortcutNames.size())
    return;
  if (fw::ShowMessage(LoadResString(IDS_ARE_YOU_SURE_YOU_WANT_TO_REMOVE_SELECTED), Caption(),
                      fw::Icon::Question, fw::Buttons::YesNo) != fw::Answer::Yes)
    return;
  // One index is erased from all six vectors so they stay aligned. For example, removing index 1
  // of three shortcuts shifts the third one to index 1 in every vector.
  const auto at = static_cast<std::ptrdiff_t>(selectedShortcut);
  shortcutNames.erase(shortcutNames.begin() + at);
  shortcutPaths.erase(shortcutPaths.begin() + at);
  shortcutKinds.erase(shortcutKinds.begin() + at);
  shortcutServers.erase(shortcutServers.begin() + at);
  shortcutUsers.erase(shortcutUsers.begin() + at);
  shortcutPasswords.erase(shortcutPasswords.begin() + at);
  // Reset so that the old index no longer points at the shortcut that moved into its place.
  selectedShortcut = -1;
  saveVirtualShortcuts();
  UpdateAllViews(nullptr, HINT_SHOW_TOP);
}

// Returns false with no session or an index out of range. When already logged in, the present
// account counts as a match on server and user name alone, with the password not compared.
// Otherwise the session is logged out and logged in again through ExplorerSessionLogIn, starting
// from the shortcut's account. A Failed outcome shows the log-in's last message; any other outcome
// that is not LoggedIn returns false with no message.
bool CBrindleDoc::logInForShortcut(std::size_t index) {
  FtpSession* session = app_.ftpSession;
  if (session == nullptr || index >= shortcutNames.size()) return false;
  const FtpAccount wanted{shortcutServers[index], shortcutUsers[index], shortcutPasswords[index]};
  if (app_.loggedIn) {
    const FtpAccount present = PresentAccount(*session);
    if (present.server == wanted.server && present.userName == wanted.userName) return true;
    app_.loggedIn = false;  // one server at a time: the shortcut's account replaces it
    session->LogOut();
  }
  ExplorerSessionLogIn logIn(*session);
  logIn.currentAccount() = wanted;
  const LogInOutcome outcome = logIn.LogIn(MakeLogInRequest(wanted, app_.settings()));
  if (outcome == LogInOutcome::LoggedIn) {
    app_.loggedIn = true;
    return true;
  }
  if (outcome == LogInOutcome::Failed)
    fw::ShowMessage(logIn.LastMessage(), Caption(), fw::Icon::Exclamation);
  return false;
}

// Only the first entry equal to oldName is renamed, then saved; when no entry matches, nothing is
// saved and false is returned.
bool CBrindleDoc::renameVirtualShortcut(const std::string& oldName, const std::string& newName) {
  for (std::string& name : shortcutNames) {
    if (name != oldName) continue;
    name = newName;
    saveVirtualShortcuts();
    return true;
  }
  return false;
}

}  // namespace tallow
