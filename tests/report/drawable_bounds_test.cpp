// Geometry no drawing can hold is damage to both readers: the same object of
// every kind is accepted or refused alike in a prepared report file and in a
// template, at the edges of the drawable range.
#include "prepared_fixture.h"
#include "report/objects/drawable_bounds.h"
#include "report/objects/view_factory.h"
#include "report/prepared/frp_stream.h"

#include <QBuffer>
#include <QtEndian>
#include <climits>
#include <gtest/gtest.h>

using namespace lum;
using namespace lum::test;

namespace {

// Each entry is a view type code and, for add-in views, the class name CreateViewByType picks the
// add-in by; the two gtAddIn entries share a code and differ only in that name, so the check box
// and the shape are each checked.
struct Kind {
    quint8 typ;
    const char* className;
};
constexpr Kind kKinds[] = {{gtMemo, ""},     {gtPicture, ""}, {gtBand, ""},
                           {gtSubReport, ""}, {gtLine, ""},    {gtAddIn, "TfrCheckBoxView"},
                           {gtAddIn, "TfrShapeView"}};

// Holds each reader's answer for the same view; the message comes only from the prepared reader,
// so only that reader's refusal text is checked.
struct Verdict {
    bool prepared = false;
    bool templ = false;
    QString message;  // the prepared reader's, when refused
};

// Loads a page holding `view` as a prepared report file and as a template.
Verdict load(const TfrView& view) {
    TfrEMFPages pages;
    TfrPreparedPage& page = pages.InsertPage(0, TfrPage(), defaultPrinterGeometry(9, 2100, 2970, 0));
    addObject(page, view);
    TfrEMFPages loaded;
    // The load goes into a second, empty page set, so the result reflects only what the reader
    // makes of the saved bytes.
    const FrpLoadResult r = LoadPreparedFromStream(SavePreparedToStream(pages, QString()), loaded);

    ReportTemplate t;
    t.Pages[0].add(view.clone());
    t.Pages[0].Objects.back()->Name = QStringLiteral("X");
    ReportTemplate back;
    const TemplateLoadResult tr = LoadTemplateFromStream(SaveTemplateToStream(t), back);
    return {r.ok, tr.ok(), r.message};
}

// A bitmap file header and info header of the size given, without pixels:
// the readers look at the header alone.
QByteArray bitmapHeader(qint32 width, qint32 height) {
    // 54 bytes: a 14-byte file header and a 40-byte info header; the file size and the pixel
    // offset are both 54 because no pixel data follows.
    QByteArray b(54, '\0');
    auto put32 = [&](int at, qint32 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    // Width and height are signed 32-bit fields, so the negative height of a top-down bitmap can
    // be written.
    put32(18, width);
    put32(22, height);
    qToLittleEndian(quint16(1), b.data() + 26);
    qToLittleEndian(quint16(24), b.data() + 28);
    return b;
}

}  // namespace

// Every kind is checked against every case, and the prepared reader and the template reader must
// give the same answer each time.
TEST(DrawableBounds, BothReadersTakeTheSameRectanglesForEveryKind) {
    constexpr int M = kMaxDrawableExtent;
    // Worked edges: left M - 10 plus width 11 ends at M + 1 and is refused; INT_MAX plus INT_MAX
    // wraps in 32-bit arithmetic; INT_MIN plus INT_MAX ends at -1, inside the range, yet the left
    // edge lies far below -M, so a check on the end alone would pass it.
    struct Case {
        const char* what;
        int left, top, width, height;
        bool accepted;
    } cases[] = {
        {"at the origin, no size", 0, 0, 0, 0, true},
        {"the whole range across", -M, -M, 2 * M, 2 * M, true},
        {"right edge on the bound", M - 10, 0, 10, 10, true},
        {"right edge one past", M - 10, 0, 11, 10, false},
        {"bottom edge on the bound", 0, M, 10, 0, true},
        {"bottom edge one past", 0, M, 10, 1, false},
        {"left one past", -M - 1, 0, 10, 10, false},
        {"top one past", 0, -M - 1, 10, 10, false},
        {"width -1", 10, 10, -1, 10, false},
        {"height -1", 10, 10, 10, -1, false},
        {"most negative position", INT_MIN, INT_MIN, 10, 10, false},
        {"most negative size", 10, 10, INT_MIN, INT_MIN, false},
        {"width overflowing when added", INT_MAX, 0, INT_MAX, 10, false},
        {"height overflowing when added", 0, 10, 10, INT_MAX, false},
        {"negative position, size wrapping back", INT_MIN, 0, INT_MAX, 10, false},
    };
    for (const Kind& kind : kKinds) {
        for (const Case& c : cases) {
            // A new view per case, so no bounds from the previous case carry over.
            const std::unique_ptr<TfrView> view = CreateViewByType(kind.typ, QString::fromLatin1(kind.className));
            ASSERT_TRUE(view);
            view->SetBounds(c.left, c.top, c.width, c.height);
            const Verdict v = load(*view);
            // Names the case and the kind in each failure message, since the same case text
            // repeats for all seven kinds.
            const std::string where = std::string(c.what) + " (type " + std::to_string(kind.typ) + " " + kind.className + ")";
            EXPECT_EQ(v.prepared, c.accepted) << where << ": " << v.message.toStdString();
            EXPECT_EQ(v.templ, c.accepted) << where;
            if (!c.accepted) {
                // A refused rectangle is reported as damage located on page 1, the only page the
                // loader saw.
                EXPECT_TRUE(v.message.startsWith(QStringLiteral("The prepared report file is damaged: page 1: ")))
                    << where << ": " << v.message.toStdString();
            }
        }
    }
}

TEST(DrawableBounds, PictureImageLargerThanTheBoundIsDamage) {
    constexpr int M = kMaxDrawableExtent;
    struct Case {
        qint32 width, height;
        bool accepted;
    } cases[] = {
        {M, 1, true}, {1, M, true}, {1, -M, true},  // a negative height is a top-down bitmap
        {M + 1, 1, false}, {1, M + 1, false}, {1, -(M + 1), false},
    };
    for (const Case& c : cases) {
        TfrPictureView picture;
        picture.GraphicKind = TfrGraphicKind::Bitmap;
        picture.GraphicData = bitmapHeader(c.width, c.height);
        // A small in-range rectangle, so the image header's size is what decides.
        picture.SetBounds(10, 10, 32, 32);
        // imageSize reads the header's width and the absolute height, which is why -(M + 1) is
        // refused like M + 1.
        EXPECT_EQ(picture.imageSize(), QSize(c.width, std::abs(c.height)));
        const Verdict v = load(picture);
        EXPECT_EQ(v.prepared, c.accepted) << c.width << " x " << c.height << ": " << v.message.toStdString();
        EXPECT_EQ(v.templ, c.accepted) << c.width << " x " << c.height;
    }
}

TEST(DrawableBounds, ImageSizeIsTheDecodedImagesSize) {
    for (const char* format : {"BMP", "ICO"}) {
        QImage image(7, 3, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, format));
        TfrPictureView picture;
        picture.GraphicKind = QByteArray(format) == "BMP" ? TfrGraphicKind::Bitmap : TfrGraphicKind::Icon;
        picture.GraphicData = bytes;
        // The size read from the header must match the size of the image actually decoded, for
        // both formats.
        EXPECT_EQ(picture.imageSize(), picture.image().size()) << format;
        EXPECT_EQ(picture.imageSize(), QSize(7, 3)) << format;
    }
    // A picture without graphic data reports an empty size.
    EXPECT_TRUE(TfrPictureView().imageSize().isEmpty());
}
