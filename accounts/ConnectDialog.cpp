/*
 * The dial-up Connect dialog. OnInitDialog lists the phone-book entries and loads the stored
 * credentials of the first one, and OnSelChange reloads them whenever the choice changes. The
 * Connect button dials the selected entry through Dial. handle_ is set whenever Dial finds or
 * opens a connection, so it stays readable after Cancel. Credentials are written only after a
 * successful dial, while the entry is recorded as last used both then and when it was found
 * already connected.
 */
#include "accounts/ConnectDialog.h"

#include "accounts/DialUpErrors.h"
#include "accounts/DialUpSettings.h"
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "fw/WaitCursor.h"

namespace tallow {
namespace {

fw::DialogTemplate Template() {
  using D = ConnectDialog;
  return {LoadResString(IDS_CONNECT),
          {
              fw::Label(LoadResString(IDS_SELECT_DIAL_UP_CONNECTION)),
              fw::DropDown(D::kEntries).Width(260),
              fw::Label(LoadResString(IDS_USER_NAME_LOWER_LABEL)),
              fw::Edit(D::kUserName).SameRow(),
              fw::Label(LoadResString(IDS_PASSWORD_LABEL)),
              fw::Password(D::kPassword).SameRow(),
              fw::CheckBox(D::kSavePassword, LoadResString(IDS_SAVE_PASSWORD_LOWER)),
              fw::DefaultButton(D::kConnect, LoadResString(IDS_CONNECT)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

fw::Answer Tell(int textId, fw::Buttons buttons = fw::Buttons::Ok) {
  return fw::ShowMessage(LoadResString(textId), LoadResString(IDS_TALLOW), fw::Icon::None, buttons);
}

}  // namespace

ConnectDialog::ConnectDialog(Settings& settings, platform::DialUpNetwork& network)
    : Dialog(Template()), settings_(settings), network_(network) {}

void ConnectDialog::OnInitDialog() {
  const auto entries = network_.PhoneBookEntries();
  // With no phone book, the list stays empty and no credentials are loaded.
  if (!entries) {
    Tell(IDS_CAN_NOT_FIND_AVAIABLE_CONNECTIONS);
    return;
  }
  for (const std::string& entry : *entries) {
    // Empty names are skipped, so the list can hold fewer items than the phone book.
    if (!entry.empty()) AddString(kEntries, entry);
  }
  if (GetCount(kEntries) > 0) SetSelection(kEntries, 0);
  LoadCredentials();
}

void ConnectDialog::OnSelChange(int id) {
  if (id == kEntries) LoadCredentials();
}

std::string ConnectDialog::SelectedEntry() const {
  const int selected = GetSelection(kEntries);
  if (selected < 0) return {};
  std::string name = GetString(kEntries, selected);
  // Only trailing blanks are cut. For an all-blank name, npos + 1 wraps to 0 and the name becomes
  // empty.
  name.erase(name.find_last_not_of(" \t") + 1);
  return name;
}

void ConnectDialog::LoadCredentials() {
  const DialUpCredentials stored = ReadDialUpCredentials(settings_, SelectedEntry());
  SetText(kUserName, stored.userName);
  SetText(kPassword, stored.password);
  // Save Password starts checked only when a password was stored for this entry.
  SetCheck(kSavePassword, !stored.password.empty());
}

void ConnectDialog::OnButton(int id) {
  if (id != kConnect) {
    Dialog::OnButton(id);
    return;
  }
  const std::string entry = SelectedEntry();
  // With no selection, Connect does nothing and the dialog stays open.
  if (entry.empty()) return;
  bool connected = false;
  {
    fw::WaitCursor wait;
    connected = Dial(entry);
  }
  // On any failure, including a connection that was already active, the dialog stays open and no
  // credentials are written.
  if (!connected) return;
  const bool save = IsChecked(kSavePassword);
  // Without Save Password the password is stored empty, and LoadCredentials later shows that as a
  // cleared box.
  WriteDialUpCredentials(settings_, entry,
                         {GetText(kUserName), save ? GetText(kPassword) : std::string()});
  EndDialog(fw::kIdOk);
}

bool ConnectDialog::Dial(const std::string& entry) {
  // Loops again only when the port is busy and the user answers Yes; every other path returns.
  for (;;) {
    // An entry that is already connected is not dialled again. Its handle is kept, and false is
    // returned so no credentials are saved.
    if (std::string active = FindActiveConnection(network_, entry); !active.empty()) {
      Tell(IDS_CONNECTION_IS_ALREADY_IN_USE);
      handle_ = std::move(active);  // taken over when the dialog closes, however it closes
      SetLastUsedEntry(settings_, entry);
      return false;
    }
    const platform::DialResult dialled =
        network_.Dial(entry, GetText(kUserName), GetText(kPassword));
    if (dialled.error == 0) {
      fw::backend().Beep();
      Tell(IDS_CONNECTION_WAS_OPENED_SUCCESSFULY);
      handle_ = dialled.handle;
      SetLastUsedEntry(settings_, entry);
      return true;
    }
    // A failed dial never leaves a half-open connection behind.
    network_.HangUp(dialled.handle);
    // When the port is already open, the handle has been hung up; Yes starts again from the
    // active-connection check and No gives up.
    if (dialled.error == platform::kRasPortAlreadyOpen) {
      if (Tell(IDS_PORT_ALREADY_IN_USE_TRY_TO_DISCONNECT_AND, fw::Buttons::YesNo) ==
          fw::Answer::Yes) {
        continue;
      }
      return false;
    }
    // A dropped port gets a fixed message; every other code goes through DialUpErrorText.
    if (dialled.error == platform::kRasPortDisconnected) {
      Tell(IDS_CONNECTION_ERROR);
    } else {
      fw::ShowMessage(DialUpErrorText(dialled.error), LoadResString(IDS_TALLOW), fw::Icon::None);
    }
    return false;
  }
}

}  // namespace tallow
