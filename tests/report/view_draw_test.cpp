// Drawing of pictures, lines, check boxes and shapes at a scale, asserted
// through the recording canvas.
#include "report/draw/view_draw.h"
#include "report/objects/addin_views.h"
#include "report/objects/picture_view.h"
#include "report/objects/view_factory.h"
#include "report/render/recording_canvas.h"

#include <gtest/gtest.h>

using namespace lum;

namespace {
// Keeps the matching operations in the order the canvas recorded them, so index 0 is the first one
// drawn of that kind.
QList<CanvasOp> opsOf(const RecordingCanvas& c, CanvasOp::Kind kind) {
    QList<CanvasOp> out;
    for (const CanvasOp& op : c.ops())
        if (op.kind == kind) out.append(op);
    return out;
}
}  // namespace

// The line is vertical here because width 5 is not more than height 100. It runs down the left
// edge from the top to top plus height, (10,20) to (10,120).
TEST(ViewDraw, LineObjectIsVerticalWhenNotWiderThanHigh) {
    auto line = CreateViewByType(gtLine);
    line->SetBounds(10, 20, 5, 100);
    RecordingCanvas c;
    drawView(*line, c);
    auto lines = opsOf(c, CanvasOp::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].line, QLine(10, 20, 10, 120));

    line->SetBounds(10, 20, 100, 5);
    c.clear();
    // The numbers fit scale x 2, scale y 2 and then offsets 3 and 4. A 100 by 5 box is horizontal
    // and is drawn at its top edge: x from 10*2+3=23 to (10+100)*2+3=223, and y at 20*2+4=44.
    drawView(*line, c, {2, 2, 3, 4});
    lines = opsOf(c, CanvasOp::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].line, QLine(23, 44, 223, 44));
}

TEST(ViewDraw, CheckBoxCrossedOnlyForNonZeroText) {
    TfrCheckBoxView box;
    box.SetBounds(0, 0, 20, 20);
    box.FrameTyp = frAllSides;
    struct Case {
        QStringList text;
        bool crossed;
    } cases[] = {{{}, false}, {{QString()}, false}, {{"0"}, false}, {{"-1"}, true}, {{"1"}, true}};
    // An empty list, a list holding one null string, and "0" all leave the box uncrossed. Both
    // "-1" and "1" cross it.
    for (const Case& k : cases) {
        box.Memo1 = k.text;
        RecordingCanvas c;
        drawView(box, c, {2, 2, 0, 0});
        const auto lines = opsOf(c, CanvasOp::Line);
        if (!k.crossed) {
            // The joined text names the failing case in the assertion message.
            EXPECT_TRUE(lines.isEmpty()) << k.text.join('|').toStdString();
            continue;
        }
        ASSERT_EQ(lines.size(), 2);
        // Shrunk by 4 x scale, pen 3 x scale.
        EXPECT_EQ(lines[0].line, QLine(8, 8, 32, 32));
        EXPECT_EQ(lines[1].line, QLine(8, 32, 32, 8));
        EXPECT_EQ(lines[0].pen.width, 6);
        // The frFrameTyp of all sides gives exactly one Rect operation next to the two cross
        // lines.
        EXPECT_EQ(opsOf(c, CanvasOp::Rect).size(), 1) << "frame drawn after the cross";
    }
}

