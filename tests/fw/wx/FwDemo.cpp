// fw_wx_demo: every part of the wxWidgets backend on screen - a frame with
// menus, toolbar, command-bar button and the two-row splitter holding a tree
// with check boxes and a report-style list - then a modeless progress box and
// modal dialogs built from control lists (a tree among them, a list with a
// picture per row, a bold centred heading, window icons). It checks a few
// behaviours with
// simulated input, saves screenshots of the whole screen into the folder
// given as its argument, and quits by timer: exit code 0 when every check held.
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/Backend.h"
#include "fw/Dialog.h"
#include "fw/Document.h"
#include "fw/Frame.h"
#include "fw/Keys.h"
#include "fw/Timer.h"
#include "fw/wx/RunApplication.h"
#include "fw/wx/WxList.h"
#include "fw/wx/WxTree.h"

namespace {

// Every id listed here has an entry in Doc::kCommands, which handles what menus, toolbar, command
// bar and accelerators send; the values are taken as they stand.
enum Command : fw::CommandId {
  kCmdBack = 32812,
  kCmdRefresh = 32776,
  kCmdNewFolder = 32793,
  kCmdCut = 57635,
  kCmdCopy = 57634,
  kCmdPaste = 57637,
  kCmdDelete = 32800,
  kCmdOnlyIfNewer = 32802,
  kCmdFind = 32805,
  kCmdSwitchView = 32830,
  kCmdLarge = 32814,
  kCmdSmall = 32815,
  kCmdList = 59410,
  kCmdDetails = 59411,
  kCmdSortName = 32840,
  kCmdSortSize = 32842,
  kCmdStop = 32850,
};

// Replaced by the first program argument in main.
std::string shotFolder = ".";
// Every failed Check adds one; OnExit and the final step turn a nonzero count into exit code 1.
int failures = 0;

// Prints each result as it happens; a failure is counted and the run goes on.
void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

void Shoot(const std::string& name) {
  // Several dispatch rounds, a 150 ms wait and one more round let pending painting finish before
  // the whole screen is captured.
  for (int i = 0; i < 5; ++i) fw::backend().DispatchPending();  // let everything paint
  wxMilliSleep(150);
  fw::backend().DispatchPending();
  const std::string path = shotFolder + "/" + name + ".png";
  // The external command grabs the root window into <folder>/<name>.png; a nonzero exit status
  // counts as a failed check.
  const std::string command = "import -window root '" + path + "'";
  Check(std::system(command.c_str()) == 0, "screenshot " + path);
}

// The shared pictures: theme icons for files and folders, drawn check boxes
// and badges for the state images.
void RegisterPictures() {
  // These numbers are the ResourceIcon ids that the image lists below refer to, so registration
  // must come before the lists are filled.
  fw::RegisterIcon(130, fw::ThemeIcon{"folder"});
  fw::RegisterIcon(131, fw::ThemeIcon{"folder-open"});
  fw::RegisterIcon(132, fw::ThemeIcon{"computer"});
  fw::RegisterIcon(136, fw::ThemeIcon{"network-server"});
  fw::RegisterIcon(137, fw::ThemeIcon{"text-x-generic"});
  fw::RegisterIcon(138, fw::ThemeIcon{"image-x-generic"});
}

class Doc : public fw::Document {
 public:
  // Both go through the static table: Execute runs the handler listed for the id, Update runs its
  // update rule, and the table's answer is returned.
  bool OnCommand(fw::CommandId id) override { return kCommands.Execute(*this, id); }
  bool OnUpdateCommand(fw::CommandUi& ui) override { return kCommands.Update(*this, ui); }
  // sortType is 1 for name and 3 for size. Each update rule checks its menu item only for its own
  // value, so exactly one sort item is checked at a time.
  void OnSortName() { sortType = 1; }
  void OnSortSize() { sortType = 3; }
  void OnUpdateSortName(fw::CommandUi& ui) { ui.SetCheck(sortType == 1); }
  void OnUpdateSortSize(fw::CommandUi& ui) { ui.SetCheck(sortType == 3); }
  void OnOnlyIfNewer() { onlyIfNewer = !onlyIfNewer; }
  void OnUpdateOnlyIfNewer(fw::CommandUi& ui) { ui.SetCheck(onlyIfNewer); }
  // OnNothing gives the buttons and items with no behaviour a handler; OnUpdateNeverYet keeps
  // Paste disabled.
  void OnNothing() {}
  void OnUpdateNeverYet(fw::CommandUi& ui) { ui.Enable(false); }
  int sortType = 1;
  bool onlyIfNewer = true;
  static const fw::CommandTable<Doc> kCommands;
};
// Each entry is an id, a handler and optionally an update rule; entries with two parts give no
// update rule.
const fw::CommandTable<Doc> Doc::kCommands{
    {kCmdSortName, &Doc::OnSortName, &Doc::OnUpdateSortName},
    {kCmdSortSize, &Doc::OnSortSize, &Doc::OnUpdateSortSize},
    {kCmdOnlyIfNewer, &Doc::OnOnlyIfNewer, &Doc::OnUpdateOnlyIfNewer},
    {kCmdRefresh, &Doc::OnNothing},
    {kCmdBack, &Doc::OnNothing},
    {kCmdNewFolder, &Doc::OnNothing},
    {kCmdCut, &Doc::OnNothing},
    {kCmdCopy, &Doc::OnNothing},
    {kCmdPaste, &Doc::OnNothing, &Doc::OnUpdateNeverYet},
    {kCmdDelete, &Doc::OnNothing},
    {kCmdFind, &Doc::OnNothing},
    {kCmdSwitchView, &Doc::OnNothing},
    {kCmdLarge, &Doc::OnNothing},
    {kCmdSmall, &Doc::OnNothing},
    {kCmdList, &Doc::OnNothing},
    {kCmdDetails, &Doc::OnNothing},
    {kCmdStop, &Doc::OnNothing},
};

// The tree pane: reports check-box toggles.
class TreeView : public fw::View, public fw::TreeEvents {
 public:
  void OnUpdate(View*, int) override {}
  // Keeps the last item whose state image was toggled, for CheckTreeCheckBoxClick to compare with
  // documents_.
  void OnStateImageToggled(fw::TreeItem item) override { toggled = item; }
  fw::TreeItem toggled;
};

// The list pane: a press on an item's check box toggles its mark (states 2/3).
class ListView : public fw::View, public fw::ListEvents {
 public:
  void OnUpdate(View*, int) override {}
  // Takes a press only on a state icon: states 2 and 3 swap, any other state is left as it is but
  // still counted. Returning true keeps the press from going on, which the check on the unchanged
  // selection relies on.
  bool OnMouseDown(fw::Point p, unsigned) override {
    const fw::ListHitTest hit = list->HitTest(p);
    if (hit.where != fw::ListHit::StateIcon) return false;
    const int state = list->GetState(hit.index);
    // Worked: readme.txt starts in state 2, so one tap makes it 3 and a second would make it 2
    // again.
    if (state == 2 || state == 3) list->SetState(hit.index, state == 2 ? 3 : 2);
    ++stateTaps;
    return true;
  }
  // Set in BuildList before the events are attached.
  fw::ListCtrl* list = nullptr;
  int stateTaps = 0;
};

enum { kServer = 1001, kUser, kPassword, kAnonymous, kSavePassword };

class AccountDialog : public fw::Dialog {
 public:
  AccountDialog()
      : Dialog({"Account",
                {fw::Label("FTP Server:"), fw::Edit(kServer).SameRow(), fw::Label("User Name:"),
                 fw::Edit(kUser).SameRow(), fw::Label("Password:"),
                 fw::Password(kPassword).SameRow(), fw::CheckBox(kAnonymous, "Login Anonymously"),
                 fw::CheckBox(kSavePassword, "Save Password"), fw::DefaultButton(fw::kIdOk, "OK"),
                 fw::Button(fw::kIdCancel, "Cancel")}}) {}
  std::string server;

