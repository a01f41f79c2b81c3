/*
 * Reads and writes the prepared report file: a leading byte, a printer name, a page count, then a
 * header and an object stream per page. Each page header starts with the absolute offset where
 * that page's record ends. Loading looks at the first byte: 1 and 255 are refused as compressed, 0
 * reads the current layout, and any other value rewinds and reads the older layout. The older
 * layout's metafile pages are each wrapped in a one-picture object stream. Pages are built into a
 * local TfrEMFPages and moved into the caller's only after the whole file was read, so any failure
 * leaves the caller's pages as they were.
 */
#include "report/prepared/frp_stream.h"

#include "platform/files/replacing_file.h"
#include "report/frf/byte_reader.h"
#include "report/frf/byte_writer.h"
#include "report/frf/frf_error.h"
#include "report/frf/template_stream.h"
#include "report/objects/drawable_bounds.h"
#include "report/objects/picture_view.h"

#include <QFile>

namespace lum {
namespace {

// Bytes of one page record before its object stream.
constexpr qsizetype kPageHeaderBytes = 4 + 2 + 4 + 4 + 1 + 1;

QString damaged(const QString& detail) {
    return QStringLiteral("The prepared report file is damaged: %1").arg(detail);
}

// next is an absolute byte offset in the file, not a length.
struct PageHeader {
    qint32 next = 0;
    int paperSize = 0, width = 0, height = 0, orientation = 0;
    bool useMargins = true;
};

PageHeader readPageHeader(ByteReader& in) {
    PageHeader h;
    const qsizetype start = in.pos();
    h.next = in.i32();
    h.paperSize = in.u16();
    h.width = in.i32();
    h.height = in.i32();
    // Any orientation byte other than 1 reads as 0.
    h.orientation = in.u8() == 1 ? 1 : 0;
    h.useMargins = in.u8() != 0;
    // The end must leave room for the header just read and lie inside the file; for a header at 10
    // the smallest accepted end is 26, which gives an empty object stream.
    if (h.next < start + kPageHeaderBytes || h.next > in.size())
        throw FrfError(QStringLiteral("page at %1 ends at %2, outside the file").arg(start).arg(h.next));
    // The paper as the file names it (a custom size is taken as it stands).
    const PageGeometry g = defaultPrinterGeometry(h.paperSize, h.width, h.height, h.orientation);
    // Checked with defaultPrinterGeometry, so the result does not depend on ctx.setupPaper.
    if (!pageSizeDrawable(QSize(g.pageWidth, g.pageHeight)))
        throw FrfError(QStringLiteral("page at %1 has paper of %2 x %3 tenths of a millimetre")
                           .arg(start)
                           .arg(h.width)
                           .arg(h.height));
    return h;
}

void appendPage(TfrEMFPages& pages, const PageHeader& h, const QByteArray& stream, const FrpContext& ctx) {
    const PageGeometry g = ctx.setupPaper ? ctx.setupPaper(h.paperSize, h.width, h.height, h.orientation)
                                          : defaultPrinterGeometry(h.paperSize, h.width, h.height, h.orientation);
    TfrPage tpl(h.paperSize, h.width, h.height, quint8(h.orientation));
    tpl.UseMargins = h.useMargins;
    // Inserting at Count() appends, keeping the file's page order.
    TfrPreparedPage& p = pages.InsertPage(pages.Count(), tpl, g);
    // The page keeps the paper the file names; the geometry is the printer's.
    p.PaperSize = h.paperSize;
    p.PaperWidth = h.width;
    p.PaperHeight = h.height;
    p.Orientation = h.orientation;
    p.UseMargins = h.useMargins;
    p.Stream = stream;
}

qint32 readPageCount(ByteReader& in) {
    const qint32 count = in.i32();
    // Each page needs at least kPageHeaderBytes (16), so with 100 bytes left at most 6 pages are
    // accepted; this bounds the loop before any page is read.
    if (count < 0 || count > in.remaining() / kPageHeaderBytes)
        throw FrfError(QStringLiteral("page count %1 does not fit the file").arg(count));
    return count;
}

// The current layout: version byte 23 object streams per page.
void readCurrentLayout(ByteReader& in, TfrEMFPages& pages, const FrpContext& ctx, FrpLoadResult& result) {
    result.printerName = in.currentString();
    if (ctx.selectPrinter) ctx.selectPrinter(result.printerName);
    const qint32 count = readPageCount(in);
    for (qint32 i = 0; i < count; ++i) {
        const PageHeader h = readPageHeader(in);
        // readPageHeader guaranteed next is at or past the current position, so this length is
        // never negative.
        const QByteArray stream = in.bytes(h.next - in.pos());
        try {
            // Every object is parsed and checked before the page is appended, so a page with
            // undrawable geometry refuses the whole file; the error gains the 1-based page number.
            for (const auto& v : readPreparedObjects(stream)) checkDrawable(*v);
        } catch (const FrfError& e) {
            throw FrfError(QStringLiteral("page %1: %2").arg(i + 1).arg(e.text()));
        }
        appendPage(pages, h, stream, ctx);
    }
}

// The older layout: each page an enhanced metafile, kept as the graphic of
// one picture object covering the page (drawn empty: no metafile renderer).
void readMetafileLayout(ByteReader& in, TfrEMFPages& pages, const FrpContext& ctx, FrpLoadResult& result) {
    // The byte read to choose the layout belongs to this layout's printer name lines, so reading
    // starts again from the beginning.
    in.seek(0);
    const QStringList names = in.oldLines();
    if (!names.isEmpty()) {
        result.printerName = names.first();
        if (ctx.selectPrinter) ctx.selectPrinter(result.printerName);
    }
    const qint32 count = readPageCount(in);
    for (qint32 i = 0; i < count; ++i) {
        const PageHeader h = readPageHeader(in);
        TfrPictureView picture;
        picture.GraphicKind = TfrGraphicKind::Metafile;
        picture.GraphicData = in.bytes(h.next - in.pos());
        if (!graphicHeaderValid(TfrGraphicKind::Metafile, picture.GraphicData))
            throw FrfError(QStringLiteral("page %1 holds no enhanced metafile").arg(i + 1));
        const PageGeometry g = defaultPrinterGeometry(h.paperSize, h.width, h.height, h.orientation);
        // The picture spans the full page so it covers the page when drawn.
        picture.SetBounds(0, 0, g.pageWidth, g.pageHeight);
        ByteWriter out;
        // The built stream begins with the template version byte and then the single picture
        // object.
        out.u8(kTemplateVersionCurrent);
        writePreparedObject(out, picture);
        appendPage(pages, h, out.take(), ctx);
    }
}

}  // namespace

QByteArray SavePreparedToStream(const TfrEMFPages& pages, const QString& printerName) {
    ByteWriter out;
    // The marker 0 selects the current layout on load, so a file read in the older layout is
    // always saved in the current one.
    out.u8(0);
    out.currentString(printerName);
    out.i32(pages.Count());
    for (int i = 0; i < pages.Count(); ++i) {
        const TfrPreparedPage& p = pages.GetPage(i);
        const qsizetype at = out.pos();
        // Placeholder for the page's end offset, patched once the stream is written.
        out.i32(0);
        out.u16(quint16(p.PaperSize));
        out.i32(p.PaperWidth);
        out.i32(p.PaperHeight);
        out.u8(quint8(p.Orientation));
        out.u8(p.UseMargins ? 1 : 0);
        out.bytes(p.Stream);
        // The absolute end of this page is written into its header, matching what readPageHeader
        // checks as next.
        out.patchI32(at, qint32(out.pos()));
    }
    return out.take();
}

bool SavePreparedToFile(const QString& fileName, const TfrEMFPages& pages, const QString& printerName,
                        QString* error) {
    QByteArray bytes;
    try {
        // A stream error is reported through error instead of propagating.
        bytes = SavePreparedToStream(pages, printerName);
    } catch (const FrfError& e) {
        if (error) *error = e.text();
        return false;
    }
    QString reason;
    if (!replaceFileWith(fileName, bytes, &reason)) {
        if (error) *error = QStringLiteral("Cannot create file \"%1\".\n%2").arg(fileName, reason);
        return false;
    }
    return true;
}

FrpLoadResult LoadPreparedFromStream(const QByteArray& bytes, TfrEMFPages& pages, const FrpContext& ctx) {
    FrpLoadResult result;
    TfrEMFPages loaded;
    try {
        ByteReader in(bytes);
        const quint8 first = in.u8();
        if (first == 1 || first == 255) {
            result.message = kCompressedFrpRefused;
            return result;
        }
        if (first == 0) readCurrentLayout(in, loaded, ctx, result);
        else readMetafileLayout(in, loaded, ctx, result);
    } catch (const FrfError& e) {
        result.message = damaged(e.text());
        return result;
    }
    // The caller's OnPageAdded handler is copied onto the loaded pages, so it survives the move
    // that replaces the caller's pages.
    loaded.OnPageAdded = pages.OnPageAdded;
    pages = std::move(loaded);
    result.ok = true;
    return result;
}

FrpLoadResult LoadPreparedFromFile(const QString& fileName, TfrEMFPages& pages, const FrpContext& ctx) {
    QFile file(fileName);
    // An unopenable file fails with ok false and Qt's error text, leaving the pages unchanged.
    if (!file.open(QIODevice::ReadOnly)) {
        FrpLoadResult r;
        r.message = QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString());
        return r;
    }
    return LoadPreparedFromStream(file.readAll(), pages, ctx);
}

}  // namespace lum
