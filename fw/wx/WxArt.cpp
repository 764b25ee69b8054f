/*
 * Turns image sources into wxBitmaps of a requested size. RenderImage resolves the source and
 * dispatches on its variant: drawn icons are painted with wxGraphicsContext or the native
 * renderer, theme icons come from wxArtProvider with fallbacks, and raw pixels are copied in.
 * Failures and unknown cases yield a fully transparent bitmap. ComposeStateAndImage places a state
 * image and an icon side by side on a solid background.
 */
#include "fw/wx/WxArt.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/renderer.h>

#include <memory>
#include <variant>

namespace fw::wx {
namespace {

wxBitmap Transparent(wxSize size) {
  wxImage image(size);
  image.InitAlpha();
  // Sets every alpha byte to 0, one per pixel (size.x * size.y bytes), so the whole image is
  // invisible.
  std::fill(image.GetAlpha(), image.GetAlpha() + size.x * size.y, 0);
  return wxBitmap(image);
}

// Draws with anti-aliasing onto a transparent image of `size`.
template <class Paint>
wxBitmap Draw(wxSize size, Paint paint) {
  wxImage image(size);
  image.InitAlpha();
  std::fill(image.GetAlpha(), image.GetAlpha() + size.x * size.y, 0);
  {
    // The context draws into the wxImage and is destroyed at the end of this scope, which writes
    // its drawing back before the image is converted.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    // If no context can be created, the image stays transparent.
    if (gc) paint(*gc, static_cast<double>(size.x), static_cast<double>(size.y));
  }
  return wxBitmap(image);
}

wxBitmap CheckBox(wxSize size, bool checked) {
  // The toolkit's own check box, drawn on white and then made transparent
  // around it, so it looks native on any background.
  wxBitmap bitmap(size, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // A square 2 px smaller than the shorter side, centred; e.g. 16x16 gives a 14 px box at (1,
    // 1).
    const int box = std::min(size.x, size.y) - 2;
    const wxRect rect((size.x - box) / 2, (size.y - box) / 2, box, box);
    // The native renderer needs a window; before any top window exists, a plain box and tick are
    // drawn instead.
    wxWindow* window = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (window != nullptr) {
      wxRendererNative::Get().DrawCheckBox(window, dc, rect,
                                           checked ? static_cast<int>(wxCONTROL_CHECKED) : 0);
    } else {
      dc.SetPen(wxPen(wxColour(90, 90, 90)));
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(rect);
      if (checked) {
        dc.SetPen(wxPen(*wxBLACK, 2));
        // The tick: one stroke from the left middle down to just left of the bottom centre, then
        // one up to the top right.
        dc.DrawLine(rect.x + 3, rect.y + box / 2, rect.x + box / 2 - 1, rect.y + box - 4);
        dc.DrawLine(rect.x + box / 2 - 1, rect.y + box - 4, rect.x + box - 3, rect.y + 3);
      }
    }
  }
  return bitmap;
}

void PaintPaneIndicator(wxGraphicsContext& gc, double w, double h, bool upper) {
  // The upper half is filled for the tree pane and the lower half for the list, inside a frame
  // inset by 1.5 px.
  const double m = 1.5, top = h * 0.5;
  gc.SetPen(wxPen(wxColour(60, 60, 60), 1));
  gc.SetBrush(*wxWHITE_BRUSH);
  gc.DrawRectangle(m, m, w - 2 * m, h - 2 * m);
  gc.SetBrush(wxBrush(wxColour(53, 132, 228)));
  gc.SetPen(*wxTRANSPARENT_PEN);
  if (upper)
    gc.DrawRectangle(m + 1, m + 1, w - 2 * m - 2, top - m - 1.5);
  else
    gc.DrawRectangle(m + 1, top + 0.5, w - 2 * m - 2, h - top - m - 1.5);
  gc.SetPen(wxPen(wxColour(60, 60, 60), 1));
  gc.StrokeLine(m, top, w - m, top);
}

void PaintStop(wxGraphicsContext& gc, double w, double h) {
  wxGraphicsPath path = gc.CreatePath();
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 0.5;
  // Eight corners at 22.5° + 45°·i make an octagon with flat top and bottom edges; its radius is
  // half the shorter side less 0.5.
  for (int i = 0; i < 8; ++i) {
    const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
    if (i == 0)
      path.MoveToPoint(cx + r * cos(a), cy + r * sin(a));
    else
      path.AddLineToPoint(cx + r * cos(a), cy + r * sin(a));
  }
  path.CloseSubpath();
  gc.SetBrush(wxBrush(wxColour(204, 0, 0)));
  gc.SetPen(wxPen(wxColour(140, 0, 0), 1));
  gc.DrawPath(path);
  // The bar width scales with the icon but is at least 1.5, e.g. 2 for a 16 px icon.
  gc.SetPen(wxPen(*wxWHITE, std::max(1.5, w / 8)));
  gc.StrokeLine(w * 0.3, h / 2, w * 0.7, h / 2);
}

void PaintBadge(wxGraphicsContext& gc, double w, double h, bool shortcut) {
  const double s = std::min(w, h);
  if (shortcut) {
    // A curved arrow in a white box, as shortcut overlays look.
    gc.SetPen(wxPen(wxColour(60, 60, 60), 1));
    gc.SetBrush(*wxWHITE_BRUSH);
    // A white square 0.6·s wide in the bottom-left corner.
    gc.DrawRectangle(0.5, h - s * 0.6 - 0.5, s * 0.6, s * 0.6);
    gc.SetPen(wxPen(wxColour(20, 20, 20), std::max(1.2, s / 12)));
    // The arrow shaft runs from near the bottom-left up and right; two short strokes from (x1, y1)
    // form its head.
    const double x0 = s * 0.12, y0 = h - s * 0.1, x1 = s * 0.45, y1 = h - s * 0.45;
    gc.StrokeLine(x0, y0, x1, y1);
    gc.StrokeLine(x1, y1, x1 - s * 0.15, y1);
    gc.StrokeLine(x1, y1, x1, y1 + s * 0.15);
  } else {
    gc.SetPen(wxPen(wxColour(30, 90, 30), 1));
    gc.SetBrush(wxBrush(wxColour(60, 170, 60)));
    gc.DrawEllipse(w / 2 - s * 0.3, h / 2 - s * 0.3, s * 0.6, s * 0.6);
  }
}

// Frame 0..4 of the transfer animation: a page travelling from a folder on
// the left to a globe on the right.
void PaintTransfer(wxGraphicsContext& gc, double w, double h, int frame) {
  gc.SetPen(wxPen(wxColour(150, 110, 20), 1));
  gc.SetBrush(wxBrush(wxColour(240, 200, 80)));
  gc.DrawRectangle(0.5, h * 0.35, w * 0.28, h * 0.4);
  gc.SetPen(wxPen(wxColour(20, 60, 140), 1));
  gc.SetBrush(wxBrush(wxColour(90, 150, 230)));
  gc.DrawEllipse(w * 0.7, h * 0.33, w * 0.28, w * 0.28);
  // The page moves in four equal steps from 0.18w to 0.70w; e.g. w = 16 gives x = 2.88 at frame 0,
  // plus 2.08 per frame, up to 11.2 at frame 4.
  const double x = w * 0.18 + frame * (w * 0.52 / 4);
  gc.SetPen(wxPen(wxColour(60, 60, 60), 1));
  gc.SetBrush(*wxWHITE_BRUSH);
  gc.DrawRectangle(x, h * 0.15, w * 0.16, h * 0.28);
}

wxBitmap Drawn(DrawnIcon icon, wxSize size) {
  switch (icon) {
    case DrawnIcon::Blank:
      return Transparent(size);
    case DrawnIcon::CheckBoxOff:
      return CheckBox(size, false);
    case DrawnIcon::CheckBoxOn:
      return CheckBox(size, true);
    case DrawnIcon::ShortcutBadge:
    case DrawnIcon::RootBadge:
      return Draw(size, [icon](wxGraphicsContext& gc, double w, double h) {
        PaintBadge(gc, w, h, icon == DrawnIcon::ShortcutBadge);
      });
    case DrawnIcon::PaneTree:
    case DrawnIcon::PaneList:
      return Draw(size, [icon](wxGraphicsContext& gc, double w, double h) {
        PaintPaneIndicator(gc, w, h, icon == DrawnIcon::PaneTree);
      });
    case DrawnIcon::Stop:
      return Draw(size, PaintStop);
    case DrawnIcon::Transfer0:
    case DrawnIcon::Transfer1:
    case DrawnIcon::Transfer2:
    case DrawnIcon::Transfer3:
    case DrawnIcon::Transfer4: {
      // Relies on Transfer0..Transfer4 being consecutive enum values, so frame runs 0..4.
      const int frame = static_cast<int>(icon) - static_cast<int>(DrawnIcon::Transfer0);
      return Draw(size, [frame](wxGraphicsContext& gc, double w, double h) {
        PaintTransfer(gc, w, h, frame);
      });
    }
  }
  // Reached only for a value outside the listed enumerators.
  return Transparent(size);
}

wxBitmap FromPixels(const Pixels& pixels, wxSize size) {
  // A non-positive size or fewer values than width * height gives a transparent image instead of
  // reading past the vector.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height)
    return Transparent(size);
  wxImage image(pixels.width, pixels.height);
  image.InitAlpha();
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint32_t p = pixels.rgba[static_cast<std::size_t>(y) * pixels.width + x];
      // Each value packs R, G, B, A from the high byte down, e.g. 0xFF000080 is full red at alpha
      // 128.
      image.SetRGB(x, y, p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF);
      image.SetAlpha(x, y, p & 0xFF);
    }
  // Scaled up or down to the requested size.
  if (image.GetSize() != size) image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
}

wxBitmap FromTheme(const ThemeIcon& icon, wxSize size) {
  // The primary name is tried first; fallbacks are tried in order only while no valid bitmap has
  // been found.
  wxBitmap bitmap = wxArtProvider::GetBitmap(wxArtID(icon.name), wxART_OTHER, size);
  for (const std::string& name : icon.fallbacks) {
    if (bitmap.IsOk()) break;
    bitmap = wxArtProvider::GetBitmap(wxArtID(name), wxART_OTHER, size);
  }
  if (!bitmap.IsOk()) return Transparent(size);
  // Art providers can return another size, so the result is rescaled to match size.
  if (bitmap.GetSize() != size) {
    wxImage image = bitmap.ConvertToImage();
    image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
    bitmap = wxBitmap(image);
  }
  return bitmap;
}

}  // namespace