 protected:
  // Fills the fields and starts timer 1 at 300 ms; OnTimer then acts on the open window and closes
  // it.
  void OnInitDialog() override {
    SetText(kServer, "ftp.example.org");
    SetText(kUser, "bob");
    SetText(kPassword, "secret");
    SetCheck(kSavePassword, true);
    StartTimer(1, 300, true);
  }
  void OnCheck(int id) override {
    // Checking "Login Anonymously" disables the user name field; the demo verifies after closing
    // that it stayed disabled.
    if (id == kAnonymous) Enable(kUser, !IsChecked(kAnonymous));
  }
  // Order matters: the toggle runs OnCheck before the screenshot, so the picture shows the
  // disabled field, and the OK press comes last because it ends the dialog.
  void OnTimer(int) override {
    UserToggle(kAnonymous);  // as a user's click would
    Shoot("dialog_account");
    UserPress(fw::kIdOk);
  }
  void OnOK() override {
    // Read before EndDialog, while the field still holds the text.
    server = GetText(kServer);
    EndDialog(fw::kIdOk);
  }
};

enum {
  kSearchFor = 1105,
  kLookIn,
  kBrowse = 1036,
  kFindText = 1118,
  kText = 1107,
  kCase = 1108,
  kMultibyte = 1109,
  kAdvanced = 5,
  kStart = 4,
  kStopSearch = 1015,
  kResults = 1049
};

class FindFilesDialog : public fw::Dialog {
 public:
  // The results list has three columns, 95, 65 and 250 pixels wide, with Size right-aligned.
  FindFilesDialog()
      : Dialog(
            {"Find Files",
             {fw::Label("Search For:"), fw::Edit(kSearchFor).SameRow(), fw::Label("Look In:"),
              fw::Edit(kLookIn).SameRow(), fw::Button(kBrowse, "...").SameRow().Inline().Width(36),
              fw::CheckBox(kFindText, "Find Text:"), fw::Edit(kText).SameRow(),
              fw::CheckBox(kCase, "Case Sensitive").Disabled(),
              fw::CheckBox(kMultibyte, "Multibyte Charset").SameRow().Disabled(),
              fw::ReportList(kResults, {{"Name", fw::Align::Left, 95},
                                        {"Size", fw::Align::Right, 65},
                                        {"In Folder", fw::Align::Left, 250}})
                  .Rows(6),
              fw::Button(kAdvanced, "Advanced..."), fw::DefaultButton(kStart, "Start"),
              fw::Button(kStopSearch, "Stop").Disabled(), fw::Button(fw::kIdOk, "OK"),
              fw::Button(fw::kIdCancel, "Cancel")}}) {}
  std::string chosen;

