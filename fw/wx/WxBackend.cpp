/*
 * Implements the wxWidgets backend's services: message boxes, event pumping, quitting, frames,
 * template dialogs (modal and modeless), file choosers, timers, the wait cursor and the bell.
 * Nesting guards keep depth counters that InsideNestedLoop and ToolBarBlocked read while a modal
 * dialog or a pump is running. Two frame lists are kept. frames_ holds open frames, which PostQuit
 * and UpdateFrames visit. living_ holds frames not yet destroyed, which the destructor tells that
 * their owner is gone.
 */
#include "fw/wx/WxBackend.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "fw/Dialog.h"
#include "fw/FileDialog.h"
#include "fw/wx/WxDialog.h"
#include "fw/wx/WxFrame.h"
#include "fw/wx/WxTimer.h"
#include "platform/DevicePath.h"

namespace fw::wx {
namespace {

// Parent for dialogs: the top-level window holding the active window, else the application's top
// window, else null when no application exists.
wxWindow* ActiveWindow() {
  wxWindow* active = wxGetActiveWindow();
  if (active != nullptr) return wxGetTopLevelParent(active);
  return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}

long IconStyle(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return wxICON_INFORMATION;
    case Icon::Exclamation:
      return wxICON_EXCLAMATION;
    case Icon::Question:
      return wxICON_QUESTION;
    case Icon::Stop:
      return wxICON_ERROR;
    case Icon::None:
      break;
  }
  return wxICON_NONE;
}

long ButtonStyle(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo:
      return wxYES_NO;
    case Buttons::YesNoCancel:
      return wxYES_NO | wxCANCEL;
    case Buttons::Ok:
      break;
  }
  return wxOK;
}

// Scoped counters for the nesting of pumps and modal loops.
class Nesting {
 public:
  // Holds a reference, so it must not outlive the counter; the destructor restores the depth on
  // every exit path, early returns and exceptions included.
  explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};

}  // namespace

Answer WxBackend::MessageBox(const std::string& text, const std::string& caption, Icon icon,
                             Buttons buttons) {
  Nesting modal(modalDepth_);
  wxMessageDialog box(ActiveWindow(), wxString::FromUTF8(text), wxString::FromUTF8(caption),
                      IconStyle(icon) | ButtonStyle(buttons) | wxCENTRE);
  // Any other result, wxID_OK included, maps to Answer::Ok.
  switch (box.ShowModal()) {
    case wxID_YES:
      return Answer::Yes;
    case wxID_NO:
      return Answer::No;
    case wxID_CANCEL:
      return Answer::Cancel;
    default:
      return Answer::Ok;
  }
}

void WxBackend::Dispatch(DispatchFilter filter) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop == nullptr) return;  // no loop yet: nothing can be waiting
  Nesting pump(dispatchDepth_);
  if (filter == DispatchFilter::PointerOnly) {
    // Input and what is needed to show it (paint, size); the rest waits.
    loop->YieldFor(wxEVT_CATEGORY_USER_INPUT | wxEVT_CATEGORY_UI);
    return;
  }
  // YieldFor, unlike wxApp::Yield, also works when nested in another pump.
  if (filter == DispatchFilter::AllButToolBar) {
    // A counter rather than a flag, so nested AllButToolBar pumps stack and the block lifts only
    // when the outermost one returns.
    Nesting blocked(toolBarBlocked_);
    loop->YieldFor(wxEVT_CATEGORY_ALL);
    return;
  }
  loop->YieldFor(wxEVT_CATEGORY_ALL);
}

void WxBackend::PostQuit(int exitCode) {
  quitPending_ = true;
  exitCode_ = exitCode;
  // Iterates a copy because Close runs OnClose, which can reach FrameClosed and erase from frames_
  // mid-loop.
  const std::vector<WxFrame*> open = frames_;
  for (WxFrame* frame : open) frame->Close();
  if (wxTheApp != nullptr) wxTheApp->ExitMainLoop();
}

