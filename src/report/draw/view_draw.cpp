/*
 * Draws one prepared report object onto a ReportCanvas at a given scale and offset, choosing the
 * routine by the object's Typ and, for add-ins, by its concrete class. Each routine turns the view
 * into device geometry with scaleForDrawing, then paints background, content and frame in that
 * order, so the frame lies over the content. Pictures get their box from pictureTarget. A line is
 * drawn as the one-sided frame of a copy flattened to zero width or height.
 */
#include "report/draw/view_draw.h"

#include "report/draw/memo_layout.h"
#include "report/objects/addin_views.h"
#include "report/objects/memo_view.h"
#include "report/objects/picture_view.h"

namespace lum {

void drawView(const TfrView& view, ReportCanvas& canvas, const DrawScale& s) {
    switch (view.Typ) {
    case gtMemo:
        // Each cast checks that Typ and the concrete class agree; if they do not, nothing is
        // drawn.
        if (auto* m = dynamic_cast<const TfrMemoView*>(&view)) memo::draw(*m, canvas, s.scaleX, s.scaleY, s.offsX, s.offsY);
        return;
    case gtPicture:
        if (auto* p = dynamic_cast<const TfrPictureView*>(&view)) drawPicture(*p, canvas, s);
        return;
    case gtLine:
        drawLine(view, canvas, s);
        return;
    case gtAddIn:
        // Add-ins other than check boxes and shapes draw nothing here.
        if (auto* c = dynamic_cast<const TfrCheckBoxView*>(&view)) drawCheckBox(*c, canvas, s);
        else if (auto* sh = dynamic_cast<const TfrShapeView*>(&view)) drawShape(*sh, canvas, s);
        return;
    default:
        return;  // bands and sub-reports draw only in an editor
    }
}

// Returns the device rectangle for the image, or an empty one when nothing should be drawn; an
// empty picture size always gives an empty rectangle.
QRect pictureTarget(const TfrPictureView& v, const QRect& inner, const QSize& size) {
    if (size.isEmpty()) return {};
    const bool centre = v.Flags & TfrPictureView::flCenter;
    if (!(v.Flags & TfrPictureView::flStretch)) {
        QRect r(inner.topLeft(), size);
        // Centring can move the image up and left of the box when the image is larger. Example:
        // box 100x50, picture 40x20, giving an offset of (30,15).
        if (centre) r.translate((inner.width() - size.width()) / 2, (inner.height() - size.height()) / 2);
        return r;
    }
    // A frame wider than the picture leaves no room to stretch into; the
    // aspect fit below also assumes a box of no negative size.
    if (inner.isEmpty()) return {};
    QRect r = inner;
    // Example: box 200x100, image 100x100 gives kx=2 and ky=1. Because kx >= ky the width becomes
    // 100, the height stays 100, and centring shifts the image by (50,0).
    if (v.Flags & TfrPictureView::flKeepAspect) {
        const double kx = double(inner.width()) / size.width();
        const double ky = double(inner.height()) / size.height();
        if (kx >= ky) r.setWidth(roundEven(size.width() * ky));
        else r.setHeight(roundEven(size.height() * kx));
        if (centre) r.translate((inner.width() - r.width()) / 2, (inner.height() - r.height()) / 2);
    }
    return r;
}

void drawPicture(const TfrPictureView& v, ReportCanvas& canvas, const DrawScale& s) {
    const ViewGeometry g = scaleForDrawing(v, s.scaleX, s.scaleY, s.offsX, s.offsY);
    fillBackground(v, g, canvas);
    const QImage image = v.isEmpty() ? QImage() : v.image();
    if (!image.isNull()) {
        // QRect built from two points includes both corners, so the -1 makes its width exactly
        // DRight-DLeft.
        const QRect inner(QPoint(g.DLeft, g.DTop), QPoint(g.DRight - 1, g.DBottom - 1));
        // An unstretched picture keeps its own pixels at the output scale.
        const QSize own(roundEven(image.width() * s.scaleX), roundEven(image.height() * s.scaleY));
        // A stretched picture passes its raw size because only its proportions count once it fills
        // the box.
        const QRect target = pictureTarget(v, inner, (v.Flags & TfrPictureView::flStretch) ? image.size() : own);
        if (!target.isEmpty()) canvas.drawImage(target, image);
    }
    drawFrame(v, g, canvas);
}

void drawLine(const TfrView& v, ReportCanvas& canvas, const DrawScale& s) {
    // A copy is changed so the template view keeps its own size and frame.
    std::unique_ptr<TfrView> line = v.clone();
    // The thinner side picks the direction, and a square counts as vertical: a vertical line is
    // the left frame edge of a zero-width box, a horizontal one the top edge of a zero-height box.
    if (line->Width <= line->Height) {
        line->Width = 0;
        line->FrameTyp = frLeft;
    } else {
        line->Height = 0;
        line->FrameTyp = frTop;
    }
    const ViewGeometry g = scaleForDrawing(*line, s.scaleX, s.scaleY, s.offsX, s.offsY);
    drawFrame(*line, g, canvas);
}

void drawCheckBox(const TfrCheckBoxView& v, ReportCanvas& canvas, const DrawScale& s) {
    const ViewGeometry g = scaleForDrawing(v, s.scaleX, s.scaleY, s.offsX, s.offsY);
    fillBackground(v, g, canvas);
    if (v.isCrossed()) {
        // The cross sits 4 units inside the box on every side, with a pen 3 units wide and at
        // least one device pixel.
        const int dx = roundEven(4 * s.scaleX), dy = roundEven(4 * s.scaleY);
        const int l = g.Left + dx, t = g.Top + dy, r = g.Left + g.Width - dx, b = g.Top + g.Height - dy;
        canvas.setBrush(kNoColor);
        canvas.setPen({clBlack, qMax(1, roundEven(3 * s.scaleX)), fsSolid});
        canvas.drawLine(l, t, r, b);
        canvas.drawLine(l, b, r, t);
    }
    drawFrame(v, g, canvas);
}

void drawShape(const TfrShapeView& v, ReportCanvas& canvas, const DrawScale& s) {
    const ViewGeometry g = scaleForDrawing(v, s.scaleX, s.scaleY, s.offsX, s.offsY);
    // One pixel beyond the scaled right and bottom edges.
    const QRect r(QPoint(g.Left, g.Top), QPoint(g.Left + g.Width, g.Top + g.Height));
    canvas.setPen({v.FrameColor, qMax(1, roundEven(g.FrameWidth)), fsSolid});
    canvas.setBrush(v.FillColor);
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    switch (v.ShapeType) {
    case skRectangle: canvas.drawRect(r); break;
    case skRoundRectangle: {
        // Corner radius is a quarter of the shorter side. Example: 80x40 gives 10.
        const int c = qMin(g.Width, g.Height) / 4;
        canvas.drawRoundRect(r, c, c);
        break;
    }
    case skEllipse: canvas.drawEllipse(r); break;
    case skTriangle:
        // The filled polygon stands in for the flood fill from the centre.
        canvas.drawPolygon(QPolygon({QPoint(x2, y2), QPoint(x1, y2), QPoint((x1 + x2) / 2, y1), QPoint(x2, y2)}));
        break;
    case skDiagonal1: canvas.drawLine(x1, y1, x2, y2); break;
    case skDiagonal2: canvas.drawLine(x1, y2, x2, y1); break;
    default: break;
    }
    // Reset so later drawing on the same canvas is not filled with this shape's colour.
    canvas.setBrush(kNoColor);
}

}  // namespace lum