TEST(ViewDraw, ShapesOfEveryKind) {
    TfrShapeView s;
    s.SetBounds(10, 10, 40, 20);
    s.FillColor = 0x0000FF;
    s.FrameWidth = 2;
    const CanvasOp::Kind expected[] = {CanvasOp::Rect,    CanvasOp::RoundRect, CanvasOp::Ellipse,
                                       CanvasOp::Polygon, CanvasOp::Line,      CanvasOp::Line};
    // Shape kinds run from 0 to kShapeKindCount - 1, and expected is indexed by kind. Kinds 0 to 2
    // are rect, round rect and ellipse, kind 3 is a polygon, and kinds 4 and 5 are single lines.
    for (int kind = 0; kind < kShapeKindCount; ++kind) {
        s.ShapeType = quint8(kind);
        RecordingCanvas c;
        drawView(s, c);
        ASSERT_EQ(c.ops().size(), 1) << kind;  // no background fill, no frame lines
        const CanvasOp& op = c.ops()[0];
        EXPECT_EQ(op.kind, expected[kind]) << kind;
        // FrameWidth 2 at the default scale becomes the pen width of every shape.
        EXPECT_EQ(op.pen.width, 2);
        if (kind < 3) {
            // Bounds (10,10,40,20) give corners (10,10) and (50,30), which are left and top plus
            // width and height. Only the three closed kinds take the fill brush.
            EXPECT_EQ(op.rect, QRect(QPoint(10, 10), QPoint(50, 30)));
            EXPECT_EQ(op.brush, 0x0000FF);
        }
        if (kind == skTriangle) {
            // The third vertex is the apex at the top middle: 10 + 40/2 = 30.
            EXPECT_EQ(op.polygon.at(2), QPoint(30, 10));
        }
        if (kind == skDiagonal2) {
            // The second diagonal runs from bottom-left (10,30) to top-right (50,10).
            EXPECT_EQ(op.line, QLine(10, 30, 50, 10));
        }
    }
}

TEST(ViewDraw, PictureTargetStretchCentreAndAspect) {
    TfrPictureView p;
    const QRect inner(0, 0, 100, 50);
    const QSize img(20, 20);
    struct Case {
        quint16 flags;
        QRect target;
    } cases[] = {
        {0, QRect(0, 0, 20, 20)},
        {TfrPictureView::flCenter, QRect(40, 15, 20, 20)},
        {TfrPictureView::flStretch, inner},
        {TfrPictureView::flStretch | TfrPictureView::flKeepAspect, QRect(0, 0, 50, 50)},
        {TfrPictureView::flStretch | TfrPictureView::flKeepAspect | TfrPictureView::flCenter, QRect(25, 0, 50, 50)},
    };
    for (const Case& k : cases) {
        p.Flags = k.flags;
        // Traced with a 20x20 image in a 100x50 box. No flags gives natural size at the top-left.
        // Centre gives (100-20)/2=40 and (50-20)/2=15. Stretch fills the box. Keep-aspect scales
        // by min(100/20, 50/20)=2.5 to 50x50, and centring that gives x=(100-50)/2=25.
        EXPECT_EQ(pictureTarget(p, inner, img), k.target) << k.flags;
    }
}

TEST(ViewDraw, StretchedPictureWithoutRoomInsideItsFrameHasNoTarget) {
    // A thin picture under a thick frame, at a printer's scale: the inner
    // box turns negative, and fitting a tall image into it must not overflow.
    TfrPictureView p;
    // The right corner lies left of the left one, so the box's width is negative (-90009).
    // transposed() then gives the same case with a negative height.
    const QRect inner(QPoint(10, 10), QPoint(-90000, 20));
    for (quint16 flags : {TfrPictureView::flStretch, quint16(TfrPictureView::flStretch | TfrPictureView::flKeepAspect),
                          quint16(TfrPictureView::flStretch | TfrPictureView::flKeepAspect | TfrPictureView::flCenter)}) {
        p.Flags = flags;
        EXPECT_TRUE(pictureTarget(p, inner, QSize(1, 100000)).isEmpty()) << flags;
        // The image is transposed with the box, so the extreme side of the image always meets the
        // negative side of the box.
        EXPECT_TRUE(pictureTarget(p, inner.transposed(), QSize(100000, 1)).isEmpty()) << flags;
    }
}

TEST(ViewDraw, PictureDrawsItsImageAndFrame) {
    TfrPictureView p;
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    p.setImage(img);
    p.SetBounds(0, 0, 16, 8);
    p.FrameTyp = frAllSides;
    RecordingCanvas c;
    drawView(p, c);
    const auto images = opsOf(c, CanvasOp::Image);
    ASSERT_EQ(images.size(), 1);
    // The image is drawn into a 16x8 box, but the operation records the source image's own size.
    EXPECT_EQ(images[0].imageSize, QSize(8, 4));

    p.clear();
    c.clear();
    drawView(p, c);
    // With no image, the frame Rect is still drawn exactly once.
    EXPECT_TRUE(opsOf(c, CanvasOp::Image).isEmpty());
    EXPECT_EQ(opsOf(c, CanvasOp::Rect).size(), 1);
}