 protected:
  // Rows go in at 0 and 1 and row 1 is selected, so OK reads "readme.txt" from column 0.
  void OnInitDialog() override {
    SetText(kSearchFor, "*.txt");
    InsertRow(kResults, 0, {"notes.txt", "2KB", "\\My Documents"});
    InsertRow(kResults, 1, {"readme.txt", "1KB", "\\Program Files\\Tallow"});
    SetSelection(kResults, 1);
    StartTimer(1, 300, true);
  }
  void OnTimer(int) override {
    Shoot("dialog_find_files");
    UserPress(fw::kIdOk);
  }
  void OnOK() override {
    // GetSelection gives the selected row and GetCell its first column; the demo's check expects
    // "readme.txt".
    chosen = GetCell(kResults, GetSelection(kResults), 0);
    EndDialog(fw::kIdOk);
  }
};

// kFrame0 and kFrame0 + 1 are the two pictures of one animation; the second starts hidden.
enum { kFileBar = 1010, kFileBox, kTotalBar, kDown, kUp, kMode, kJobInfo, kEstimate, kFrame0 };

class TransferDialog : public fw::Dialog {
 public:
  TransferDialog()
      : Dialog(
            {"Transfer window",
             {fw::Group("Current File:"), fw::Progress(kFileBar),
              fw::Image(kFrame0, fw::DrawnIcon::Transfer0).SameRow(),
              fw::Image(kFrame0 + 1, fw::DrawnIcon::Transfer1).SameRow().Hidden(),
              fw::Edit(kFileBox).ReadOnly(), fw::EndGroup(), fw::Group("Total:"),
              fw::Progress(kTotalBar), fw::Label("Downld.:"), fw::Edit(kDown).ReadOnly().SameRow(),
              fw::Label("Upload:"), fw::Edit(kUp).ReadOnly().SameRow(), fw::EndGroup(),
              fw::Label("Copy all", kMode), fw::Button(kJobInfo, "Job Info...").SameRow().Inline(),
              fw::Label("Estimated Time:"), fw::Edit(kEstimate).ReadOnly().SameRow(),
              fw::DefaultButton(kStart, "Start"), fw::Button(fw::kIdCancel, "Cancel")}}) {}

 protected:
  void OnInitDialog() override {
    SetPos(kFileBar, 50);
    SetPos(kTotalBar, 20);
    SetText(kFileBox, "\\My Documents\\holiday.jpg");
    SetText(kDown, "50KB/100KB");
    SetText(kUp, "0KB/0KB");
    SetText(kEstimate, "00:01:05");
    StartTimer(1, 300, true);
  }
  void OnTimer(int) override {
    // Frame 0 is hidden before frame 1 is shown, so the two swap in the same place; Cancel then
    // ends the dialog, which the demo checks.
    Show(kFrame0, false);
    Show(kFrame0 + 1, true);  // the next animation frame takes the same place
    Shoot("dialog_transfer");
    UserPress(fw::kIdCancel);
  }
};

// The open dialog window with this caption.
wxTopLevelWindow* OpenWindow(const std::string& caption) {
  // The first top-level window that is shown and whose UTF-8 title equals the caption wins; hidden
  // windows with that title are skipped.
  for (wxWindow* w : wxTopLevelWindows) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(w);
    if (top != nullptr && top->IsShown() && top->GetTitle().utf8_string() == caption) return top;
  }
  return nullptr;
}

// The first control of type T below `parent` that `wanted` accepts.
template <class T>
T* FindChild(
    wxWindow* parent, const std::function<bool(T*)>& wanted = [](T*) { return true; }) {
  // Depth-first: a child is tested before its own children. A null parent gives null, so callers
  // can pass OpenWindow's result unchecked.
  if (parent == nullptr) return nullptr;
  for (wxWindow* child : parent->GetChildren()) {
    if (auto* found = dynamic_cast<T*>(child); found != nullptr && wanted(found)) return found;
    if (T* deeper = FindChild<T>(child, wanted)) return deeper;
  }
  return nullptr;
}

// Clicks, with the real pointer, on the first point of `item`'s row that the
// hit test of a dialog's tree puts on `part`; false when there is none.
bool ClickTreeItem(fw::DialogTree& tree, fw::TreeItem item, fw::TreeHit part) {
  // The TreeItem's value is used as the wxTreeItemId of the wx tree behind the dialog tree.
  wxTreeCtrl* window = static_cast<fw::wx::WxTree*>(tree.control())->window();
  wxRect rect;
  // false asks for the whole row's rectangle, not only the label's.
  if (!window->GetBoundingRect(wxTreeItemId(reinterpret_cast<void*>(item.value)), rect, false))
    return false;
  const int y = rect.y + rect.height / 2;
  // Scans along the row's middle line from the left until the framework's own hit test reports the
  // wanted item and part, so the click lands where that hit test places the part.
  for (int x = 0; x < rect.GetRight(); ++x) {
    const fw::TreeHitTest hit = tree.HitTest({x, y});
    if (hit.item != item || hit.where != part) continue;
    wxUIActionSimulator sim;
    // The pointer goes 2 pixels past the first matching x.
    sim.MouseMove(window->ClientToScreen(wxPoint(x + 2, y)));
    sim.MouseClick();
    // Ten dispatch rounds let the simulated click and its notifications reach the dialog before
    // the caller checks the result.
    for (int i = 0; i < 10; ++i) fw::backend().DispatchPending();
    return true;
  }
  return false;
}

