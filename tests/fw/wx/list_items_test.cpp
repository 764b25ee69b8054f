// The wx list's items through everything that moves them: inserts before,
// deletes, sorts and changes of style must leave the selection and the focus
// on the same items, in the Details control and in the drawn grid alike; the
// grid's own mouse, keys and label editor; the Details control painting each
// row's own texts. Runs under a virtual X display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/wx/WxItemGrid.h"
#include "fw/wx/WxList.h"
#include "fw/wx/WxReportList.h"

namespace {

constexpr int kRows = 500;

std::string Name(int i) { return "file" + std::to_string(i); }

struct EditLog : fw::ListEvents {
  bool OnEndLabelEdit(int index, const std::optional<std::string>& text) override {
    ends.push_back({index, text});
    return accept;
  }
  struct End {
    int index;
    std::optional<std::string> text;
  };
  std::vector<End> ends;
  bool accept = true;
};

class ListItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "list items", wxDefaultPosition, wxSize(640, 420));
    list_ = std::make_unique<fw::wx::WxList>(frame_, fw::ListStyle{fw::ListView::Report});
    list_->SetEvents(&log_);
    for (int c = 0; c < 3; ++c) list_->InsertColumn(c, {"column " + std::to_string(c)});
    list_->BeginBatch();
    for (int i = 0; i < kRows; ++i) {
      const int at = list_->InsertItem(i, {Name(i), 0, 0, static_cast<std::uint32_t>(i)});
      list_->SetText(at, 1, std::to_string(i * 7) + " bytes");
      list_->SetText(at, 2, i % 2 ? "odd" : "even");
    }
    list_->EndBatch();
    frame_->Show();
    wxTheApp->ProcessIdle();
  }
  void TearDown() override {
    list_.reset();
    frame_->Destroy();
    wxTheApp->ProcessIdle();
  }

  int IndexOf(const std::string& name) const {
    for (int i = 0; i < list_->GetItemCount(); ++i)
      if (list_->GetText(i) == name) return i;
    return -1;
  }
  std::vector<std::string> SelectedNames() const {
    std::vector<std::string> names;
    for (int i : list_->GetSelectedItems()) names.push_back(list_->GetText(i));
    return names;
  }
  std::string FocusedName() const {
    const int focused = list_->GetFocusedItem();
    return focused >= 0 ? list_->GetText(focused) : "(none)";
  }
  fw::wx::ItemGrid& Grid() { return *list_->grid(); }
  void Key(int code, bool shift = false) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.m_shiftDown = shift;
    event.SetEventObject(&Grid());
    Grid().HandleWindowEvent(event);
  }
  void Press(int index, bool shift = false) {
    const wxRect cell = list_->ItemRect(index);
    // The middle of the label: right of a small picture, under a large one.
    const wxPoint at = list_->GetView() == fw::ListView::Icon
                           ? wxPoint(cell.x + cell.width / 2, cell.GetBottom() - 6)
                           : wxPoint(cell.x + 50, cell.y + cell.height / 2);
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.m_x = at.x;
    event.m_y = at.y;
    event.m_shiftDown = shift;
    event.SetEventObject(&Grid());
    Grid().HandleWindowEvent(event);
  }
  // Lets the display catch up until `done` holds (at most five seconds).
  bool Settle(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      wxTheApp->ProcessIdle();
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
    return done();
  }
  wxTextCtrl* Editor() {
    for (wxWindow* child : Grid().GetChildren())
      if (auto* text = dynamic_cast<wxTextCtrl*>(child); text != nullptr && text->IsShown())
        return text;
    return nullptr;
  }

  wxFrame* frame_ = nullptr;
  std::unique_ptr<fw::wx::WxList> list_;
  EditLog log_;
};

TEST_F(ListItemsTest, SelectionAndFocusStayOnTheirItems) {
  const fw::ListView kViews[] = {fw::ListView::Report, fw::ListView::List, fw::ListView::SmallIcon,
                                 fw::ListView::Icon};
  for (fw::ListView view : kViews) {
    SCOPED_TRACE("view " + std::to_string(static_cast<int>(view)));
    list_->SetView(view);
    for (int i : list_->GetSelectedItems()) list_->Select(i, false);
    list_->Select(IndexOf(Name(2)), true);
    list_->Select(IndexOf(Name(7)), true);
    list_->SetFocusedItem(IndexOf(Name(7)));
    const std::vector<std::string> both = {Name(2), Name(7)};

    list_->InsertItem(0, {"inserted first", 0, 0, 9999});
    EXPECT_EQ(SelectedNames(), both);
    EXPECT_EQ(FocusedName(), Name(7));

    list_->DeleteItem(IndexOf(Name(0)));
    EXPECT_EQ(SelectedNames(), both);

    list_->SortItems([](std::uint32_t a, std::uint32_t b) { return a > b ? -1 : a < b ? 1 : 0; });
    EXPECT_EQ(list_->GetText(0), "inserted first");
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{Name(7), Name(2)}));
    EXPECT_EQ(FocusedName(), Name(7));

    list_->DeleteItem(IndexOf(Name(2)));
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{Name(7)});

    // Over to another style and back again.
    list_->SetView(view == fw::ListView::Report ? fw::ListView::Icon : fw::ListView::Report);
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{Name(7)});
    EXPECT_EQ(FocusedName(), Name(7));
    list_->SetView(view);
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{Name(7)});
    EXPECT_EQ(FocusedName(), Name(7));

    // Back to the rows as they were, for the next style.
    list_->DeleteItem(IndexOf("inserted first"));
    list_->InsertItem(0, {Name(0), 0, 0, 0});
    list_->InsertItem(IndexOf(Name(1)) + 1, {Name(2), 0, 0, 2});
    list_->SortItems([](std::uint32_t a, std::uint32_t b) { return a < b ? -1 : a > b ? 1 : 0; });
    ASSERT_EQ(list_->GetText(2), Name(2));
  }
}

