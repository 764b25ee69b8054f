#include <gtest/gtest.h>

#include <stdexcept>

#include "app/CBrindleApp.h"
#include "app/OperationScope.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

class OperationScopeTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  CBrindleApp app{folder / "settings.ini"};
};

// A Stop pressed during one operation must not reach the next: the flags are
// cleared when the operation ends, whether it returns or throws.
TEST_F(OperationScopeTest, StopEndsWithItsOperationOnEveryPath) {
  {
    OperationScope scope(app);
    EXPECT_TRUE(app.OperationRunning);
    app.cancel.Request();
    EXPECT_TRUE(scope.Cancelled());
  }
  EXPECT_FALSE(app.OperationRunning);
  EXPECT_FALSE(app.cancel.Requested());

  try {
    OperationScope scope(app);
    app.cancel.Request();
    throw std::runtime_error("connection lost");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(app.OperationRunning);
  EXPECT_FALSE(app.cancel.Requested());
}

// A listing inside a paste is one operation: the inner scope neither clears
// the outer one's Stop nor ends it.
TEST_F(OperationScopeTest, NestedScopeLeavesTheOuterOperationAlone) {
  OperationScope outer(app);
  app.cancel.Request();
  {
    OperationScope inner(app);
    EXPECT_TRUE(inner.Cancelled());
  }
  EXPECT_TRUE(app.OperationRunning);
  EXPECT_TRUE(outer.Cancelled());
}

// A stale request left from before any operation is dropped when one starts.
TEST_F(OperationScopeTest, NewOperationStartsUncancelled) {
  app.cancel.Request();
  OperationScope scope(app);
  EXPECT_FALSE(scope.Cancelled());
}

}  // namespace
}  // namespace tallow