enum { kFolderTree = 1104 };

// "Choose Folder" in miniature: a tree in a dialog, filled in OnInitDialog
// and driven through its notifications; a folder is read when it opens.
class FolderDialog : public fw::Dialog, public fw::TreeEvents {
 public:
  FolderDialog()
      : Dialog(
            {"Choose Folder",
             {fw::Label("Select the folder where you want to begin the search"),
              fw::Tree(kFolderTree, {.editLabels = false, .checkBoxes = false}).Width(300).Rows(12),
              fw::DefaultButton(fw::kIdOk, "OK"), fw::Button(fw::kIdCancel, "Cancel")},
             fw::ThemeIcon{"folder-remote"}}) {
    // Icons 130, 131 and 132 become image indexes 0, 1 and 2, which the items inserted in
    // OnInitDialog refer to.
    for (int id : {130, 131, 132}) images_.Add(fw::ResourceIcon{id});
    GetTree(kFolderTree).SetImageList(fw::ImageListKind::Normal, &images_);
    GetTree(kFolderTree).SetEvents(this);
  }
  std::string chosen;
  std::vector<std::string> opened;

 protected:
  void OnInitDialog() override {
    fw::TreeCtrl& tree = GetTree(kFolderTree);
    // After the loop windows_ holds the last folder inserted, "Windows". Each folder gets a "..."
    // child with no picture (-1), so it shows an expand button before it is read.
    const fw::TreeItem root = tree.InsertItem({}, {"MyComputer", 2, 2});
    for (const char* name : {"My Documents", "Program Files", "Temp", "Windows"}) {
      windows_ = tree.InsertItem(root, {name, 0, 1});
      tree.InsertItem(windows_, {"...", -1, -1});
    }
    // Expanding the root makes the folder rows visible for the clicks that OnTimer makes.
    tree.Expand(root);
    StartTimer(1, 300, true);
  }
  // Each expansion replaces the placeholder, or any earlier children, with the same three names.
  void OnItemExpanded(fw::TreeItem item, bool expanded) override {
    fw::TreeCtrl& tree = GetTree(kFolderTree);
    if (!expanded) return;
    opened.push_back(tree.GetText(item));
    tree.DeleteChildren(item);
    for (const char* name : {"Fonts", "Start Menu", "System"}) tree.InsertItem(item, {name, 0, 1});
  }
  void OnSelectionChanged(fw::TreeItem now, fw::TreeItem) override {
    // A null item gives an empty name.
    chosen = now ? GetTree(kFolderTree).GetText(now) : std::string();
  }
  // The expand-button click must come first, because "Fonts" exists only once OnItemExpanded has
  // run. The window is then found by caption to count its icons, and OK, which ends the modal
  // loop, comes last.
  void OnTimer(int) override {
    fw::DialogTree& tree = GetTree(kFolderTree);
    Check(ClickTreeItem(tree, windows_, fw::TreeHit::Button),
          "the dialog's tree shows an expand button on \"Windows\"");
    Check(opened == std::vector<std::string>{"Windows"} && tree.IsExpanded(windows_),
          "a click on it reached the dialog's handler, which read the folder");
    Check(
        ClickTreeItem(tree, tree.GetFirstChild(windows_), fw::TreeHit::Label) && chosen == "Fonts",
        "a click on \"Fonts\" selected it and told the dialog");
    wxTopLevelWindow* window = OpenWindow("Choose Folder");
    Check(window != nullptr && window->GetIcons().GetIconCount() == 2,
          "the dialog carries its window icon in two sizes");
    Shoot("dialog_tree");
    UserPress(fw::kIdOk);
  }

 private:
  fw::ImageList images_{{16, 16}};
  fw::TreeItem windows_;  // the last folder read at the start
};

enum { kHeading = 1001, kRows = 1010 };

// A list of rows, each with its picture, under a bold centred heading.
class PicturedListDialog : public fw::Dialog {
 public:
  // Seven small pictures, indexes 0 to 6, mix registered and theme icons; OnTimer expects the wx
  // list to hold all 7.
  PicturedListDialog()
      : Dialog({"Clipboard Content",
                {fw::Label("CLIPBOARD CONTENT", kHeading).Bold().Centered(),
                 fw::ReportList(kRows, {{"", fw::Align::Left, 330}})
                     .Rows(8)
                     .SmallImages({fw::ResourceIcon{137}, fw::ResourceIcon{136},
                                   fw::ThemeIcon{"folder-remote"}, fw::ResourceIcon{130},
                                   fw::ThemeIcon{"edit-cut"}, fw::ThemeIcon{"edit-copy"},
                                   fw::ThemeIcon{"edit-delete"}}),
                 fw::DefaultButton(fw::kIdOk, "Close")},
                fw::ThemeIcon{"folder-remote"}}) {}

