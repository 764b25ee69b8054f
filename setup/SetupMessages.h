#pragma once
// The launcher's message boxes, shared by its two dialogs.

namespace setup {

// The notice that the agreement must be read and agreed to, which begins
// "Can't open eula.txt.": a plain OK box.
void ShowAgreementNotice();

// Asks "Quit Setup?" (Yes/No, exclamation icon); true when the user says Yes.
bool ConfirmQuitSetup();

}  // namespace setup
