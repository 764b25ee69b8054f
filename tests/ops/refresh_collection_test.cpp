// The folders a paste changed, collected from its job file: destinations of
// done records, sources of completed moves, top folders only.
#include <gtest/gtest.h>

#include "ops/JobEngine.h"
#include "tests/ftp/SessionFixture.h"

namespace tallow::test {
namespace {

// Writes records straight into the engine's job file, with no paste involved, then collects the
// folders from them.
class RefreshCollectionTest : public SessionFixture {
 protected:
  // setStatus names no record, so it is called straight after writeRecord.
  void Write(RecordKind kind, const std::string& first, const std::string& second,
             RecordStatus status, RecordFlags flags = 0) {
    ASSERT_TRUE(engine.jobFile.writeRecord(kind, first, second, 0, flags));
    ASSERT_TRUE(engine.jobFile.setStatus(status));
  }
  // A fresh job file needs its header before any record is written.
  void NewJob() {
    ASSERT_TRUE(engine.jobFile.openJobFile(true, false));
    ASSERT_TRUE(engine.jobFile.writeHeader({"l", "l", "l", 0}));
  }

  Sandbox sandbox;
  Clipboard clipboard;
  JobEngine engine{session, clipboard};
};

// The Done move gives both its destination folder "in/up" (with the leading "/" dropped) and its
// source folder "src". The download that kept its source gives "dst" only. The Failed, Skipped and
// kScheme records give nothing.
TEST_F(RefreshCollectionTest, DoneRecordsGiveTheirFoldersAndMovesTheirSourceFolders) {
  NewJob();
  Write(RecordKind::Upload, "/in/up/a.txt", "src\\a.txt", RecordStatus::Done, kRemoveSource);
  Write(RecordKind::Download, "/pub/d.txt", "dst\\d.txt", RecordStatus::DoneSourceKept,
        kRemoveSource);  // the source stayed: its folder did not change
  Write(RecordKind::LocalCopy, "old\\c.txt", "new\\c.txt", RecordStatus::Failed);
  Write(RecordKind::LocalCopy, "keep\\x.txt", "skip\\x.txt", RecordStatus::Skipped);
  Write(RecordKind::Download, "/pub/s", "scheme", RecordStatus::Done, kScheme);

  engine.collectRefreshFolders();

  EXPECT_EQ(engine.RefreshList.folders(),
            (std::vector<RefreshFolder>{
                {"in/up", Side::Ftp}, {"src", Side::Local}, {"dst", Side::Local}}));
}

// Both orders are run, and each gets a new job and a fresh collection.
TEST_F(RefreshCollectionTest, AFolderAndItsSubfolderLeaveTheFolderInEitherOrder) {
  for (bool subfolderFirst : {false, true}) {
    SCOPED_TRACE(subfolderFirst);
    NewJob();
    const char* deep = "dst\\tree\\sub\\f.txt";
    const char* top = "dst\\tree\\e.txt";
    Write(RecordKind::Download, "/a", subfolderFirst ? deep : top, RecordStatus::Done);
    Write(RecordKind::Download, "/b", subfolderFirst ? top : deep, RecordStatus::Done);

    engine.collectRefreshFolders();

    // dst\\tree\\sub lies below dst\\tree, so only dst\\tree remains whichever record comes first.
    EXPECT_EQ(engine.RefreshList.folders(),
              (std::vector<RefreshFolder>{{"dst\\tree", Side::Local}}));
  }
}

}  // namespace
}  // namespace tallow::test
