// The prepared report file: round trip (same pages, same images), the older
// layout, compressed and damaged files, and the atomic save.
#include "prepared_fixture.h"
#include "report/frf/byte_reader.h"
#include "report/objects/picture_view.h"
#include "report/prepared/frp_stream.h"
#include "report/prepared/page_draw.h"
#include "report/render/painter_canvas.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace lum;
using namespace lum::test;

namespace {

// Draws a prepared page at the given scale onto a white image of the size pageDrawRect gives, so
// two pages can be compared pixel for pixel.
QImage render(const TfrPreparedPage& page, double scale) {
    const QRect r = pageDrawRect(page, 0, 0, scale);
    QImage img(r.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    QPainterCanvas canvas(painter);
    // The target rectangle starts at the origin because the image is exactly the drawn rectangle's
    // size.
    DrawPage(page, canvas, QRect(QPoint(0, 0), r.size()));
    return img;
}

// Three pages that differ in paper, orientation and margins, so a round trip must carry each of
// these page fields.
TfrEMFPages threePages() {
    TfrEMFPages pages;
    addTextPage(pages, QStringLiteral("一頁目 Page 1"));
    addTextPage(pages, QStringLiteral("二頁目 Page 2"), 8, 1);
    TfrPreparedPage& third = addTextPage(pages, QStringLiteral("三頁目 Page 3"), 13);
    third.UseMargins = false;
    return pages;
}

}  // namespace

TEST(FrpStream, SavedAndLoadedPagesRenderTheSame) {
    TfrEMFPages pages = threePages();
    const QByteArray bytes = SavePreparedToStream(pages, QStringLiteral("Default printer"));
    ASSERT_FALSE(bytes.isEmpty());
    // The first byte is the compression flag; 0 is the uncompressed layout the reader accepts.
    EXPECT_EQ(bytes.at(0), 0);

    TfrEMFPages loaded;
    QString selected;
    FrpContext ctx;
    // The reader hands the saved printer name to this callback, which records it for the check
    // below.
    ctx.selectPrinter = [&](const QString& name) { selected = name; };
    const FrpLoadResult r = LoadPreparedFromStream(bytes, loaded, ctx);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(selected, QStringLiteral("Default printer"));
    ASSERT_EQ(loaded.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TfrPreparedPage& a = pages.GetPage(i);
        const TfrPreparedPage& b = loaded.GetPage(i);
        EXPECT_EQ(a.Stream, b.Stream) << i;
        EXPECT_EQ(a.PaperSize, b.PaperSize);
        EXPECT_EQ(a.Orientation, b.Orientation);
        EXPECT_EQ(a.UseMargins, b.UseMargins);
        EXPECT_EQ(a.Geometry.pageWidth, b.Geometry.pageWidth);
        const QImage ia = render(a, 0.75), ib = render(b, 0.75);
        EXPECT_FALSE(ia.isNull());
        EXPECT_EQ(ia, ib) << "page " << i + 1;
    }
    // Saving the loaded pages gives the original bytes again, so a load neither loses nor reorders
    // anything.
    EXPECT_EQ(SavePreparedToStream(loaded, QStringLiteral("Default printer")), bytes);
}

TEST(FrpStream, CompressedFileIsRefusedAndPagesStay) {
    TfrEMFPages pages = threePages();
    QByteArray bytes = SavePreparedToStream(pages, QString());
    // Both a small and the largest flag value are refused with the same message.
    for (char first : {char(1), char(255)}) {
        bytes[0] = first;
        // The target already holds three pages; a refused load must leave them, as the count check
        // shows.
        TfrEMFPages target = threePages();
        const FrpLoadResult r = LoadPreparedFromStream(bytes, target);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, kCompressedFrpRefused);
        EXPECT_EQ(target.Count(), 3);
    }
}