 protected:
  void OnInitDialog() override {
    // The "CUT:" header starts with -1, no picture, and the other rows use indexes 0 to 3.
    const std::pair<const char*, int> rows[] = {
        {"CUT:", -1},         {"My Documents\\notes.txt", 0}, {"/pub/readme.txt", 1},
        {"/pub/incoming", 2}, {"My Documents\\Letters", 3},   {"Temp\\old.log", 0},
    };
    // Position -1 appends, so the rows keep the order of the array.
    for (const auto& [text, image] : rows) InsertRow(kRows, -1, {text}, image);
    StartTimer(1, 300, true);
  }
  void OnTimer(int) override {
    // The picture is changed after the window opened. The loop below compares every row's wx image
    // index with GetRowImage, so a change that did not reach the open list fails the check.
    SetRowImage(kRows, 0, 4);  // the header gets its picture on the open list
    wxTopLevelWindow* window = OpenWindow("Clipboard Content");
    auto* list = FindChild<wxListCtrl>(window);
    wxImageList* images = list != nullptr ? list->GetImageList(wxIMAGE_LIST_SMALL) : nullptr;
    // shown is true only if the list exists, holds 7 images and has as many rows as the dialog
    // counts; the loop then stops at the first mismatching row.
    bool shown = images != nullptr && images->GetImageCount() == 7 &&
                 list->GetItemCount() == GetCount(kRows);
    for (int row = 0; shown && row < GetCount(kRows); ++row) {
      wxListItem item;
      item.SetId(row);
      item.SetMask(wxLIST_MASK_IMAGE);
      // Only the image field is requested, and GetItem fills it in.
      shown = list->GetItem(item) && item.GetImage() == GetRowImage(kRows, row);
    }
    Check(shown, "the dialog list shows each row's picture, also one given later");
    auto* heading = FindChild<wxStaticText>(
        window, [](wxStaticText* t) { return t->GetLabel() == "CLIPBOARD CONTENT"; });
    Check(heading != nullptr && heading->GetFont().GetWeight() == wxFONTWEIGHT_BOLD,
          "the heading is bold");
    if (heading != nullptr && list != nullptr) {
      // Centred means equal margins: the gap from the list's left edge to the heading equals the
      // gap on the right, within 2 pixels.
      const int left = heading->GetPosition().x - list->GetPosition().x;
      const int right = list->GetRect().GetRight() - heading->GetRect().GetRight();
      Check(std::abs(left - right) <= 2, "the heading is centred over the list");
    }
    Shoot("dialog_list_pictures");
    UserPress(fw::kIdOk);
  }
};

// Modeless box shown from step 3 to step 4; as a member of DemoApp it outlives the step that
// creates it.
class ProgressBox : public fw::Dialog {
 public:
  ProgressBox()
      : Dialog({"Transfer",
                {fw::Edit(1014).ReadOnly(), fw::Edit(1018).ReadOnly(), fw::Progress(1016),
                 fw::DefaultButton(fw::kIdOk, "Cancel")}}) {}
};

class DemoApp : public fw::Application, public fw::CommandTarget {
 public:
  bool OnInit() override {
    // Pictures are registered first, because the frame template and the image lists refer to their
    // ids.
    RegisterPictures();
    frame_ = fw::backend().CreateFrame(FrameTemplate());
    // Commands are offered to the document, then the frame, then the application, which takes
    // none.
    router_.SetChain([this] { return std::vector<fw::CommandTarget*>{&doc_, frame_.get(), this}; });
    frame_->SetRouter(&router_);
    BuildTree();
    BuildList();
    frame_->Show();
    // The height is stored after Show and applied by RecalcLayout; step 0 checks it.
    frame_->SetRowHeight(0, 260);
    frame_->RecalcLayout();
    // Every check runs from Step, once per tick of this 700 ms timer.
    steps_ = std::make_unique<fw::Timer>([this] { Step(); });
    steps_->Start(700);
    return true;
  }
  int OnExit() override { return failures == 0 ? 0 : 1; }
  bool OnCommand(fw::CommandId) override { return false; }
  bool OnUpdateCommand(fw::CommandUi&) override { return false; }

