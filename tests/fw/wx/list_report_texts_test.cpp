// The report view's other columns reach the wx list only for the rows it
// paints: what is painted must still be every row's own texts, after a
// scroll, a sort, a change of a cell and a change of style. Read back from the
// control after it painted. Runs under a virtual X display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <string>

#include "fw/wx/WxList.h"

namespace {

constexpr int kRows = 500;

class ListReportTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    activator_ = std::make_unique<wxEventLoopActivator>(&loop_);
    frame_ = new wxFrame(nullptr, wxID_ANY, "report texts", wxDefaultPosition, wxSize(640, 420));
    list_ = std::make_unique<fw::wx::WxList>(frame_, fw::ListStyle{fw::ListView::Report});
    for (int c = 0; c < 3; ++c) list_->InsertColumn(c, {"column " + std::to_string(c)});
    list_->BeginBatch();
    for (int i = 0; i < kRows; ++i) {
      const int at = list_->InsertItem(i, {Name(i), 0, 0, static_cast<std::uint32_t>(i)});
      list_->SetText(at, 1, Size(i));
      list_->SetText(at, 2, Type(i));
    }
    list_->EndBatch();
    frame_->Show();
  }
  void TearDown() override {
    list_.reset();
    frame_->Destroy();
    wxTheApp->ProcessIdle();
    activator_.reset();
  }

  static std::string Name(int i) { return "file" + std::to_string(i); }
  static std::string Size(int i) { return std::to_string(i * 7) + " bytes"; }
  static std::string Type(int i) { return i % 2 ? "odd document" : "even document"; }

  std::string Shown(int index, int column) const {
    return list_->window()->GetItemText(index, column).utf8_string();
  }
  // Lets the display paint until `done` holds (at most five seconds).
  bool PaintUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      wxTheApp->ProcessIdle();
      loop_.YieldFor(wxEVT_CATEGORY_ALL);
      if (done()) return true;
      wxMilliSleep(10);
    }
    return false;
  }
  // The rows in sight show their own texts in every column.
  bool RowsInSightShowTheirTexts() const {
    const int top = static_cast<int>(list_->window()->GetTopItem());
    const int count = list_->window()->GetCountPerPage();
    if (count <= 0) return false;
    for (int i = top; i < std::min(kRows, top + count); ++i)
      for (int c = 0; c < 3; ++c)
        if (Shown(i, c) != list_->GetText(i, c)) return false;
    return true;
  }

  wxEventLoop loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  wxFrame* frame_ = nullptr;
  std::unique_ptr<fw::wx::WxList> list_;
};

TEST_F(ListReportTextsTest, PaintedRowsShowTheirOwnTexts) {
  ASSERT_TRUE(PaintUntil([&] { return RowsInSightShowTheirTexts(); }));
  EXPECT_EQ(Shown(0, 1), Size(0));
  EXPECT_EQ(Shown(1, 2), Type(1));

  // Scrolled to the end: the rows that come into sight get their texts.
  list_->EnsureVisible(kRows - 1);
  ASSERT_TRUE(PaintUntil([&] { return Shown(kRows - 1, 1) == Size(kRows - 1); }));
  EXPECT_TRUE(RowsInSightShowTheirTexts());

  // A cell changed in sight shows at once; one out of sight once it is painted.
  list_->SetText(kRows - 1, 2, "changed");
  EXPECT_EQ(Shown(kRows - 1, 2), "changed");
  list_->SetText(0, 2, "changed too");
  list_->EnsureVisible(0);
  ASSERT_TRUE(PaintUntil([&] { return Shown(0, 2) == "changed too"; }));
}

TEST_F(ListReportTextsTest, SortAndStyleChangesKeepTextsWithTheirRows) {
  ASSERT_TRUE(PaintUntil([&] { return RowsInSightShowTheirTexts(); }));
  // The last row first: every painted row must now show the texts of the
  // row that moved there, not those of the row it was painted as before.
  list_->SortItems([](std::uint32_t a, std::uint32_t b) { return a > b ? -1 : (a < b ? 1 : 0); });
  ASSERT_EQ(list_->GetText(0, 0), Name(kRows - 1));
  ASSERT_TRUE(PaintUntil([&] { return RowsInSightShowTheirTexts(); }));
  EXPECT_EQ(Shown(0, 1), Size(kRows - 1));

  list_->SetView(fw::ListView::List);
  list_->SetView(fw::ListView::Report);
  ASSERT_TRUE(PaintUntil([&] { return RowsInSightShowTheirTexts(); }));
  EXPECT_EQ(Shown(1, 2), Type(kRows - 2));
}

}  // namespace