TEST(FrpStream, DamagedFilesFailWholeAndKeepThePagesShown) {
    const QByteArray good = SavePreparedToStream(threePages(), QStringLiteral("P"));
    // Offsets: 0 flag, 1 name (2 + 1 + 1), 5 count, 9 first page's next position.
    const auto patched = [&](qsizetype at, qint32 v) {
        QByteArray b = good;
        for (int k = 0; k < 4; ++k) b[at + k] = char((quint32(v) >> (8 * k)) & 0xFF);
        return b;
    };
    // Seven bytes end inside the page count at offsets 5 to 8; a next position of 9 points back at
    // the field itself, before any page data.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated header", good.left(7)},
        {"truncated last page", good.left(good.size() - 3)},
        {"huge page count", patched(5, 0x7FFFFFFF)},
        {"negative page count", patched(5, -1)},
        {"next position backwards", patched(9, 9)},
        {"next position past the end", patched(9, qint32(good.size() + 100))},
        {"broken object stream", [&] {
             QByteArray b = good;
             b[9 + 16] = char(99);  // the first page's version byte
             return b;
         }()},
    };
    for (const Case& k : cases) {
        TfrEMFPages target = threePages();
        // Every case must fail whole: the message names damage and the three pages already shown
        // are kept.
        const FrpLoadResult r = LoadPreparedFromStream(k.bytes, target);
        EXPECT_FALSE(r.ok) << k.what;
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("The prepared report file is damaged"))) << k.what;
        EXPECT_EQ(target.Count(), 3) << k.what;
    }
}

// Builds an older-layout file by hand: a raw printer name, the end of the old text lines, a page
// count of one, then one page whose next position is patched once its end is known.
TEST(FrpStream, OlderLayoutBecomesOnePicturePerPage) {
    // The smallest header record a metafile reader accepts.
    QByteArray emf(88, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    ByteWriter out;
    out.bytes("PRN1");
    out.u8(0);  // end of the old text lines
    out.i32(1);
    // The position field is written as 0 first and filled in at the end, since the page's size is
    // known only after the metafile is appended.
    const qsizetype at = out.pos();
    out.i32(0);
    out.u16(9);
    out.i32(2100);
    out.i32(2970);
    out.u8(0);
    out.u8(1);
    out.bytes(emf);
    // Points the next position at the end of the stream, where this page ends.
    out.patchI32(at, qint32(out.pos()));
    TfrEMFPages pages;
    const FrpLoadResult r = LoadPreparedFromStream(out.data(), pages);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.printerName, QStringLiteral("PRN1"));
    ASSERT_EQ(pages.Count(), 1);
    // The old page turns into a single picture holding the metafile bytes unchanged, as wide as
    // the page.
    const auto objects = pages.GetPage(0).objects();
    ASSERT_EQ(objects.size(), 1u);
    const auto* pic = dynamic_cast<const TfrPictureView*>(objects[0].get());
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->GraphicKind, TfrGraphicKind::Metafile);
    EXPECT_EQ(pic->GraphicData, emf);
    EXPECT_EQ(pic->Width, pages.GetPage(0).Geometry.pageWidth);
}

TEST(FrpStream, FailedSaveKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("report.frp"));
    // A first, good save gives the file whose bytes must survive the failed one.
    ASSERT_TRUE(SavePreparedToFile(name, threePages(), QStringLiteral("P")));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    QString error;
    // A printer name code page 932 cannot hold fails before anything is written.
    EXPECT_FALSE(SavePreparedToFile(name, threePages(), QStringLiteral("Pr\U0001F600"), &error));
    // The failed save reports its reason through the error argument.
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte-for-byte equal to before, and still loadable with its three pages.
    EXPECT_EQ(f.readAll(), before);
    TfrEMFPages loaded;
    EXPECT_TRUE(LoadPreparedFromFile(name, loaded).ok);
    EXPECT_EQ(loaded.Count(), 3);
    EXPECT_FALSE(LoadPreparedFromFile(dir.filePath(QStringLiteral("missing.frp")), loaded).ok);
}

