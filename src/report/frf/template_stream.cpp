/*
 * Reads and writes the binary template format: a version byte, two printer flags and the printer
 * name, then records each led by one byte, namely page records (255), object records (an object
 * type, with a class name for add-ins), a values record (254) and a data manager record (253) at
 * which reading stops. Loading parses into a fresh ReportTemplate and moves it into the target
 * only after the whole body was read, so a damaged stream never leaves the target half loaded.
 * Saving always writes the current version. Two helpers write one object of a prepared page and
 * read a version-led list of such objects back.
 */
#include "report/frf/template_stream.h"

#include "platform/files/replacing_file.h"
#include "report/frf/byte_reader.h"
#include "report/frf/byte_writer.h"
#include "report/frf/frf_error.h"
#include "report/frf/values_stream.h"
#include "report/objects/drawable_bounds.h"
#include "report/objects/memo_view.h"
#include "report/objects/view_factory.h"

#include <QFile>

namespace lum {

namespace {

constexpr quint8 kRecordPage = 255;
constexpr quint8 kRecordValues = 254;
constexpr quint8 kRecordDataManager = 253;
// An old framed memo: read as a memo, with eight more bytes after its data.
const QString kFramedMemoClass = QStringLiteral("TFRFRAMEDMEMOVIEW");
constexpr qsizetype kFramedMemoExtra = 8;

// Streams at the current version use the current string and line encodings; every older version
// uses the old ones.
bool currentEncodings(quint8 version) { return version >= kTemplateVersionCurrent; }

QString readString(ByteReader& in, quint8 version) {
    return currentEncodings(version) ? in.currentString() : in.oldString();
}

// Field order must match writePage; older versions carry six more bytes after the orientation,
// which are skipped and which writePage never writes.
void readPage(ByteReader& in, quint8 version, TfrPage& page) {
    page.PaperSize = in.i32();
    page.PaperWidth = in.i32();
    page.PaperHeight = in.i32();
    for (int& m : page.Margins)
        m = in.i32();
    page.Orientation = in.u8();
    if (!currentEncodings(version))
        in.skip(6);
    page.PrintToPrevPage = in.u16() != 0;
    page.UseMargins = in.u16() != 0;
    page.ColCount = in.i32();
    page.ColGap = in.i32();
}

void writePage(ByteWriter& out, const TfrPage& page) {
    out.i32(page.PaperSize);
    out.i32(page.PaperWidth);
    out.i32(page.PaperHeight);
    for (int m : page.Margins)
        out.i32(m);
    out.u8(page.Orientation);
    // Booleans are stored as 16-bit words with true as 0xFFFF; readPage takes any nonzero word as
    // true.
    out.u16(page.PrintToPrevPage ? 0xFFFF : 0);
    out.u16(page.UseMargins ? 0xFFFF : 0);
    out.i32(page.ColCount);
    out.i32(page.ColGap);
}

// Reads one object record after its type byte and adds the object to its page.
void readObject(ByteReader& in, quint8 version, quint8 typ, ReportTemplate& t, UniqueNamer& namer) {
    QString className;
    if (typ == gtAddIn)
        className = readString(in, version);
    // Objects name their page by index, so its page record must come first; with two pages read,
    // index 2 is rejected as "page 3, but only 2 pages".
    const quint8 pageIndex = in.u8();
    if (pageIndex >= t.Pages.Count())
        throw FrfError(QStringLiteral("An object names page %1, but only %2 pages come before it.")
                           .arg(pageIndex + 1)
                           .arg(t.Pages.Count()));
    // Matched without regard to case; such an object is built as a plain memo and its eight
    // trailing bytes are skipped after its data.
    const bool framedMemo = typ == gtAddIn && className.toUpper() == kFramedMemoClass;
    std::unique_ptr<TfrView> view = CreateViewByType(framedMemo ? quint8(gtMemo) : typ, className);
    if (!view)
        throw FrfError(QStringLiteral("Unknown object type %1.").arg(typ));
    view->LoadFromStream(in, TfrStreamContext{version, TfrStreamMode::Template});
    if (framedMemo)
        in.skip(kFramedMemoExtra);
    // Current streams keep each stored name and register it with the namer; older streams get a
    // new name made from BaseName that the namer keeps unique.
    if (currentEncodings(version))
        namer.take(view->Name);
    else
        view->Name = namer.make(view->BaseName);
    // The drawing check's message is wrapped with the object's name so the load error says which
    // object failed.
    try {
        checkDrawable(*view);
    } catch (const FrfError& e) {
        throw FrfError(QStringLiteral("Object \"%1\": %2.").arg(view->Name, e.text()));
    }
    t.Pages[pageIndex].add(std::move(view));
}

// Reads everything after the version byte into a fresh template.
void readBody(ByteReader& in, quint8 version, ReportTemplate& t) {
    t.Pages.Clear();
    t.PrintToDefault = in.u16();
    t.DoublePass = in.u16();
    t.PrinterName = readString(in, version);
    UniqueNamer namer;
    while (!in.atEnd()) {
        const qsizetype at = in.pos();
        const quint8 record = in.u8();
        if (record == kRecordPage) {
            readPage(in, version, t.Pages.Add());
        } else if (record <= gtLine || record == gtAddIn) {
            readObject(in, version, record, t, namer);
        } else if (record == kRecordValues) {
            readValuesFromStream(in, t.Values);
            t.Variables = currentEncodings(version) ? in.currentLines() : in.oldLines();
        } else if (record == kRecordDataManager) {
            // Anything after the data manager record is left unread.
            break;
        } else {
            // `at` is the offset of the record byte itself, taken before it was read.
            throw FrfError(QStringLiteral("Unknown record %1 at byte %2.").arg(record).arg(at));
        }
    }
}

}  // namespace

TemplateLoadResult LoadTemplateFromStream(const QByteArray& bytes, ReportTemplate& target) {
    TemplateLoadResult result;
    ByteReader in(bytes);
    try {
        quint8 version = in.u8();
        // A first byte below the oldest version means the stream has no version byte, so reading
        // restarts at byte 0 and that byte becomes part of PrintToDefault.
        if (version < kTemplateVersionOldest) {
            // Written before streams began with a version: read from the start.
            version = kTemplateVersionOldest;
            in.seek(0);
        }
        result.version = version;
        // Rejected before the body is read, and the target is returned untouched, unlike a damaged
        // stream, which resets it.
        if (version > kTemplateVersionCurrent) {
            result.status = TemplateLoadResult::Status::UnsupportedVersion;
            result.message = kUnsupportedFrfFormat;
            result.detail = QStringLiteral("Template version %1 is newer than this program reads (%2).")
                                .arg(version)
                                .arg(kTemplateVersionCurrent);
            return result;
        }
        ReportTemplate loaded;
        readBody(in, version, loaded);
        // A loaded template always has at least one page; a body without page records gets one
        // default page.
        if (loaded.Pages.Count() == 0)
            loaded.Pages.Add();
        target = std::move(loaded);
        return result;
    } catch (const FrfError& e) {
        result.status = TemplateLoadResult::Status::Damaged;
        result.message = kUnsupportedFrfFormat;
        result.detail = e.text();
    } catch (const std::bad_alloc&) {
        result.status = TemplateLoadResult::Status::Damaged;
        result.message = kUnsupportedFrfFormat;
        result.detail = QStringLiteral("The template needs more memory than there is.");
    }
    target = ReportTemplate();  // one empty A4 portrait page
    return result;
}

TemplateLoadResult LoadTemplateFromFile(const QString& fileName, ReportTemplate& target) {
    QFile file(fileName);
    // A file that cannot be opened leaves the target untouched.
    if (!file.open(QIODevice::ReadOnly)) {
        TemplateLoadResult result;
        result.status = TemplateLoadResult::Status::CannotOpen;
        result.message = QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString());
        result.detail = file.errorString();
        return result;
    }
    // The whole file is read into memory and parsed from there.
    return LoadTemplateFromStream(file.readAll(), target);
}