 private:
  // Checkable menu items get their check marks from the update rules; "Sort By Name", for
  // instance, comes from Doc::OnUpdateSortName.
  static fw::FrameTemplate FrameTemplate() {
    fw::FrameTemplate t;
    t.title = "Tallow";
    t.size = {640, 600};
    t.menus = {
        {"F&ile",
         {{"Back", kCmdBack},
          fw::MenuItem::Separator(),
          {"&New Folder...", kCmdNewFolder},
          {"Refresh", kCmdRefresh},
          fw::MenuItem::Separator(),
          {"Find Files...", kCmdFind},
          {"E&xit", fw::kCmdAppExit}}},
        {"&Edit",
         {{"&Cu&t", kCmdCut},
          {"&Copy", kCmdCopy},
          {"&Paste", kCmdPaste},
          fw::MenuItem::Checkable("Only If Newer", kCmdOnlyIfNewer),
          fw::MenuItem::Separator(),
          {"D&elete", kCmdDelete}}},
        {"&View",
         {fw::MenuItem::Checkable("&Toolbar", fw::kCmdViewToolBar),
          fw::MenuItem::Separator(),
          fw::MenuItem::Checkable("Large Icons", kCmdLarge),
          fw::MenuItem::Checkable("Small Icons", kCmdSmall),
          fw::MenuItem::Checkable("List", kCmdList),
          fw::MenuItem::Checkable("Details", kCmdDetails),
          fw::MenuItem::Separator(),
          {"Switch View", kCmdSwitchView}}},
        {"&Show",
         {fw::MenuItem::Checkable("Sort By Name", kCmdSortName),
          fw::MenuItem::Checkable("Sort By Size", kCmdSortSize),
          fw::MenuItem::Separator(),
          {"&About Tallow", kCmdFind}}},
    };
    // F6 with no modifier sends fw::kCmdNextPane.
    t.accelerators = {{fw::kCtrl, 'X', kCmdCut},
                      {fw::kCtrl, 'C', kCmdCopy},
                      {fw::kCtrl, 'V', kCmdPaste},
                      {fw::kNoModifier, fw::FunctionKey(6), fw::kCmdNextPane}};
    t.toolbar =
        fw::ToolBarTemplate{{16, 16},
                            {{kCmdSwitchView, fw::DrawnIcon::PaneTree, "Switch View"},
                             {kCmdBack, fw::ThemeIcon{"go-up"}, "Back"},
                             {kCmdRefresh, fw::ThemeIcon{"view-refresh"}, "Refresh"},
                             fw::ToolButton::Separator(),
                             {kCmdNewFolder, fw::ThemeIcon{"folder-new"}, "New Folder"},
                             {kCmdCut, fw::ThemeIcon{"edit-cut"}, "Cut"},
                             {kCmdCopy, fw::ThemeIcon{"edit-copy"}, "Copy"},
                             {kCmdPaste, fw::ThemeIcon{"edit-paste"}, "Paste"},
                             {kCmdDelete, fw::ThemeIcon{"edit-delete"}, "Delete"},
                             fw::ToolButton::Separator(),
                             {kCmdOnlyIfNewer, fw::ThemeIcon{"appointment-new"}, "Only If Newer"},
                             {kCmdFind, fw::ThemeIcon{"edit-find"}, "Find Files"}}};
    // Shown in step 1 and hidden again in step 2.
    t.commandBarButtons = {{kCmdStop, fw::DrawnIcon::Stop, "Stop"}};
    return t;
  }

  void BuildTree() {
    // Normal images 0 to 5 in order: blank, then icons 130, 131, 132, 136, 137. State images 0 to
    // 2: blank, check box off, check box on.
    treeImages_.Add(fw::DrawnIcon::Blank);
    treeImages_.Add(fw::ResourceIcon{130});
    treeImages_.Add(fw::ResourceIcon{131});
    treeImages_.Add(fw::ResourceIcon{132});
    treeImages_.Add(fw::ResourceIcon{136});
    treeImages_.Add(fw::ResourceIcon{137});
    for (auto p : {fw::DrawnIcon::Blank, fw::DrawnIcon::CheckBoxOff, fw::DrawnIcon::CheckBoxOn})
      treeStates_.Add(p);
    tree_ = &frame_->CreateTreePane(0, {});
    tree_->SetImageList(fw::ImageListKind::Normal, &treeImages_);
    tree_->SetImageList(fw::ImageListKind::State, &treeStates_);
    tree_->SetEvents(&treeView_);
    auto ftp = tree_->InsertItem({}, {"FTP", 4, 4, 0, 0x0400});
    tree_->InsertItem(ftp, {"not logged in", 0, 0, 0});
    auto mine = tree_->InsertItem({}, {"My Computer", 3, 3, 0, 0x0100});
    for (const char* name : {"Windows", "My Documents", "Program Files", "Temp"}) {
      // InOrder inserts the folders sorted, so the first child of My Computer is "My Documents"
      // and not "Windows", which was inserted first.
      auto folder = tree_->InsertItem(mine, {name, 1, 2, -1, 0x0100}, fw::TreeInsertAt::InOrder());
      tree_->InsertItem(folder, {"...", 0, 0, 0});
    }
    tree_->InsertItem(mine, {"autoexec.txt", 5, 5, 2, 0x1000});
    tree_->Expand(mine);
    // The item whose check box is clicked in step 1.
    documents_ = tree_->GetFirstChild(mine);
    tree_->Select(documents_);
  }