// Each case spoils one field of an otherwise small memo to a value no page can hold; the save
// still writes it, and the load must refuse it as damage.
TEST(FrpStream, ObjectsBeyondAnyPageAreDamage) {
    struct Case {
        const char* what;
        std::function<void(TfrMemoView&)> spoil;
    } cases[] = {
        {"position", [](TfrMemoView& m) { m.Left = 2000000000; }},
        {"size", [](TfrMemoView& m) { m.Height = -5000000; }},
        {"font", [](TfrMemoView& m) { m.Font.Size = 100000; }},
        {"frame", [](TfrMemoView& m) { m.FrameWidth = 1e9f; }},
    };
    for (const Case& k : cases) {
        TfrEMFPages pages;
        TfrPreparedPage& p = addTextPage(pages, QStringLiteral("x"));
        TfrMemoView memo;
        // A 10 by 10 memo at the origin is in range, so the spoiled field is what puts it out of
        // range.
        memo.SetBounds(0, 0, 10, 10);
        k.spoil(memo);
        addObject(p, memo);
        TfrEMFPages loaded;
        const FrpLoadResult r = LoadPreparedFromStream(SavePreparedToStream(pages, QString()), loaded);
        EXPECT_FALSE(r.ok) << k.what;
        EXPECT_TRUE(r.message.contains(QStringLiteral("damaged"))) << k.what;
    }
}

TEST(FrpStream, PictureOfNegativeWidthIsRefusedWithTheReason) {
    // Found by the fuzz target: drawing this picture's aspect fit overflowed.
    QFile file(QStringLiteral(LUMORIND_FUZZ_CORPUS "/frp_prepared/picture_negative_width.frp"));
    // The corpus directory comes from the LUMORIND_FUZZ_CORPUS macro, joined to the file name by
    // literal concatenation.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TfrEMFPages target = threePages();
    const FrpLoadResult r = LoadPreparedFromStream(file.readAll(), target);
    EXPECT_FALSE(r.ok);
    // The message is compared whole: it names the page and the exact width read from the file.
    EXPECT_EQ(r.message, QStringLiteral("The prepared report file is damaged: page 1: an object has the width -327648"));
    EXPECT_EQ(target.Count(), 3);
}

// Each case sets the paper of an otherwise valid page and checks whether the reader accepts it;
// the bounds are inclusive, as 277216 against 277217 tenths shows for the height.
TEST(FrpStream, PaperOfNoDrawableSizeIsDamage) {
    // Tenths of a millimetre; a page is drawable from 36 pixels (1 cm) to
    // 100000 pixels a side. A custom paper (256) is turned portrait first.
    struct Case {
        int paper, width, height;
        bool accepted;
    } cases[] = {
        {9, 0, 0, true},                 // A4 takes its size from the table
        {123, 0, 0, true},               // an unknown paper without a size is A4
        {256, 100, 100, true},           // 1 cm square: 36 pixels
        {256, 99, 2970, false},          // 35 pixels wide
        {123, 2100, 98, false},          // 35 pixels high
        {256, 2100, 277216, true},       // 100000 pixels high
        {256, 2100, 277217, false},      // 100001 pixels high
        {123, 279128, 2970, true},       // 100000 pixels wide
        {123, 279129, 2970, false},      // 100001 pixels wide
        {256, 0, 2970, false},
        {256, -2100, 2970, false},
        {256, 0x7FFFFFFF, 0x7FFFFFFF, false},
    };
    for (const Case& c : cases) {
        TfrEMFPages pages;
        TfrPreparedPage& p = addTextPage(pages, QStringLiteral("x"));
        // The paper fields are set on the prepared page after addTextPage, so the page stream
        // still holds its three objects.
        p.PaperSize = c.paper;
        p.PaperWidth = c.width;
        p.PaperHeight = c.height;
        TfrEMFPages loaded;
        const FrpLoadResult r = LoadPreparedFromStream(SavePreparedToStream(pages, QString()), loaded);
        EXPECT_EQ(r.ok, c.accepted) << c.paper << " " << c.width << " x " << c.height << ": " << r.message.toStdString();
        if (!c.accepted) {
            // Paper refusals name the page by position ("page at"), unlike the "page 1:" form of
            // the object refusals.
            EXPECT_TRUE(r.message.startsWith(QStringLiteral("The prepared report file is damaged: page at ")))
                << r.message.toStdString();
        }
    }
}
