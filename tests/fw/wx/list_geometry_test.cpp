// Where the wx list puts an item's label against its picture, in each view
// style, read back from the list's hit test after it laid the items out: beside the
// picture in Small Icons and List, close under it in Large Icons. The items
// carry a state image, as the explorer's do, so each picture is wider than
// it is high. Runs under a virtual X display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <memory>
#include <string>

#include "fw/wx/WxList.h"

namespace {

struct ItemGeometry {
  wxRect icon;
  wxRect label;
};

class ListGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "list geometry", wxDefaultPosition, wxSize(640, 420));
    list_ = std::make_unique<fw::wx::WxList>(frame_, fw::ListStyle{});
    large_.Add(fw::DrawnIcon::Stop);
    small_.Add(fw::DrawnIcon::Stop);
    states_.Add(fw::DrawnIcon::Blank);
    states_.Add(fw::DrawnIcon::CheckBoxOff);
    list_->SetImageList(fw::ImageListKind::Normal, &large_);
    list_->SetImageList(fw::ImageListKind::Small, &small_);
    list_->SetImageList(fw::ImageListKind::State, &states_);
    for (const char* name : {"readme.txt", "Documents", "a rather long file name.html"})
      list_->InsertItem(list_->GetItemCount(), {name, 0, 1});
    frame_->Show();
  }
  void TearDown() override {
    list_.reset();
    frame_->Destroy();
    wxTheApp->ProcessIdle();
  }

  // The picture's and the label's boxes, as the list's own hit test tells
  // them apart over every point of the item's cell.
  ItemGeometry Geometry(fw::ListView view, int index) {
    list_->SetView(view);
    wxTheApp->ProcessIdle();
    const wxRect item = list_->ItemRect(index);
    EXPECT_FALSE(item.IsEmpty());
    ItemGeometry g;
    for (int y = item.GetTop(); y <= item.GetBottom(); ++y) {
      for (int x = item.GetLeft(); x <= item.GetRight(); ++x) {
        const fw::ListHitTest hit = list_->HitTest({x, y});
        if (hit.index != index) continue;
        if (hit.where == fw::ListHit::Icon || hit.where == fw::ListHit::StateIcon)
          g.icon.Union(wxRect(x, y, 1, 1));
        else if (hit.where == fw::ListHit::Label)
          g.label.Union(wxRect(x, y, 1, 1));
      }
    }
    EXPECT_FALSE(g.icon.IsEmpty()) << "no picture found on item " << index;
    EXPECT_FALSE(g.label.IsEmpty()) << "no label found on item " << index;
    return g;
  }

  wxFrame* frame_ = nullptr;
  std::unique_ptr<fw::wx::WxList> list_;
  fw::ImageList large_{{32, 32}}, small_{{16, 16}}, states_{{16, 16}};
};

bool OverlapVertically(const wxRect& a, const wxRect& b) {
  return a.GetTop() < b.GetBottom() && b.GetTop() < a.GetBottom();
}

TEST_F(ListGeometryTest, LabelsSitBesideSmallPictures) {
  for (fw::ListView view : {fw::ListView::SmallIcon, fw::ListView::List}) {
    for (int i = 0; i < list_->GetItemCount(); ++i) {
      const ItemGeometry g = Geometry(view, i);
      const std::string where = "view " + std::to_string(static_cast<int>(view)) + ", item " +
                                std::to_string(i);
      EXPECT_GE(g.label.GetLeft(), g.icon.GetRight()) << where;
      EXPECT_LE(g.label.GetLeft() - g.icon.GetRight(), 12) << where;
      EXPECT_TRUE(OverlapVertically(g.icon, g.label))
          << where << ": picture y " << g.icon.y << "+" << g.icon.height << ", label y "
          << g.label.y << "+" << g.label.height;
    }
  }
}

TEST_F(ListGeometryTest, LabelsSitCloseUnderLargePictures) {
  for (int i = 0; i < list_->GetItemCount(); ++i) {
    const ItemGeometry g = Geometry(fw::ListView::Icon, i);
    EXPECT_GE(g.label.GetTop(), g.icon.GetBottom() - 2) << "item " << i;
    EXPECT_LE(g.label.GetTop() - g.icon.GetBottom(), 20)
        << "item " << i << ": picture y " << g.icon.y << "+" << g.icon.height << ", label y "
        << g.label.y;
    // Centred under one another: each spans the other's middle.
    EXPECT_TRUE(g.label.GetLeft() <= g.icon.x + g.icon.width / 2 &&
                g.icon.x + g.icon.width / 2 <= g.label.GetRight())
        << "item " << i;
  }
}

}  // namespace
