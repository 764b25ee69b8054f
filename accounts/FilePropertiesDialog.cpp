/*
 * Builds and runs the properties dialog for one local or remote item. OnInitDialog fills the
 * fields from the file system for local items, or from RemoteItemInfo for remote ones. It then
 * records the checked attribute boxes in shownAttributes_, and Change writes only when the boxes
 * differ from that snapshot. The time drop-down switches among the three times in times_, which
 * only local items fill.
 */
#include "accounts/FilePropertiesDialog.h"

#include <utility>

#include "accounts/AttributeBoxes.h"
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "model/LocalTreeWalker.h"
#include "model/SizeTimeText.h"
#include "platform/ContentType.h"
#include "platform/FileFind.h"
#include "platform/ShortcutTarget.h"

namespace tallow {
namespace {

using D = FilePropertiesDialog;

// Box ids follow kReadOnly, one per attribute, so index 2 gives kReadOnly + 2; the enum leaves
// room for five before kFindTarget.
int BoxId(size_t index) { return D::kReadOnly + static_cast<int>(index); }

fw::DialogTemplate Template() {
  // Type, name and size line up; the time kind keeps its own width and the
  // time follows it.
  fw::ControlDef timeKind = fw::DropDown(D::kTimeKind)
                                .Items({LoadResString(IDS_MODIFIED), LoadResString(IDS_CREATED),
                                        LoadResString(IDS_ACCESSED)})
                                .Width(120);
  timeKind.flags &= ~fw::kExpand;
  fw::DialogTemplate t{LoadResString(IDS_FILE_PROPERTIES),
                       {
                           fw::Label(LoadResString(IDS_TYPE_LABEL)),
                           fw::Label("", D::kType).SameRow(),
                           fw::Label(LoadResString(IDS_NAME_LABEL)),
                           fw::Edit(D::kName).ReadOnly().SameRow().Width(280),
                           fw::Label(LoadResString(IDS_SIZE_LABEL)),
                           fw::Label("", D::kSize).SameRow(),
                           std::move(timeKind),
                           fw::Label("", D::kTime).SameRow(),
                       }};
  for (size_t i = 0; i < kAttributeBoxes.size(); ++i) {
    fw::ControlDef box = fw::CheckBox(BoxId(i), LoadResString(kAttributeBoxes[i].textId));
    // Two rows: Read Only, System, Hidden; Archive, Temporary.
    if (i != 0 && i != 3) box.flags |= fw::kSameRow;
    t.controls.push_back(std::move(box));
  }
  t.controls.push_back(fw::Button(D::kFindTarget, LoadResString(IDS_FIND_TARGET)));
  t.controls.push_back(fw::Button(D::kChange, LoadResString(IDS_CHANGE)));
  t.controls.push_back(fw::DefaultButton(D::kClose, LoadResString(IDS_CLOSE)));
  return t;
}

// The name after the last separator ("\" locally, "/" or "\" on a server).
std::string LastComponent(const std::string& path) {
  // A path with no separator comes back whole, and one ending in a separator gives an empty name.
  const size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool IsShortcutName(const std::string& name) {
  // Only an all-lower or all-upper extension counts: "a.Lnk" and "a.lnk.txt" are not shortcuts,
  // and neither is a name with no dot.
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = name.substr(dot + 1);
  return extension == "lnk" || extension == "LNK";
}

}  // namespace

FilePropertiesDialog::FilePropertiesDialog(std::string path, bool local, bool file,
                                           RemoteItemInfo* remote, ExplorerNavigator* explorer)
    : Dialog(Template()),
      path_(std::move(path)),
      local_(local),
      file_(file),
      remote_(remote),
      explorer_(explorer) {}

void FilePropertiesDialog::OnInitDialog() {
  SetSelection(kTimeKind, kModified);
  SetText(kName, LastComponent(path_));
  // Find Target is offered only for local files whose name has a shortcut extension.
  Enable(kFindTarget, local_ && file_ && IsShortcutName(LastComponent(path_)));
  if (local_) {
    ShowLocalItem();
  } else {
    ShowRemoteItem();
  }
  // Taken after the boxes are filled, so ChangeAttributes writes only if the user changed a box.
  shownAttributes_ = CheckedAttributes();
  SetFocus(kClose);
}

void FilePropertiesDialog::ShowLocalItem() {
  const uint32_t attributes = platform::GetFileAttributes(path_);
  const auto times = platform::GetFileTimes(path_);
  // When either query fails, every field and box stays as the template made it and times_ is left
  // untouched.
  if (attributes == platform::kInvalidAttributes || !times) return;  // empty fields
  times_ = *times;
  ShowTime(times_.lastWrite);
  if (file_) {
    SetText(kType, platform::ContentTypeOfFile(path_).description);
    const auto entry = platform::FindEntry(path_);
    // A missing entry passes -1 instead of a size.
    SetText(kSize, formatSizeText(entry ? static_cast<int64_t>(entry->size) : -1));
  } else {
    SetText(kType, LoadResString(IDS_LOCAL_FOLDER));
    LocalTreeWalker walker;
    // A folder's size is the total of its walked tree.
    SetText(kSize, formatSizeText(static_cast<int64_t>(walker.TreeSize(path_))));
  }
  for (size_t i = 0; i < kAttributeBoxes.size(); ++i) {
    SetCheck(BoxId(i), (attributes & kAttributeBoxes[i].flag) != 0);
  }
}

void FilePropertiesDialog::ShowRemoteItem() {
  // Remote items show one time and can't change attributes, so the time kind and every attribute
  // box are greyed.
  Enable(kTimeKind, false);
  for (size_t i = 0; i < kAttributeBoxes.size(); ++i) Enable(BoxId(i), false);
  if (file_) {
    // The type is judged from the name alone, since there is no local file to inspect.
    SetText(kType, platform::ContentTypeOfName(LastComponent(path_), false).description);
  } else {
    SetText(kType, LoadResString(IDS_REMOTE_FTP_FOLDER));
    SetText(kSize, LoadResString(IDS_UNKNOWN_IN_PARENTHESES));
  }
  // Without remote info a file's size and any item's time stay empty, and no box is checked.
  if (remote_ == nullptr) return;
  if (file_) SetText(kSize, formatSizeText(remote_->RemoteFileSize(path_)));
  const ListedItem listed = remote_->FindListedItem(path_);
  ShowTime(listed.time);
  // Only read-only comes from the listing; the other boxes stay clear.
  SetCheck(kReadOnly, listed.readOnly);
}

void FilePropertiesDialog::ShowTime(int64_t secondsSinceEpoch) {
  // Zero stands for no known time and shows an empty field.
  SetText(kTime, secondsSinceEpoch == 0 ? std::string() : formatDateTimeText(secondsSinceEpoch));
}

void FilePropertiesDialog::OnSelChange(int id) {
  // Only local items have three times to switch between.
  if (id != kTimeKind || !local_) return;
  switch (GetSelection(kTimeKind)) {
    case kCreated:
      ShowTime(times_.creation);
      break;
    case kAccessed:
      ShowTime(times_.lastAccess);
      break;
    // kModified, and any index not named above, shows the last-write time.
    default:
      ShowTime(times_.lastWrite);
  }
}

void FilePropertiesDialog::OnButton(int id) {
  switch (id) {
    case kChange:
      ChangeAttributes();
      // Change closes the dialog whether or not anything was written.
      EndDialog(kClosed);
      break;
    case kClose:
      EndDialog(kClosed);
      break;
    case kFindTarget:
      FindTarget();
      break;
    default:
      Dialog::OnButton(id);
  }
}

uint32_t FilePropertiesDialog::CheckedAttributes() const {
  uint32_t attributes = 0;
  for (size_t i = 0; i < kAttributeBoxes.size(); ++i) {
    if (IsChecked(BoxId(i))) attributes |= kAttributeBoxes[i].flag;
  }
  return attributes;
}

void FilePropertiesDialog::ChangeAttributes() {
  const uint32_t wanted = CheckedAttributes();
  // Remote items and unchanged boxes write nothing.
  if (!local_ || wanted == shownAttributes_) return;
  // Refusals are not reported: the boxes only say what the user asked for.
  platform::SetFileAttributes(path_, platform::kAttributeNormal);
  platform::SetFileAttributes(path_, SettableAttributes(wanted));
}

void FilePropertiesDialog::FindTarget() {
  const std::optional<std::string> target = platform::ShortcutTarget(path_);
  if (!target) {
    fw::ShowMessage(LoadResString(IDS_CANT_FIND_TARGET), LoadResString(IDS_TALLOW),
                    fw::Icon::Information);
    // After the message the dialog closes as kTargetNotFound, not kClosed.
    EndDialog(kTargetNotFound);
    return;
  }
  std::string_view text = *target;
  // Surrounding quotes are dropped, so "C:\a\b.txt" in quotes gives the folder C:\a and the name
  // b.txt.
  if (text.starts_with('"')) text.remove_prefix(1);
  if (text.ends_with('"')) text.remove_suffix(1);
  const size_t separator = text.rfind('\\');
  // A target with no backslash gives an empty folder and the whole text as its name.
  const std::string_view folder = separator == text.npos ? "" : text.substr(0, separator);
  const std::string_view name = separator == text.npos ? text : text.substr(separator + 1);
  // Without an explorer the dialog still closes as kTargetShown.
  if (explorer_ != nullptr) explorer_->ShowLocalItem(std::string(folder), std::string(name));
  EndDialog(kTargetShown);
}

}  // namespace tallow