QByteArray SaveTemplateToStream(const ReportTemplate& source) {
    ByteWriter out;
    out.u8(kTemplateVersionCurrent);
    out.u16(source.PrintToDefault);
    out.u16(source.DoublePass);
    out.currentString(source.PrinterName);
    // All page records are written before any object, so every object's page index passes the
    // loader's check on reading back.
    for (int i = 0; i < source.Pages.Count(); ++i) {
        out.u8(kRecordPage);
        writePage(out, source.Pages[i]);
    }
    const TfrStreamContext ctx{kTemplateVersionCurrent, TfrStreamMode::Template};
    for (int i = 0; i < source.Pages.Count(); ++i) {
        for (const auto& view : source.Pages[i].Objects) {
            // Checked per object, so pages beyond the 256th are allowed as long as they hold no
            // objects; an object on index 256 is reported as page 257.
            if (i > 255)  // an object names its page in one byte
                throw FrfError(QStringLiteral("Object \"%1\" lies on page %2; objects can lie on the first 256 "
                                              "pages only.").arg(view->Name).arg(i + 1));
            out.u8(view->Typ);
            if (view->Typ == gtAddIn)
                out.currentString(view->addInClassName());
            out.u8(quint8(i));
            view->SaveToStream(out, ctx);
        }
    }
    // No data manager record is written, so reading a saved template ends at the end of the
    // stream.
    out.u8(kRecordValues);
    writeValuesToStream(out, source.Values);
    out.currentLines(source.Variables);
    return out.take();
}