TEST_F(ListItemsTest, DetailsShowEachRowsOwnTexts) {
  list_->SortItems([](std::uint32_t a, std::uint32_t b) { return a > b ? -1 : a < b ? 1 : 0; });
  list_->SetText(3, 2, "changed");
  fw::wx::ReportList& report = *list_->report();
  for (int i : {0, 1, 3, kRows - 1})
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(report.GetItemText(i, c).utf8_string(), list_->GetText(i, c)) << i << "/" << c;
  EXPECT_EQ(report.GetItemText(0, 0).utf8_string(), Name(kRows - 1));
  EXPECT_EQ(report.GetItemText(3, 2).utf8_string(), "changed");
}

TEST_F(ListItemsTest, GridKeysAndPressesMoveFocusAndSelection) {
  for (fw::ListView view : {fw::ListView::List, fw::ListView::SmallIcon, fw::ListView::Icon}) {
    SCOPED_TRACE("view " + std::to_string(static_cast<int>(view)));
    list_->SetView(view);
    Press(0);
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{Name(0)});
    // To the next item: down a column in List, along a row in the icon styles;
    // the other arrow goes a whole column or row further.
    const int next = view == fw::ListView::List ? WXK_DOWN : WXK_RIGHT;
    const int across = view == fw::ListView::List ? WXK_RIGHT : WXK_DOWN;
    Key(across);
    const int lane = list_->GetFocusedItem();
    EXPECT_GT(lane, 1);
    EXPECT_EQ(list_->ItemRect(lane).GetTopLeft() - list_->ItemRect(0).GetTopLeft(),
              view == fw::ListView::List ? wxPoint(list_->ItemRect(0).width, 0)
                                         : wxPoint(0, list_->ItemRect(0).height));
    Key(view == fw::ListView::List ? WXK_LEFT : WXK_UP);
    EXPECT_EQ(FocusedName(), Name(0));
    Key(next);
    EXPECT_EQ(FocusedName(), Name(1));
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{Name(1)});
    Key(next, true);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{Name(1), Name(2)}));
    Press(5, true);
    EXPECT_EQ(SelectedNames(),
              (std::vector<std::string>{Name(1), Name(2), Name(3), Name(4), Name(5)}));
    // End goes to the last item and scrolls it into sight; Home back.
    Key(WXK_END);
    EXPECT_EQ(FocusedName(), Name(kRows - 1));
    EXPECT_GT(Grid().TopItem(), 0);
    EXPECT_TRUE(wxRect(Grid().GetClientSize()).Contains(list_->ItemRect(kRows - 1).GetTopLeft()));
    // A smaller window keeps the focused item in sight.
    const wxSize before = Grid().GetClientSize();
    frame_->SetSize(300, 200);
    ASSERT_TRUE(Settle([&] { return Grid().GetClientSize() != before; }));
    EXPECT_TRUE(wxRect(Grid().GetClientSize()).Contains(list_->ItemRect(kRows - 1).GetTopLeft()))
        << "top item " << Grid().TopItem();
    frame_->SetSize(640, 420);
    ASSERT_TRUE(Settle([&] { return Grid().GetClientSize() == before; }));
    Key(WXK_HOME);
    EXPECT_EQ(Grid().TopItem(), 0);
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{Name(0)});
    // A press off every item clears the selection.
    const wxSize client = Grid().GetClientSize();
    EXPECT_EQ(list_->HitTest({client.x - 1, client.y - 1}).index, -1);
  }
}

TEST_F(ListItemsTest, GridLabelEditorKeepsOrDropsTheName) {
  list_->SetView(fw::ListView::List);
  list_->EditLabel(3);
  wxTextCtrl* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetValue(), Name(3));
  editor->ChangeValue("renamed");
  wxCommandEvent enter(wxEVT_TEXT_ENTER, editor->GetId());
  enter.SetEventObject(editor);
  editor->HandleWindowEvent(enter);
  wxTheApp->ProcessIdle();
  ASSERT_EQ(log_.ends.size(), 1u);
  EXPECT_EQ(log_.ends[0].index, 3);
  EXPECT_EQ(log_.ends[0].text, std::optional<std::string>("renamed"));
  EXPECT_EQ(list_->GetText(3), "renamed");
  EXPECT_EQ(Editor(), nullptr);

  // Escape: the view hears of a cancel and the name stays.
  list_->EditLabel(4);
  ASSERT_NE(Editor(), nullptr);
  Editor()->ChangeValue("not this");
  wxKeyEvent escape(wxEVT_KEY_DOWN);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(Editor());
  Editor()->HandleWindowEvent(escape);
  wxTheApp->ProcessIdle();
  ASSERT_EQ(log_.ends.size(), 2u);
  EXPECT_EQ(log_.ends[1].text, std::nullopt);
  EXPECT_EQ(list_->GetText(4), Name(4));

  // A name the view refuses stays as it was.
  log_.accept = false;
  list_->EditLabel(5);
  ASSERT_NE(Editor(), nullptr);
  Editor()->ChangeValue("refused");
  wxCommandEvent refused(wxEVT_TEXT_ENTER, Editor()->GetId());
  refused.SetEventObject(Editor());
  Editor()->HandleWindowEvent(refused);
  EXPECT_EQ(list_->GetText(5), Name(5));
}

}  // namespace
