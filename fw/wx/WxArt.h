#pragma once
// Turns fw picture sources into wx bitmaps: theme icons through wxArtProvider,
// the backend's own drawn pictures, and pixel buffers.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/window.h>

#include "fw/ImageList.h"

namespace fw::wx {

// A bitmap of exactly `size`, transparent where the picture is.
wxBitmap RenderImage(const ImageSource& source, wxSize size);

// `state` beside `image` on `background`, as list items show a state image
// left of their icon: the result is state width + 2 + image width wide.
wxBitmap ComposeStateAndImage(const wxBitmap& state, const wxBitmap& image,
                              const wxColour& background);

}  // namespace fw::wx
