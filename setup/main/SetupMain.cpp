// The setup program on the wxWidgets backend.
#include "fw/wx/RunApplication.h"
#include "setup/SetupApplication.h"
#include "setup/SetupFolder.h"

int main(int argc, char** argv) {
  setup::SetupApplication app(setup::RunningSetupFolder());
  return fw::wx::RunApplication(app, argc, argv);
}
