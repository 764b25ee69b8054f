// main() of the wx list tests: GoogleTest with the toolkit started, no
// message loop running (each test pumps what it needs).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) return 2;
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}
