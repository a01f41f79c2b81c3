/*
 * Checks geometry read from a file against what drawing can handle, and throws FrfError naming the
 * first value out of range. checkDrawable runs checkSpan on the horizontal and vertical sides of a
 * view's rectangle. It then tests the frame width, a memo's font size and the stored image size of
 * a picture. pageSizeDrawable bounds both sides of a page from 1 cm up to kMaxDrawableExtent.
 */
#include "report/objects/drawable_bounds.h"

#include "report/frf/frf_error.h"
#include "report/objects/memo_view.h"
#include "report/objects/picture_view.h"

#include <cmath>

namespace lum {

namespace {

// 1 cm in screen pixels (about 91 per inch).
constexpr int kMinPagePixels = 36;

// One side of a rectangle: from `start` over `length` pixels.
void checkSpan(const char* what, qint64 start, qint64 length) {
    if (length < 0)
        throw FrfError(QStringLiteral("an object has the %1 %2").arg(QLatin1String(what)).arg(length));
    // Both values are widened to qint64, so start + length cannot overflow; a start of 99,000 with
    // a length of 2,000 ends at 101,000 and is refused.
    if (start < -kMaxDrawableExtent || start + length > kMaxDrawableExtent)
        throw FrfError(QStringLiteral("an object lies outside the page (%1 %2 from %3)")
                           .arg(QLatin1String(what))
                           .arg(length)
                           .arg(start));
}

}  // namespace

void checkDrawable(const TfrView& v) {
    checkSpan("width", v.Left, v.Width);
    checkSpan("height", v.Top, v.Height);
    // isfinite is needed because a NaN width fails both range comparisons and would otherwise
    // pass.
    if (!std::isfinite(v.FrameWidth) || v.FrameWidth < 0 || v.FrameWidth > kMaxFrameWidth)
        throw FrfError(QStringLiteral("an object has the frame width %1").arg(double(v.FrameWidth)));
    if (auto* m = dynamic_cast<const TfrMemoView*>(&v); m && (m->Font.Size < 0 || m->Font.Size > kMaxFontSize))
        throw FrfError(QStringLiteral("a memo has the font size %1").arg(m->Font.Size));
    if (auto* p = dynamic_cast<const TfrPictureView*>(&v)) {
        const QSize own = p->imageSize();
        if (own.width() > kMaxDrawableExtent || own.height() > kMaxDrawableExtent)
            throw FrfError(QStringLiteral("a picture is %1 x %2 pixels").arg(own.width()).arg(own.height()));
    }
}

bool pageSizeDrawable(const QSize& pixels) {
    // Both bounds are inclusive: 36 and 100,000 pixels are accepted, 35 is refused.
    const auto within = [](int x) { return x >= kMinPagePixels && x <= kMaxDrawableExtent; };
    return within(pixels.width()) && within(pixels.height());
}

}  // namespace lum
