/*
 * Runs the Transfer progress box as a modeless dialog. Its Cancel button, close box and Escape
 * only set `cancelled`; the owner reads that flag between PumpAndCheck calls and closes the box
 * itself.
 */
#include "app/CProgressBox.h"

#include "app/StringTable.h"
#include "fw/Backend.h"

namespace tallow {
namespace {

fw::DialogTemplate BoxTemplate() {
  return {LoadResString(IDS_TRANSFER),
          {
              fw::Edit(CProgressBox::kStatusBox).ReadOnly().Width(320),
              fw::Edit(CProgressBox::kSecondBox).ReadOnly().Width(320),
              fw::Progress(CProgressBox::kProgressBar),
              fw::Button(fw::kIdOk, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

CProgressBox::CProgressBox() : Dialog(BoxTemplate()) {}

void CProgressBox::Open() {
  // The flag is cleared even when the box is already open, so a reused box starts uncancelled.
  cancelled = false;
  if (!IsOpen()) Create();
}

void CProgressBox::Close() {
  if (IsOpen()) DestroyWindow();
}

void CProgressBox::PumpAndCheck() {
  if (cancelled || fw::backend().QuitPending()) return;
  // A press on "Cancel" arrives as the box's OK command while the pump runs.
  fw::backend().DispatchPending();
}

void CProgressBox::OnOK() { cancelled = true; }

void CProgressBox::OnCancel() { cancelled = true; }

}  // namespace tallow
