#pragma once
// What an object read from a file may hold so that it can be drawn: the
// template reader and the prepared report reader refuse anything else as a
// damaged file, so a loaded page never holds geometry that drawing cannot
// turn into int pixel rectangles.
//
// Drawing multiplies positions and sizes (screen pixels, about 91 per inch)
// by a scale and rounds them to int: the preview's 10 % to 200 %, its
// fitting modes (the box over a page at least 1 cm wide: below 500 on any
// screen), a printer's dots per inch over the screen's (26 at 2400 dpi). An
// object's rectangle lies within kMaxDrawableExtent of the page origin, about
// 28 m on paper, so every edge, size and picture placement stays below
// 2 x 10^5 pixels at scale 1 and fits an int at any scale up to 10,000.
#include <QSize>

namespace lum {

class TfrView;

inline constexpr int kMaxDrawableExtent = 100'000;
// A frame wider than this many pixels, or a font larger than this many
// points, is no longer something a report draws.
inline constexpr int kMaxFrameWidth = 1000;
inline constexpr int kMaxFontSize = 2000;

// Throws FrfError saying what lies out of bounds: a rectangle reaching past
// kMaxDrawableExtent on either side, a negative width or height (no object
// kind draws one; a picture's aspect fit assumes none), a frame or font out
// of range, or a picture whose image is larger than kMaxDrawableExtent
// pixels either way (an unstretched picture draws at its own size).
void checkDrawable(const TfrView& view);

// Whether a page of this size in pixels can be drawn: at least 1 cm (the
// fitting modes divide by it) and at most kMaxDrawableExtent either way.
bool pageSizeDrawable(const QSize& pixels);

}  // namespace lum
