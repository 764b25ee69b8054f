/*
 * Shows a summary, the overall size and a Set and a Clear box per attribute for several selected
 * items, and changes the attributes of the local ones. OnInitDialog walks the selection once,
 * summing sizes and counting attributes: local items count for every attribute, remote items only
 * for read-only as their listing shows it. A box starts checked only when every counted item
 * agrees. Any remote item disables every box and Change; otherwise Change adds the Set attributes
 * to each local item and removes the Clear ones.
 */
#include "accounts/MultipleFilesDialog.h"

#include <array>
#include <utility>

#include "accounts/AttributeBoxes.h"
#include "app/StringTable.h"
#include "model/LocalTreeWalker.h"
#include "model/SizeTimeText.h"
#include "platform/FileFind.h"

namespace tallow {
namespace {

using D = MultipleFilesDialog;

fw::DialogTemplate Template() {
  fw::DialogTemplate t{LoadResString(IDS_MULTIPLE_FILES),
                       {
                           fw::Label(LoadResString(IDS_SELECTED)),
                           fw::Label("", D::kSummary).SameRow(),
                           fw::Label(LoadResString(IDS_OVERALL_SIZE)),
                           fw::Label("", D::kOverallSize).SameRow(),
                       }};
  for (size_t i = 0; i < kAttributeBoxes.size(); ++i) {
    t.controls.push_back(fw::Label(LoadResString(kAttributeBoxes[i].textId)));
    t.controls.push_back(fw::CheckBox(D::SetBox(i), LoadResString(IDS_SET)).SameRow());
    t.controls.push_back(fw::CheckBox(D::ClearBox(i), LoadResString(IDS_CLEAR)).SameRow());
  }
  t.controls.push_back(fw::Button(D::kChange, LoadResString(IDS_CHANGE)));
  t.controls.push_back(fw::DefaultButton(D::kClose, LoadResString(IDS_CLOSE)));
  return t;
}

// The summary's line ends as a label shows them.
std::string WithPlainLineEnds(std::string text) {
  // Each CRLF loses its CR, so "a\r\nb" becomes "a\nb"; searching on from the same index works
  // because the erase leaves only "\n" there.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

// How many of the items looked at have each attribute.
struct AttributeCounts {
  int items = 0;
  // having[i] counts the items that have kAttributeBoxes[i].flag set.
  std::array<int, kAttributeBoxes.size()> having{};

  void Add(uint32_t attributes) {
    ++items;
    for (size_t i = 0; i < kAttributeBoxes.size(); ++i) {
      if ((attributes & kAttributeBoxes[i].flag) != 0) ++having[i];
    }
  }
};

}  // namespace

MultipleFilesDialog::MultipleFilesDialog(const Clipboard& selection, std::string summary,
                                         int remoteFolders, int remoteFiles, RemoteItemInfo* remote)
    : Dialog(Template()),
      selection_(selection),
      summary_(std::move(summary)),
      hasRemoteItems_(remoteFolders + remoteFiles > 0),
      remote_(remote) {}

void MultipleFilesDialog::OnInitDialog() {
  SetText(kSummary, WithPlainLineEnds(summary_));
  if (hasRemoteItems_) {
    // The boxes are disabled but still filled in below.
    for (int id = kFirstBox; id < kChange; ++id) Enable(id, false);
    Enable(kChange, false);
  }

  int64_t total = 0;
  bool sizeKnown = true;
  AttributeCounts local;   // every attribute of the local items
  AttributeCounts remote;  // read-only, as the listings show it
  for (size_t i = 0; i < selection_.count(); ++i) {
    const std::string& path = selection_.path(i);
    const ItemKind kind = selection_.kind(i);
    if (kind == kLocalFolder || kind == kLocalFile) {
      const uint32_t attributes = platform::GetFileAttributes(path);
      // A local item whose attributes can't be read still adds its size but is left out of the
      // counts.
      if (attributes != platform::kInvalidAttributes) local.Add(attributes);
      if (kind == kLocalFolder) {
        LocalTreeWalker walker;
        total += static_cast<int64_t>(walker.TreeSize(path));
      } else if (const auto entry = platform::FindEntry(path)) {
        total += static_cast<int64_t>(entry->size);
      }
    } else if (kind == kFtpFolder || kind == kFtpFile) {
      // Without remote info a remote item makes the size unknown and is left out of the counts.
      if (remote_ == nullptr) {
        sizeKnown = false;
        continue;
      }
      // The listing gives read-only alone, so the item counts as having that attribute or none.
      remote.Add(remote_->FindListedItem(path).readOnly ? platform::kAttributeReadOnly : 0);
      const int64_t size = kind == kFtpFile ? remote_->RemoteFileSize(path) : -1;
      // A folder's size is never known; neither is a file's the server keeps to itself.
      if (size < 0) sizeKnown = false;
      // Unknown sizes add nothing; the total is shown only when no size was unknown.
      total += size < 0 ? 0 : size;
    }
  }
  SetText(kOverallSize, sizeKnown ? formatSizeText(total) : LoadResString(IDS_UNKNOWN));

  for (size_t i = 0; i < kAttributeBoxes.size(); ++i) {
    const bool readOnly = kAttributeBoxes[i].flag == platform::kAttributeReadOnly;
    // Remote items count only toward the read-only row: two local items, one of them read-only,
    // plus one read-only remote item give 2 of 3, and neither box is checked.
    const int items = local.items + (readOnly ? remote.items : 0);
    const int having = local.having[i] + (readOnly ? remote.having[i] : 0);
    // With nothing to judge by, neither box is checked.
    SetCheck(SetBox(i), items > 0 && having == items);
    SetCheck(ClearBox(i), items > 0 && having == 0);
  }
}

void MultipleFilesDialog::OnCheck(int id) {
  // Only checking a box clears its partner; unchecking one leaves both clear.
  if (id < kFirstBox || id >= kChange || !IsChecked(id)) return;
  // An even offset from kFirstBox is a Set box, and its Clear box is the next id.
  const bool isSet = (id - kFirstBox) % 2 == 0;
  SetCheck(isSet ? id + 1 : id - 1, false);  // Set and Clear exclude each other
}

void MultipleFilesDialog::OnButton(int id) {
  if (id == kChange) {
    ChangeAttributes();
    EndDialog(fw::kIdOk);
  } else if (id == kClose) {
    EndDialog(fw::kIdOk);
  } else {
    Dialog::OnButton(id);
  }
}

void MultipleFilesDialog::ChangeAttributes() {
  uint32_t add = 0;
  uint32_t remove = 0;
  for (size_t i = 0; i < kAttributeBoxes.size(); ++i) {
    if (IsChecked(SetBox(i))) add |= kAttributeBoxes[i].flag;
    if (IsChecked(ClearBox(i))) remove |= kAttributeBoxes[i].flag;
  }
  for (size_t i = 0; i < selection_.count(); ++i) {
    const ItemKind kind = selection_.kind(i);
    // Remote items are skipped; Change is only enabled when none are selected.
    if (kind != kLocalFolder && kind != kLocalFile) continue;
    const std::string& path = selection_.path(i);
    const uint32_t attributes = platform::GetFileAttributes(path);
    if (attributes == platform::kInvalidAttributes) continue;
    // Clear wins over Set for the same flag. A read-only item with Set Hidden and Clear Read Only
    // checked ends up hidden and not read-only.
    const uint32_t changed = (attributes | add) & ~remove;
    // Items already as wanted are not written, and a refused write is not reported.
    if (changed != attributes) platform::SetFileAttributes(path, SettableAttributes(changed));
  }
}

}  // namespace tallow