wxBitmap RenderImage(const ImageSource& source, wxSize size) {
  const ImageSource resolved = ResolveImage(source);
  if (const auto* drawn = std::get_if<DrawnIcon>(&resolved)) return Drawn(*drawn, size);
  if (const auto* theme = std::get_if<ThemeIcon>(&resolved)) return FromTheme(*theme, size);
  if (const auto* pixels = std::get_if<Pixels>(&resolved)) return FromPixels(*pixels, size);
  // Any other alternative renders as transparent.
  return Transparent(size);
}

wxBitmap ComposeStateAndImage(const wxBitmap& state, const wxBitmap& image,
                              const wxColour& background) {
  const int gap = 2;
  // The width is both widths plus a 2 px gap and the height is the taller one; e.g. a 16x16 state
  // image and a 16x16 icon give 34x16.
  const wxSize size(state.GetWidth() + gap + image.GetWidth(),
                    std::max(state.GetHeight(), image.GetHeight()));
  // 24-bit without alpha: the background colour fills whatever the images don't cover.
  wxBitmap result(size, 24);
  wxMemoryDC dc(result);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  // The state image sits at the bottom, level with the icon's lower edge.
  dc.DrawBitmap(state, 0, size.y - state.GetHeight(), true);
  // The icon is centred vertically; the true argument draws both bitmaps with their transparency.
  dc.DrawBitmap(image, state.GetWidth() + gap, (size.y - image.GetHeight()) / 2, true);
  return result;
}

}  // namespace fw::wx
