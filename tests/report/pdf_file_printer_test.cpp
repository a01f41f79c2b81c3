// The PDF file printer puts its file in place only when the print completed
// and every byte reached the disk: a completed run writes every page, a
// cancelled one or one cut anywhere leaves a file of that name as it was,
// and a failure is told with the print road's text and the system's reason.
#include "platform/files/disk_seam.h"
#include "report/prepared/print_prepared.h"
#include "report/prepared_fixture.h"
#include "report/print/qt_printer_device.h"
#include "report/print/tfr_printer.h"
#include "support/file_bytes.h"
#include "support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

using lum::disk_seam::Fault;
using lum::disk_seam::ScopedFault;

using lum::test::fileBytes;
using lum::test::writeFileBytes;

// The page objects of a PDF ("/Type /Page", not the "/Pages" tree).
int pdfPageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
    return n;
}

const QByteArray kPrevious = QByteArrayLiteral("%PDF-1.4 the user's previous file\n%%EOF\n");

struct PdfPrint {
    lum::TfrEMFPages pages;
    QString error;

    PdfPrint() {
        // A paper change in the run: the second job goes on in the same file.
        lum::test::addTextPage(pages, QStringLiteral("1 頁"));
        lum::test::addTextPage(pages, QStringLiteral("2 頁"));
        lum::test::addTextPage(pages, QStringLiteral("3 頁"), 8, 1);
    }
    lum::PrintOutcome print(const QString& file, int stopAfter = 0) {
        lum::PdfPrinterPlatform platform(file);
        lum::TfrPrinter printer(&platform);
        lum::PrintRun run;
        if (stopAfter > 0) run.progress = [stopAfter](int pageNo) { return pageNo < stopAfter; };
        error.clear();
        return lum::PrintPageList(pages, printer, run, &error);
    }
};

TEST(PdfFilePrinter, ACompletedPrintReplacesTheFileWithEveryPage) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("一覧.pdf"));
    writeFileBytes(file, kPrevious);
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    PdfPrint p;
    ASSERT_EQ(p.print(file), lum::PrintOutcome::Printed) << p.error.toStdString();
    const QByteArray pdf = fileBytes(file);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdfPageCount(pdf), 3);
    EXPECT_EQ(lum::test::modeOf(file), 0640) << "the replaced file's mode";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("一覧.pdf")});
}

// Cancelled after the first or second page (in the second job, after a
// paper change): nothing is told and a file of that name stays as it was,
// or is not made.
TEST(PdfFilePrinter, ACancelledPrintLeavesTheFileAsItWas) {
    for (const int stopAfter : {1, 3}) {
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(QStringLiteral("cancelled at page %1, %2").arg(stopAfter).arg(existing ? "over a file" : "new").toStdString());
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("一覧.pdf"));
            if (existing) writeFileBytes(file, kPrevious);
            PdfPrint p;
            EXPECT_EQ(p.print(file, stopAfter), lum::PrintOutcome::Cancelled);
            EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
            EXPECT_EQ(QFile::exists(file), existing);
            if (existing) {
                EXPECT_EQ(fileBytes(file), kPrevious);
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existing ? 1 : 0);
        }
    }
}

// The disk fills at points spread over the whole file, the write refused or
// lost without a word: the previous file stays and the failure is told.
TEST(PdfFilePrinter, AFileCutAnywhereIsNeverPutInPlace) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("一覧.pdf"));
    PdfPrint p;
    ASSERT_EQ(p.print(file), lum::PrintOutcome::Printed) << p.error.toStdString();
    const qint64 size = QFileInfo(file).size();
    ASSERT_GT(size, 1000);
    const QString told = lum::printFailedText(file, QStringLiteral("REASON"));
    for (const bool silent : {false, true}) {
        for (qint64 left = 0; left < size; left += left < 64 ? 7 : size / 40 + 1) {
            SCOPED_TRACE(QStringLiteral("%1 of %2 bytes fit, %3").arg(left).arg(size).arg(silent ? "silent" : "loud").toStdString());
            writeFileBytes(file, kPrevious);
            ScopedFault fault(Fault{left, silent, false});
            ASSERT_EQ(p.print(file), lum::PrintOutcome::Failed);
            ASSERT_EQ(fileBytes(file), kPrevious);
            const QString reason = silent ? QStringLiteral("Only %1 of %2 bytes reached the disk.").arg(left).arg(size)
                                          : qt_error_string(ENOSPC);
            ASSERT_EQ(p.error, lum::printFailedText(file, reason));
            ASSERT_TRUE(p.error.startsWith(told.section(u'\n', 0, 0) + u'\n'));
            ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        }
    }
    writeFileBytes(file, kPrevious);
    ASSERT_EQ(p.print(file), lum::PrintOutcome::Printed) << "room again: " << p.error.toStdString();
    EXPECT_EQ(pdfPageCount(fileBytes(file)), 3);
}

}  // namespace