  void BuildList() {
    // Both lists get the same four pictures in the same order, so an image index means the same
    // picture in the icon and report views.
    for (auto* images : {&listLarge_, &listSmall_}) {
      images->Add(fw::DrawnIcon::Blank);
      images->Add(fw::ResourceIcon{130});
      images->Add(fw::ResourceIcon{137});
      images->Add(fw::ResourceIcon{138});
    }
    // State indexes 0 to 5; rows use 2 and 3 for the mark and 4 for the shortcut badge.
    for (auto p :
         {fw::DrawnIcon::Blank, fw::DrawnIcon::Blank, fw::DrawnIcon::CheckBoxOff,
          fw::DrawnIcon::CheckBoxOn, fw::DrawnIcon::ShortcutBadge, fw::DrawnIcon::RootBadge})
      listStates_.Add(p);
    list_ = &frame_->CreateListPane(1, {fw::ListView::Report});
    list_->SetImageList(fw::ImageListKind::Normal, &listLarge_);
    list_->SetImageList(fw::ImageListKind::Small, &listSmall_);
    list_->SetImageList(fw::ImageListKind::State, &listStates_);
    listView_.list = list_;
    list_->SetEvents(&listView_);
    list_->InsertColumn(0, {"Name", fw::Align::Left, 160});
    list_->InsertColumn(1, {"Size", fw::Align::Right, 80});
    list_->InsertColumn(2, {"Type", fw::Align::Left, 120});
    list_->InsertColumn(3, {"Modified", fw::Align::Left, 120});
    struct Row {
      const char* name;
      int image, state;
      const char* size;
      const char* type;
      const char* time;
    };
    const Row rows[] = {
        {"Letters", 1, 2, "-", "Folder", "-"},
        {"Shortcut to Jobs", 1, 4, "-", "Folder", "-"},
        {"holiday.jpg", 3, 3, "1.2MB", "JPEG image", "12/05/2003 17:28"},
        {"notes.txt", 2, 2, "2KB", "Plain text document", "02/01/2004 09:03"},
        {"readme.txt", 2, 2, "1KB", "Plain text document", "02/01/2004 09:05"},
    };
    for (const Row& r : rows) {
      // Appending at the current count makes at the row's index, 0 to 4, before columns 1 to 3 are
      // filled.
      const int at = list_->InsertItem(list_->GetItemCount(), {r.name, r.image, r.state, 0x1000});
      list_->SetText(at, 1, r.size);
      list_->SetText(at, 2, r.type);
      list_->SetText(at, 3, r.time);
    }
    // Row 3, notes.txt, is selected; the list check expects it to stay the only selected row after
    // the press on row 4.
    list_->Select(3, true);
  }

  // Clicks, with the real pointer, on the first point of `window` that the
  // control's own hit test calls the state image.
  template <class HitsState>
  bool ClickFirstStatePoint(wxWindow* window, int y, HitsState hitsState) {
    // Only x from 0 to 119 is tried; a state image further right is not found and false is
    // returned.
    for (int x = 0; x < 120; ++x) {
      if (!hitsState(x, y)) continue;
      wxUIActionSimulator sim;
      sim.MouseMove(window->ClientToScreen(wxPoint(x + 2, y)));
      sim.MouseClick();
      for (int i = 0; i < 10; ++i) fw::backend().DispatchPending();
      return true;
    }
    return false;
  }

  void CheckTreeCheckBoxClick() {
    auto* wxTree = static_cast<fw::wx::WxTree*>(tree_)->window();
    wxRect rect;
    // true gives the label's rectangle; only its vertical middle is used, and the scan for the
    // state icon starts at x 0.
    wxTree->GetBoundingRect(wxTreeItemId(reinterpret_cast<void*>(documents_.value)), rect, true);
    const int y = rect.y + rect.height / 2;
    const bool clicked = ClickFirstStatePoint(wxTree, y, [&](int x, int py) {
      const auto hit = tree_->HitTest({x, py});
      return hit.item == documents_ && hit.where == fw::TreeHit::StateIcon;
    });
    Check(clicked, "tree hit test finds the check box of \"My Documents\"");
    // The tree toggles the state itself and notifies treeView_; the check expects state 2
    // afterwards.
    Check(treeView_.toggled == documents_ && tree_->GetState(documents_) == 2,
          "a click on the tree check box toggles it and reports the item");
  }

  void CheckListCheckBoxClick() {
    auto* wxList = static_cast<fw::wx::WxList*>(list_);
    // Row 4 is readme.txt. The framework's hit test takes coordinates in the window that holds the
    // items, so the click is placed through itemWindow as well.
    const wxRect rect = wxList->ItemRect(4);
    wxWindow* items = wxList->itemWindow();
    const int y = rect.y + rect.height / 2;
    const bool clicked = ClickFirstStatePoint(items, y, [&](int x, int py) {
      const auto hit = list_->HitTest({x, py});
      return hit.index == 4 && hit.where == fw::ListHit::StateIcon;
    });
    Check(clicked, "list hit test finds the check box of \"readme.txt\"");
    Check(listView_.stateTaps == 1 && list_->GetState(4) == 3,
          "a press on the list check box reaches the view, which marks the item");
    Check(list_->GetSelectedItems() == std::vector<int>{3},
          "the press the view took did not change the selection");
  }

  void CheckLayout() {
    // Worked with this total: row 0 at 0 gives row 1 more than the total, since the bar goes;
    // 10000 is cut to the frame and hides row 1; 150 leaves row 1 the total minus 150.
    const int total = frame_->GetRowHeight(0) + frame_->GetRowHeight(1);
    frame_->SetRowHeight(0, 0);
    frame_->RecalcLayout();
    Check(frame_->GetRowHeight(0) == 0 && frame_->GetRowHeight(1) > total,
          "row 0 of height 0 leaves the list alone");
    frame_->SetRowHeight(0, 10000);
    frame_->RecalcLayout();
    Check(frame_->GetRowHeight(1) == 0, "a row 0 taller than the frame leaves the tree alone");
    frame_->SetRowHeight(0, 150);
    frame_->RecalcLayout();
    Check(frame_->GetRowHeight(0) == 150 && frame_->GetRowHeight(1) == total - 150,
          "back to split: row 0 at 150 pixels, row 1 the rest");
  }