std::unique_ptr<Frame> WxBackend::CreateFrame(const FrameTemplate& frameTemplate) {
  auto frame = std::make_unique<WxFrame>(*this, frameTemplate);
  // Only the first frame becomes the application's top window, which ActiveWindow falls back to.
  if (wxTheApp != nullptr && wxTheApp->GetTopWindow() == nullptr)
    wxTheApp->SetTopWindow(frame->window());
  return frame;
}

int WxBackend::RunModal(Dialog& dialog) {
  auto* window = new TemplateDialog(ActiveWindow(), dialog);
  {
    WxDialogPeer peer(window, dialog, true);
    dialog.AttachPeer(&peer);  // OnInitDialog fills the controls
    // AttachPeer may already end the dialog (EndModal sets ended), in which case the window is
    // never shown.
    if (!peer.ended()) {
      window->FitToContents();
      Nesting modal(modalDepth_);
      window->ShowModal();
    }
  }
  window->Destroy();
  // The result is read from the model after the window is gone.
  return dialog.result();
}

std::unique_ptr<DialogPeer> WxBackend::CreateModeless(Dialog& dialog) {
  auto* window = new TemplateDialog(ActiveWindow(), dialog);
  auto peer = std::make_unique<WxDialogPeer>(window, dialog, false);
  dialog.AttachPeer(peer.get());
  window->FitToContents();
  window->Show();
  return peer;
}

std::optional<std::string> WxBackend::ChooseFile(const FileDialogRequest& request) {
  wxString wildcard;
  // Builds the wx wildcard "description|patterns|…"; a filter "Text" with patterns *.txt and *.log
  // gives "Text|*.txt;*.log".
  for (const FileFilter& f : ParseFilter(request.filter)) {
    wxString patterns;
    for (const std::string& p : f.patterns)
      patterns += (patterns.empty() ? "" : ";") + wxString::FromUTF8(p);
    wildcard += (wildcard.empty() ? "" : "|") + wxString::FromUTF8(f.description) + "|" + patterns;
  }
  // No parsed filters falls back to the wx default wildcard.
  if (wildcard.empty()) wildcard = wxFileSelectorDefaultWildcardStr;
  const long style =
      request.save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
  const wxString folder = request.folder.empty()
                              ? wxString()
                              : wxString::FromUTF8(platform::ToNativePath(request.folder));
  wxFileDialog dialog(ActiveWindow(), wxString::FromUTF8(request.caption), folder,
                      wxString::FromUTF8(request.fileName), wildcard, style);
  Nesting modal(modalDepth_);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  std::string path = platform::ToDevicePath(dialog.GetPath().utf8_string());
  // The default extension is applied to saved paths only.
  if (request.save) path = WithDefaultExtension(path, request.defaultExtension);
  return path;
}

std::unique_ptr<TimerImpl> WxBackend::CreateTimer(std::function<void()> onTick) {
  return std::make_unique<WxTimer>(std::move(onTick));
}

void WxBackend::BeginWaitCursor() {
  // Counted, so nested Begin/End pairs show the busy cursor once: the first Begin turns it on and
  // the last End turns it off. An End without a Begin is ignored.
  if (waitCursor_++ == 0) wxBeginBusyCursor();
}

void WxBackend::EndWaitCursor() {
  if (waitCursor_ > 0 && --waitCursor_ == 0) wxEndBusyCursor();
}

void WxBackend::Beep() { wxBell(); }

void WxBackend::UpdateFrames() {
  // Copy for the same reason as PostQuit: an update may close a frame.
  const std::vector<WxFrame*> open = frames_;
  for (WxFrame* frame : open) frame->IdleUpdate();
}

// A closed frame's fw object may outlive the backend still: it stays among
// the living until it is destroyed.
void WxBackend::FrameClosed(WxFrame* frame) { std::erase(frames_, frame); }

void WxBackend::FrameGone(WxFrame* frame) {
  std::erase(frames_, frame);
  std::erase(living_, frame);
}

WxBackend::~WxBackend() {
  // Only frames not yet destroyed are told, so none calls back into a destroyed backend.
  for (WxFrame* frame : living_) frame->OwnerGone();
}

}  // namespace fw::wx