bool SaveTemplateToFile(const QString& fileName, const ReportTemplate& source, QString* error) {
    QByteArray bytes;
    try {
        // The stream is formed in memory first, so a format error returns before the file is
        // touched.
        bytes = SaveTemplateToStream(source);
    } catch (const FrfError& e) {
        if (error)
            *error = e.text();
        return false;
    }
    QString reason;
    if (!replaceFileWith(fileName, bytes, &reason)) {
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\".\n%2").arg(fileName, reason);
        return false;
    }
    return true;
}

// Writes one object in prepared mode with no page byte and no version; readPreparedObjects expects
// the whole stream to begin with one current version byte, which this function does not write.
void writePreparedObject(ByteWriter& out, const TfrView& view) {
    out.u8(view.Typ);
    if (view.Typ == gtAddIn)
        out.currentString(view.addInClassName());
    view.SaveToStream(out, TfrStreamContext{kTemplateVersionCurrent, TfrStreamMode::Prepared});
}

std::vector<std::unique_ptr<TfrView>> readPreparedObjects(const QByteArray& stream) {
    ByteReader in(stream);
    std::vector<std::unique_ptr<TfrView>> views;
    // An empty stream stands for a page with no objects and needs no version byte.
    if (in.atEnd())
        return views;
    const quint8 version = in.u8();
    // Only the current version is accepted; prepared pages of other versions are not converted.
    if (version != kTemplateVersionCurrent)
        throw FrfError(QStringLiteral("A prepared page of version %1 cannot be read.").arg(version));
    // Objects follow each other with no count, until the stream ends.
    while (!in.atEnd()) {
        const quint8 typ = in.u8();
        const QString className = typ == gtAddIn ? in.currentString() : QString();
        std::unique_ptr<TfrView> view = CreateViewByType(typ, className);
        if (!view)
            throw FrfError(QStringLiteral("Unknown object type %1 on a prepared page.").arg(typ));
        view->LoadFromStream(in, TfrStreamContext{kTemplateVersionCurrent, TfrStreamMode::Prepared});
        views.push_back(std::move(view));
    }
    return views;
}

}  // namespace lum
