#pragma once
// "Append Transaction": tells what A&ppend Transaction is about to do; OK
// goes on, Cancel leaves the transaction as it is.
#include "app/StringTable.h"
#include "fw/Dialog.h"

namespace tallow {

class AppendTransactionDialog : public fw::Dialog {
 public:
  AppendTransactionDialog()
      : Dialog({LoadResString(IDS_APPEND_TRANSACTION),
                {
                    fw::Label(LoadResString(IDS_CURRENT_COPY_PASTE_SCHEME_WILL_BE_INSERTED_AT)),
                    fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
                    fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
                }}) {}
};

}  // namespace tallow