  void Step() {
    // step_ advances before the case runs. A case mostly changes the frame and the next case's
    // screenshot shows the change, so each state has a tick to appear before it is captured.
    switch (step_++) {
      case 0:
        Check(frame_->GetRowHeight(0) == 260, "row 0 has the height that was set");
        Shoot("frame");
        break;
      case 1:
        CheckTreeCheckBoxClick();
        CheckListCheckBoxClick();
        // Moves the check to "Sort By Size", which the menu opened in step 4 shows.
        doc_.sortType = 3;
        frame_->SetToolImage(0, fw::DrawnIcon::PaneList);
        frame_->ShowCommandBarButton(kCmdStop, true);
        // All four top menus are disabled while busy and enabled again in step 2.
        for (int menu = 0; menu < 4; ++menu) frame_->EnableTopMenu(menu, false);
        frame_->ShowToolButton(kCmdRefresh, false);
        break;
      case 2:
        Shoot("frame_busy");
        frame_->ShowCommandBarButton(kCmdStop, false);
        for (int menu = 0; menu < 4; ++menu) frame_->EnableTopMenu(menu, true);
        frame_->ShowToolButton(kCmdRefresh, true);
        frame_->RemoveMenuItem(fw::kCmdViewToolBar);
        list_->SetView(fw::ListView::Icon);
        tree_->SetWaitBox(fw::WaitBox{"Tallow", "Preparing... Please wait!", "Cancel", false});
        break;
      case 3:
        Shoot("frame_icons_waitbox");
        tree_->SetWaitBox(std::nullopt);
        list_->SetView(fw::ListView::Report);
        // Create returns at once, and the box stays open across the following tick until step 4
        // destroys it.
        progress_.Create();
        progress_.SetText(1014, "\\My Documents\\holiday.jpg");
        progress_.SetText(1018, "Deleting...");
        progress_.SetPos(1016, 40);
        break;
      case 4: {
        Shoot("progress_box");
        progress_.DestroyWindow();
        // Opens the Show menu with the pointer: its check marks come from the rules.
        wxUIActionSimulator sim;
        sim.MouseMove(
            static_cast<fw::wx::WxTree*>(tree_)->window()->GetParent()->GetParent()->ClientToScreen(
                wxPoint(150, -50)));
        sim.MouseClick();
        break;
      }
      case 5: {
        Shoot("menu_show");
        wxUIActionSimulator sim;
        // Escape closes the menu opened in the previous step.
        sim.Char(WXK_ESCAPE);
        break;
      }
      case 6: {
        // The step timer is stopped while the modal dialogs run, so no tick reaches Step during
        // their loops; it restarts at 300 ms afterwards.
        steps_->Stop();
        AccountDialog account;
        Check(account.DoModal() == fw::kIdOk && account.server == "ftp.example.org",
              "the Account dialog ended by its OK handler with the server read");
        Check(!account.IsEnabled(kUser), "checking \"Login Anonymously\" disabled the user name");
        FindFilesDialog find;
        Check(find.DoModal() == fw::kIdOk && find.chosen == "readme.txt",
              "Find Files returned the selected row");
        TransferDialog transfer;
        Check(transfer.DoModal() == fw::kIdCancel, "the Transfer window ended by Cancel");
        FolderDialog folders;
        Check(folders.DoModal() == fw::kIdOk && folders.chosen == "Fonts",
              "Choose Folder ended by OK with the folder the user clicked");
        // Once closed, the dialog's tree reports no root.
        Check(!folders.GetTree(kFolderTree).GetRootItem(), "its tree is empty once closed");
        PicturedListDialog pictured;
        Check(pictured.DoModal() == fw::kIdOk, "the pictured list ended by Close");
        CheckLayout();
        Shoot("frame_split_150");
        // The next tick reaches the default case and quits.
        steps_->Start(300);
        break;
      }
      default:
        steps_->Stop();
        // Quits with 1 when any check failed.
        fw::backend().PostQuit(failures == 0 ? 0 : 1);
        break;
    }
  }

  // Members are destroyed in reverse order: steps_ goes first, so no tick reaches Step during
  // teardown, and frame_ goes before router_ and doc_, which its command chain refers to.
  Doc doc_;
  fw::CommandRouter router_;
  std::unique_ptr<fw::Frame> frame_;
  fw::TreeCtrl* tree_ = nullptr;
  fw::ListCtrl* list_ = nullptr;
  TreeView treeView_;
  ListView listView_;
  // Kept as members because the controls were given pointers to them. All are 16-pixel lists
  // except the 32-pixel list for the icon view.
  fw::ImageList treeImages_{{16, 16}}, treeStates_{{16, 16}};
  fw::ImageList listLarge_{{32, 32}}, listSmall_{{16, 16}}, listStates_{{16, 16}};
  fw::TreeItem documents_;
  ProgressBox progress_;
  std::unique_ptr<fw::Timer> steps_;
  int step_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // stdout is unbuffered, so each check line appears as it is printed.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc > 1) shotFolder = argv[1];
  DemoApp app;
  // rc comes from the run loop; the summary prints it with the failure count.
  const int rc = fw::wx::RunApplication(app, argc, argv);
  std::printf("%s: %d failure(s)\n", rc == 0 ? "passed" : "failed", failures);
  return rc;
}
